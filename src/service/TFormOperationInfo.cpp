/*
 * Presents an operation box as a modal, always-on-top dialog with three labels, a progress bar, OK
 * and Cancel buttons, and a single-shot delay timer. The widgets only mirror the box: BoxChanged
 * copies its labels, bar and button states into them. OK, Cancel and Escape forward to the box
 * instead of closing the dialog. The dialog ends only through BoxClosed, which passes the box's
 * result to done. One constructor owns its own box and registers itself as that box's host; the
 * other drives a box supplied by the caller.
 */
#include "service/TFormOperationInfo.h"

#include "support/qt/Latin1.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavin {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setVisible(false);
    return label;
}

} // namespace

TFormOperationInfo::TFormOperationInfo(QWidget* parent) : TFormOperationInfo(ownBox_, parent) {
    ownBox_.SetHost(this);
}

TFormOperationInfo::TFormOperationInfo(OperationBox& external, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      box_(&external) {
    setObjectName("FormOperationInfo");
    setWindowTitle("Information");
    setModal(true);

    LblOperationString = MakeLabel(this, "LblOperationString");
    LblUserInstruction = MakeLabel(this, "LblUserInstruction");
    LblCommand = MakeLabel(this, "LblCommand");
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setVisible(false);
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnCancel = new QPushButton("Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    // With auto-default off, pressing Enter does not click OK or Cancel on the user's behalf.
    BtnOK->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    TimerDelay = new QTimer(this);
    TimerDelay->setObjectName("TimerDelay");
    // The timer fires once per StartDelayTimer, and starting it again restarts the count.
    TimerDelay->setSingleShot(true);
    TimerDelay->setTimerType(Qt::PreciseTimer);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblOperationString);
    layout->addWidget(LblUserInstruction);
    layout->addWidget(LblCommand);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(BtnOK, &QPushButton::clicked, this, [this] { box_->ClickOK(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { box_->ClickCancel(); });
    connect(TimerDelay, &QTimer::timeout, this, [this] { TimerDelayTimer(); });
    // This first call makes the dialog match the box's state before it is ever shown.
    BoxChanged();
}

int TFormOperationInfo::exec() {
    // If the box has already closed, its result is returned without showing the dialog.
    if (!box_->IsOpen()) {
        return box_->Result();
    }
    return QDialog::exec();
}

void TFormOperationInfo::reject() {
    // Escape calls reject; routing it to the box's Cancel handling keeps the dialog open until the
    // box gives a result.
    box_->ClickCancel();
}

void TFormOperationInfo::closeEvent(QCloseEvent* event) {
    // The box has no close button; it ends only with a result.
    if (box_->IsOpen()) {
        event->ignore();
    } else {
        QDialog::closeEvent(event);
    }
}

void TFormOperationInfo::BoxChanged() {
    auto show = [](QLabel* widget, const OperationBox::Label& label) {
        widget->setText(Latin1(label.text.c_str()));
        widget->setVisible(label.visible);
    };
    show(LblOperationString, box_->Get(BoxLabel::Operation));
    show(LblUserInstruction, box_->Get(BoxLabel::Instruction));
    show(LblCommand, box_->Get(BoxLabel::Command));
    const OperationBox::Bar& bar = box_->Progress();
    ProgressBar->setRange(bar.minimum, bar.maximum);
    ProgressBar->setValue(bar.position);
    ProgressBar->setVisible(bar.visible);
    const OperationBox::Button& ok = box_->Get(BoxButton::OK);
    const OperationBox::Button& cancel = box_->Get(BoxButton::Cancel);
    BtnOK->setText(Latin1(ok.caption.c_str()));
    BtnOK->setVisible(ok.visible);
    BtnCancel->setText(Latin1(cancel.caption.c_str()));
    BtnCancel->setVisible(cancel.visible);
}

void TFormOperationInfo::StartDelayTimer(int ms) {
    TimerDelay->start(ms);
}

void TFormOperationInfo::StopDelayTimer() {
    TimerDelay->stop();
}

void TFormOperationInfo::BoxClosed(int result) {
    // Stopping the timer first prevents a pending timeout from firing after the dialog has ended.
    TimerDelay->stop();
    done(result);
}

} // namespace tavin
