/*
 * Builds the test dialog: radio groups for the transmission type and bit rate, a channel spin box,
 * an OCXO check box and the Force Tx, Stop Tx and Reset Fail-Safe buttons. All of these forward to
 * controller_. The radio choices are read as the QButtonGroup ids, which are their list positions.
 * The controller calls back through the TxTestView overrides to change the channel, its maximum
 * and the OCXO box, or to show message boxes. A repeating timer drives controller_.OnTimer for the
 * window's life.
 */
#include "service/TFormTAVINTest.h"

#include "service/ServiceWidgets.h"
#include "support/Prompter.h"
#include "ui/WidgetHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace tavin {

namespace {

const char* const kTypes[] = {"Carrier Only", "Random Modulation ", "Alternate Modulation (Clock)",
                              "Fixed Message", "Identify Message (Fixed + Location)"};
const char* const kRates[] = {"100 BPS", "300 BPS", "1200 BPS"};

// Builds a titled box of radio buttons and returns its QButtonGroup through `group`. The group is
// owned by the box. Each button's id is its index in `items`, and its object name is `name` with
// the index added, for example "rgForcedBitRate_2" for "1200 BPS".
QGroupBox* RadioGroup(QWidget* parent, const char* name, const char* title,
                      const char* const* items, int count, QButtonGroup*& group) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(items[i], box);
        radio->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    // Starting with the first item checked means checkedId() returns a valid index at once. The
    // exclusive group then keeps exactly one button checked.
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

TFormTAVINTest::TFormTAVINTest(TransmitterLink& link, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), controller_(link, *this) {
    setObjectName("FormTAVINTest");
    setWindowTitle("TAVIN Test Options");

    auto* force = new QGroupBox("Force Transmission", this);
    force->setObjectName("gbForceTransmission");
    // The counts passed here must match the lengths of kTypes and kRates.
    rgForcedTxType = RadioGroup(force, "rgForcedTxType", "Type", kTypes, 5, types_);
    rgForcedBitRate = RadioGroup(force, "rgForcedBitRate", "Bit Rate", kRates, 3, rates_);
    RzForcedTxChannel = new QSpinBox(force);
    RzForcedTxChannel->setObjectName("RzForcedTxChannel");
    // The controller may lower or raise the maximum later through SetChannelMaximum. Wrapping
    // makes stepping past either end jump to the other.
    RzForcedTxChannel->setRange(1, TxTestController::kMaxChannel);
    RzForcedTxChannel->setWrapping(true);
    RzForcedTxChannel->setToolTip("Enter Timed Transmission Channel");
    cbEnableOCXO = new QCheckBox("OCXO On", force);
    cbEnableOCXO->setObjectName("cbEnableOCXO");
    QPushButton* forceTx = NamedButton(force, "BtnForceTx", "Force Tx",
                                       "Force the Transmitter to send a transmission");
    QPushButton* stopTx =
        NamedButton(force, "BtnStopTx", "Stop Tx", "Stop the current transmission");
    QPushButton* failSafe = NamedButton(force, "BtnResetFailSafe", "Reset Fail-Safe");

    auto* channel = new QHBoxLayout;
    channel->addWidget(new QLabel("Channel", force));
    channel->addWidget(RzForcedTxChannel);
    channel->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addLayout(channel);
    buttons->addWidget(cbEnableOCXO);
    buttons->addWidget(forceTx);
    buttons->addWidget(stopTx);
    buttons->addWidget(failSafe);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(force);
    grid->addWidget(rgForcedTxType, 0, 0, 2, 1);
    grid->addWidget(rgForcedBitRate, 0, 1);
    grid->addLayout(buttons, 1, 1);

    QPushButton* close = NamedButton(this, "BtnClose", "Close");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(force);
    layout->addLayout(bottom);

    // The timer is a child of the dialog, so it is deleted with the dialog.
    TimerReply = new QTimer(this);
    TimerReply->setObjectName("TimerReply");
    TimerReply->setInterval(TxTestController::kReplyTimerMs);
    connect(TimerReply, &QTimer::timeout, this, [this] { controller_.OnTimer(); });
    TimerReply->start();

    connect(forceTx, &QPushButton::clicked, this, [this] {
        // The controller gets the type index from 0 to 4, the shown channel, the rate index from 0
        // to 2 and the OCXO setting, all as they stand at the moment of the click.
        controller_.ForceTx(types_->checkedId(), RzForcedTxChannel->value(), rates_->checkedId(),
                            cbEnableOCXO->isChecked());
    });
    connect(stopTx, &QPushButton::clicked, this, [this] { controller_.StopTx(); });
    connect(failSafe, &QPushButton::clicked, this, [this] { controller_.ResetFailSafe(); });
    // clicked fires only for a user's click, so the controller hears only what the user changed.
    connect(cbEnableOCXO, &QCheckBox::clicked, this,
            [this](bool checked) { controller_.OcxoClicked(checked); });
    // idClicked fires only for a user's click, with the new rate's index, and the controller also
    // gets the channel shown at that moment.
    connect(rates_, &QButtonGroup::idClicked, this,
            [this](int id) { controller_.BitRateChanged(id, RzForcedTxChannel->value()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormTAVINTest::SetOcxoChecked(bool checked) {
    // Set by the program: `clicked` is not emitted, so nothing is sent.
    cbEnableOCXO->setChecked(checked);
}

void TFormTAVINTest::SetChannelMaximum(int maximum) {
    RzForcedTxChannel->setMaximum(maximum);
}

void TFormTAVINTest::SetChannel(int channel) {
    RzForcedTxChannel->setValue(channel);
}

void TFormTAVINTest::ShowInfoBox(const std::string& text) {
    prompter_.ShowInfoBox(text);
}

void TFormTAVINTest::ShowErrorBox(const std::string& text) {
    prompter_.ShowErrorBox(text);
}

bool TFormTAVINTest::AskYesNo(const std::string& text) {
    return prompter_.AskYesNo(text);
}

} // namespace tavin
