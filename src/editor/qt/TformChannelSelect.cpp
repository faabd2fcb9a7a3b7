/*
 * A dialog that picks an ARGOS channel and, when SCD is selected, an SCD channel from two fixed
 * lists. SplitChannelText splits the given channel text into the two selections shown, and
 * JoinChannelText joins the chosen pair back into one text. Ask returns that text only when the
 * dialog is accepted.
 */
#include "editor/qt/TformChannelSelect.h"

#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavin {

namespace {

QComboBox* ChannelList(QWidget* parent, const char* name, const std::vector<std::string>& list) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& entry : list) {
        box->addItem(Latin1(entry));
    }
    // Up to 20 entries show in the drop-down before it scrolls.
    box->setMaxVisibleItems(20);
    return box;
}

void Select(QComboBox* box, const std::string& channel) {
    // An empty channel selects nothing. findText also gives -1, so no selection, for a text that
    // is not in the list.
    box->setCurrentIndex(channel.empty() ? -1 : box->findText(Latin1(channel)));
}

} // namespace

TformChannelSelect::TformChannelSelect(const std::string& channel, bool scdSelected,
                                       QWidget* parent)
    : QDialog(parent), scd_(scdSelected) {
    setObjectName("TformChannelSelect");
    setWindowTitle("Select Channel");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbARGOSChan_ = ChannelList(this, "cbARGOSChan", ArgosChannelList());
    cbSCDChan_ = ChannelList(this, "cbSCDChan", ScdChannelList());
    // The SCD list can only be changed when SCD was selected on opening.
    cbSCDChan_->setEnabled(scdSelected);
    form->addRow("ARGOS Channel", cbARGOSChan_);
    form->addRow("SCD Channel", cbSCDChan_);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));

    // scdSelected decides how the channel text is split into its two parts.
    const ChannelSelection shown = SplitChannelText(channel, scdSelected);
    Select(cbARGOSChan_, shown.Argos);
    Select(cbSCDChan_, shown.Scd);
}

std::string TformChannelSelect::Result() const {
    ChannelSelection choice;
    // With no ARGOS entry selected, currentText is empty.
    choice.Argos = Latin1(cbARGOSChan_->currentText());
    // No SCD selection gives an empty SCD part.
    choice.Scd = cbSCDChan_->currentIndex() >= 0 ? Latin1(cbSCDChan_->currentText()) : "";
    return JoinChannelText(choice, scd_);
}

std::optional<std::string> TformChannelSelect::Ask(const std::string& channel, bool scdSelected,
                                                   QWidget* parent) {
    // Modal loop. A cancel or close gives nullopt and leaves the caller's channel unchanged.
    TformChannelSelect dialog(channel, scdSelected, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Result();
}

} // namespace tavin
