/*
 * Shows a message's buffer figures and its timing statistics as caption and value label pairs in
 * two group boxes. The constructor builds the rows through AddRow and keeps the value labels and
 * three of the caption labels. Show copies a BufferStatsView's texts into them. Every object name
 * is built from the prefix, so two panels with different prefixes can be told apart by name.
 */
#include "editor/qt/MessageStatsPanel.h"

#include "support/qt/Latin1.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tavin {

namespace {

// Rows whose captions Show may change (type, size, symbol) keep their caption labels for this.
void SetCaption(QLabel* label, const std::string& caption) {
    // An empty caption keeps the one the group has.
    if (!caption.empty()) {
        label->setText(Latin1(caption));
    }
}

} // namespace

MessageStatsPanel::MessageStatsPanel(const QString& prefix, QWidget* parent)
    : QWidget(parent), prefix_(prefix) {
    // With the prefix "Tx" the panel is named "pnlTxMsgStats".
    setObjectName("pnl" + prefix + "MsgStats");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    info_ = new QGroupBox("Message Information", this);
    info_->setObjectName("gb" + prefix + "MsgInfo");
    // The form layout becomes the group's layout through its parent. AddRow finds it again with
    // group->layout() and casts it, so each group needs this layout before its first AddRow.
    new QFormLayout(info_);
    bufferSize_ = AddRow(info_, "BufferSize", "Buffer Size:");
    msgLength_ = AddRow(info_, "MsgLength", "Msg Length:");
    duration_ = AddRow(info_, "Duration", "Duration:");
    layout->addWidget(info_);

    stats_ = new QGroupBox("Message Stats", this);
    stats_->setObjectName("gb" + prefix + "MsgStats");
    new QFormLayout(stats_);
    typeValue_ = AddRow(stats_, "TypeValue", "Preamble:", &typeCaption_);
    // Replaces the name AddRow gave, "Lbl<prefix>TypeValueCaption", with "Lbl<prefix>Type".
    typeCaption_->setObjectName("Lbl" + prefix + "Type");
    sizeValue_ = AddRow(stats_, "SizeValue", "Size", &sizeCaption_);
    carrier_ = AddRow(stats_, "Carrier", "Carrier:");
    symbolValue_ = AddRow(stats_, "SymbolValue", "Symbol Dur:", &symbolCaption_);
    frame_ = AddRow(stats_, "Frame", "Frame Dur:");
    dataRate_ = AddRow(stats_, "DataRate", "Data Rate:");
    bitRate_ = AddRow(stats_, "BitRate", "Bit Rate:");
    warning_ = new QLabel(stats_);
    warning_->setObjectName("Lbl" + prefix + "WindowWarning");
    warning_->setWordWrap(true);
    warning_->setStyleSheet("color: #b00000;");
    warning_->hide();
    // A row with a single widget spans both columns, so the wrapped warning uses the group's full
    // width.
    static_cast<QFormLayout*>(stats_->layout())->addRow(warning_);
    layout->addWidget(stats_);
    layout->addStretch(1);
}

// Adds a caption and value row to the group's form layout. The caption is named
// "Lbl<prefix><name>Caption" and the value "Lbl<prefix><name>". The value label is returned, and
// the caption label is passed back through captionLabel when that pointer is given.
QLabel* MessageStatsPanel::AddRow(QGroupBox* group, const QString& name, const QString& caption,
                                  QLabel** captionLabel) {
    auto* label = new QLabel(caption, group);
    label->setObjectName("Lbl" + prefix_ + name + "Caption");
    auto* value = new QLabel(group);
    value->setObjectName("Lbl" + prefix_ + name);
    static_cast<QFormLayout*>(group->layout())->addRow(label, value);
    if (captionLabel) {
        *captionLabel = label;
    }
    return value;
}

// Each call overwrites every value label. The three changeable captions keep their text when the
// view gives an empty caption.
void MessageStatsPanel::Show(const BufferStatsView& view) {
    bufferSize_->setText(Latin1(view.Figures.BufferText));
    msgLength_->setText(Latin1(view.Figures.MsgText));
    duration_->setText(Latin1(view.Figures.DurationText));

    const MessageStatsLabels& l = view.Labels;
    SetCaption(typeCaption_, l.TypeCaption);
    typeValue_->setText(Latin1(l.TypeValue));
    SetCaption(sizeCaption_, l.SizeCaption);
    sizeValue_->setText(Latin1(l.SizeValue));
    carrier_->setText(Latin1(l.Carrier));
    SetCaption(symbolCaption_, l.SymbolCaption);
    symbolValue_->setText(Latin1(l.SymbolValue));
    frame_->setText(Latin1(l.Frame));
    dataRate_->setText(Latin1(l.DataRate));
    bitRate_->setText(Latin1(l.BitRate));
    // The window warning speaks for the message, so it shows even when the
    // timing figures of a transmission without a channel do not.
    stats_->setVisible(l.Visible || !view.Warning.empty());
    warning_->setText(Latin1(view.Warning));
    // The warning row is hidden when there is no warning text, so it leaves no blank line under
    // the figures.
    warning_->setVisible(!view.Warning.empty());
}

} // namespace tavin
