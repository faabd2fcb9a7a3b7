/*
 * A direct command terminal for the transmitter. An event filter on the command line turns Enter,
 * Escape, Up and Down into calls on controller_, and other keys go on to the line edit for normal
 * typing. The controller reports back through ShowReply, AppendLine and ClearLines, which fill the
 * one-line reply box and the response memo. The memo's save and clear buttons come from
 * MemoWindowButtons.
 */
#include "service/TFormTAVINControl.h"

#include "service/ServiceWidgets.h"
#include "support/qt/Latin1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavin {

TFormTAVINControl::TFormTAVINControl(TransmitterLink& link, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), controller_(link, *this) {
    setObjectName("FormTAVINControl");
    setWindowTitle("TAVIN Direct Control");

    auto* comm = new QGroupBox("Transmitter Comm", this);
    comm->setObjectName("gbTransmitterComm");
    XmitCmdEdit = new QLineEdit(comm);
    XmitCmdEdit->setObjectName("XmitCmdEdit");
    // The dialog filters this edit's key presses in eventFilter below.
    XmitCmdEdit->installEventFilter(this);
    XmitReplyEdit = new QLineEdit(comm);
    XmitReplyEdit->setObjectName("XmitReplyEdit");
    // Only the controller writes this box, through ShowReply.
    XmitReplyEdit->setReadOnly(true);
    cbChkClearOnEnter = new QCheckBox("Clear On Enter", comm);
    cbChkClearOnEnter->setObjectName("cbChkClearOnEnter");
    // Each command starts in an empty box; Up brings the last one back.
    cbChkClearOnEnter->setChecked(true);
    cbChkClearOnEnter->setToolTip(kClearOnEnterHint);
    MemoTAVINResponse = new ServiceMemoEdit(comm, "MemoTAVINResponse");

    auto* grid = new QGridLayout(comm);
    grid->addWidget(new QLabel("Xmt Command", comm), 0, 0);
    grid->addWidget(XmitCmdEdit, 0, 1);
    grid->addWidget(cbChkClearOnEnter, 0, 2);
    grid->addWidget(new QLabel("Xmt Reply", comm), 1, 0);
    grid->addWidget(XmitReplyEdit, 1, 1, 1, 2);
    grid->addWidget(MemoTAVINResponse, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(comm, 1);
    layout->addLayout(
        MemoWindowButtons(*this, *MemoTAVINResponse, prompter_, "Save TAVIN Direct Control"));
    resize(600, 440);
    XmitCmdEdit->setFocus();
}

// Only key presses on the command line are handled here; every other event and object goes to
// QDialog's own filter.
bool TFormTAVINControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != XmitCmdEdit || event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    // The controller is told of every key press in the command line, including keys that pass
    // through to the edit.
    controller_.KeyPressed();
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool clearOnEnter = cbChkClearOnEnter->isChecked();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The box is cleared only when the controller says so, given the text and the Clear On
        // Enter setting.
        if (controller_.Enter(Latin1(XmitCmdEdit->text()), clearOnEnter)) {
            XmitCmdEdit->clear();
        }
        // Returning true consumes the key, so QDialog never sees Enter as a press of its default
        // button, nor Escape as reject.
        return true;
    case Qt::Key_Escape:
        // ESC goes to the transmitter; it does not close the window.
        if (controller_.Escape(clearOnEnter)) {
            XmitCmdEdit->clear();
        }
        return true;
    case Qt::Key_Up:
        // The current text goes to the history along with the Up or Down step, and the edit shows
        // whatever the history returns.
        XmitCmdEdit->setText(Latin1(controller_.History().Up(Latin1(XmitCmdEdit->text()))));
        return true;
    case Qt::Key_Down:
        XmitCmdEdit->setText(Latin1(controller_.History().Down(Latin1(XmitCmdEdit->text()))));
        return true;
    default:
        // Unhandled keys go on to the line edit for normal typing.
        return false;
    }
}

void TFormTAVINControl::ShowReply(const std::string& text) {
    XmitReplyEdit->setText(Latin1(text));
}

void TFormTAVINControl::AppendLine(const std::string& line) {
    MemoTAVINResponse->AppendLine(line);
}

void TFormTAVINControl::ClearLines() {
    MemoTAVINResponse->ClearLines();
}

} // namespace tavin
