/*
 * Builds the calibration dialog and hands every button press to controller_. The controller
 * answers through the CalibrationHost overrides, whose Show methods fill the fields. The three
 * correction fields serve both ways: Read replies are shown in them, and Set sends their displayed
 * text. A repeating timer drives controller_.OnTimer for as long as the window exists. Closing is
 * gated by the controller, and the GPS calibration and fix status box runs as a nested modal
 * dialog tracked by statusDialog_.
 */
#include "service/TFormTAVINCal.h"

#include "service/ServiceWidgets.h"
#include "service/TFormOperationInfo.h"
#include "support/Prompter.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavin {

namespace {

// Builds one correction spin box. The C locale keeps the decimal point a '.', whatever the system
// locale is, because the Set buttons pass the box's text on to the controller.
QDoubleSpinBox* CorrectionField(QWidget* parent, const char* name, int decimals) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(name);
    field->setLocale(QLocale::c());
    field->setDecimals(decimals);
    field->setSingleStep(0.1);
    // The widest value, "-999.999999", is 11 characters, so it fits the 12-character limit set on
    // the inner line edit below.
    field->setRange(-999.999999, 999.999999);
    field->setAlignment(Qt::AlignRight);
    // The limit is applied only when the spin box exposes a child QLineEdit; otherwise the length
    // stays unlimited.
    if (auto* edit = field->findChild<QLineEdit*>()) {
        edit->setMaxLength(12);
    }
    return field;
}

// A reply's value in a field; a text that is no number leaves it alone.
void ShowNumber(QDoubleSpinBox* field, const std::string& text) {
    bool ok = false;
    const double value = Latin1(text).trimmed().toDouble(&ok);
    if (ok) {
        field->setValue(value);
    }
}

} // namespace

// The controller gets this dialog as its host. It can call the overrides below while the
// constructor is still running, before the widgets exist, so it must not show anything from its
// own constructor.
TFormTAVINCal::TFormTAVINCal(TransmitterLink& link, LinkCheck checkLinkReady, Prompter& prompter,
                             QWidget* parent)
    : QDialog(parent), checkLinkReady_(std::move(checkLinkReady)), prompter_(prompter),
      controller_(link, *this) {
    setObjectName("FormTAVINCal");
    setWindowTitle("Quillfen TAVIN Calibration");

    auto* synth = new QGroupBox("Synthesizer", this);
    synth->setObjectName("gbSynthesizer");
    OvcSimSynFreqCorr = CorrectionField(synth, "OvcSimSynFreqCorr", 6);
    QPushButton* synRead = NamedButton(synth, "BtnSynRead", "Read");
    QPushButton* synSet = NamedButton(synth, "BtnSynSet", "Set");
    auto* synthGrid = new QGridLayout(synth);
    synthGrid->addWidget(new QLabel("Synthesizer Frequency Correction (ppm)", synth), 0, 0, 1, 3);
    synthGrid->addWidget(OvcSimSynFreqCorr, 1, 0);
    synthGrid->addWidget(synRead, 1, 1);
    synthGrid->addWidget(synSet, 1, 2);

    auto* tcxo = new QGroupBox("TCXO Calibration", this);
    tcxo->setObjectName("gbTCXOCalibration");
    LblFldTCXOSerNum = new QLabel(tcxo);
    LblFldTCXOSerNum->setObjectName("LblFldTCXOSerNum");
    cbTCXOOK = new QCheckBox("OK", tcxo);
    cbTCXOOK->setObjectName("cbTCXOOK");
    cbTCXOOK->setEnabled(false);
    OvcSimTCXOCorr = CorrectionField(tcxo, "OvcSimTCXOCorr", 6);
    OvcSimTCXOAging = CorrectionField(tcxo, "OvcSimTCXOAging", 3);
    QPushButton* tcrRead = NamedButton(tcxo, "BtnTCXORead", "Read");
    QPushButton* tcrSet = NamedButton(tcxo, "BtnTCXOSet", "Set");
    QPushButton* tcaRead = NamedButton(tcxo, "BtnAgingRead", "Read");
    QPushButton* tcaSet = NamedButton(tcxo, "BtnAgingSet", "Set");
    auto* tcxoGrid = new QGridLayout(tcxo);
    tcxoGrid->addWidget(new QLabel("Serial Number :", tcxo), 0, 0);
    tcxoGrid->addWidget(LblFldTCXOSerNum, 0, 1);
    tcxoGrid->addWidget(cbTCXOOK, 0, 2);
    tcxoGrid->addWidget(new QLabel("Correction (ppm)", tcxo), 1, 0, 1, 3);
    tcxoGrid->addWidget(OvcSimTCXOCorr, 2, 0);
    tcxoGrid->addWidget(tcrRead, 2, 1);
    tcxoGrid->addWidget(tcrSet, 2, 2);
    tcxoGrid->addWidget(new QLabel("Aging Correction (ppm)", tcxo), 3, 0, 1, 3);
    tcxoGrid->addWidget(OvcSimTCXOAging, 4, 0);
    tcxoGrid->addWidget(tcaRead, 4, 1);
    tcxoGrid->addWidget(tcaSet, 4, 2);

    auto* ocxo = new QGroupBox("OCXO Correction", this);
    ocxo->setObjectName("gbOCXOCorrection");
    LblOCXOCorrection = new QLabel(ocxo);
    LblOCXOCorrection->setObjectName("LblOCXOCorrection");
    QPushButton* ocrRead = NamedButton(ocxo, "BtnOCXOCorrection", "OCXO Correction?");
    auto* ocxoRow = new QHBoxLayout(ocxo);
    ocxoRow->addWidget(LblOCXOCorrection, 1);
    ocxoRow->addWidget(ocrRead);

    QPushButton* gpsCal = NamedButton(this, "BtnStartGPSCal", "Start GPS Calibration");
    // A doubled ampersand shows one '&'; a single one would mark a mnemonic instead.
    QPushButton* fix = NamedButton(this, "BtnTimePositionFix", "Time && Position Fix");
    QPushButton* close = NamedButton(this, "BtnClose", "Close");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(gpsCal);
    bottom->addWidget(fix);
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(synth);
    layout->addWidget(tcxo);
    layout->addWidget(ocxo);
    layout->addLayout(bottom);

    // The Set buttons send the text as displayed, with the field's own number of decimals, rather
    // than value(). For example, a TCXO aging of 1.5 goes out as "1.500".
    auto text = [](QDoubleSpinBox* field) { return Latin1(field->text()); };
    connect(synRead, &QPushButton::clicked, this, [this] { controller_.ReadSynthesizer(); });
    connect(synSet, &QPushButton::clicked, this,
            [this, text] { controller_.SetSynthesizer(text(OvcSimSynFreqCorr)); });
    connect(tcrRead, &QPushButton::clicked, this, [this] { controller_.ReadTcxoCorrection(); });
    connect(tcrSet, &QPushButton::clicked, this,
            [this, text] { controller_.SetTcxoCorrection(text(OvcSimTCXOCorr)); });
    connect(tcaRead, &QPushButton::clicked, this, [this] { controller_.ReadTcxoAging(); });
    connect(tcaSet, &QPushButton::clicked, this,
            [this, text] { controller_.SetTcxoAging(text(OvcSimTCXOAging)); });
    connect(ocrRead, &QPushButton::clicked, this, [this] { controller_.ReadOcxoCorrection(); });
    connect(gpsCal, &QPushButton::clicked, this, [this] { controller_.StartGpsCalibration(); });
    connect(fix, &QPushButton::clicked, this, [this] { controller_.ForceFix(); });
    // accept() ends in the done override, so the controller can still refuse the close.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The timer is a child of the dialog. It keeps firing while a status box's exec() runs its
    // nested event loop, so replies are still handled during calibration.
    TimerReply = new QTimer(this);
    TimerReply->setObjectName("TimerReply");
    TimerReply->setInterval(CalibrationController::kReplyTimerMs);
    connect(TimerReply, &QTimer::timeout, this, [this] { controller_.OnTimer(); });
    TimerReply->start();
}

TFormTAVINCal::~TFormTAVINCal() {
    // The timer is stopped before the members, controller_ among them, are destroyed; its child
    // object is deleted later by QObject.
    TimerReply->stop();
}

// When CanClose returns false, the dialog simply stays open and done has no effect.
void TFormTAVINCal::done(int result) {
    // Close, Escape and the frame's button all come here.
    if (controller_.CanClose()) {
        QDialog::done(result);
    }
}

void TFormTAVINCal::closeEvent(QCloseEvent* event) {
    // While a calibration or fix runs, the frame's close is refused whatever CanClose returns.
    // Otherwise the base closeEvent rejects the dialog, which goes through done again.
    if (controller_.Calibrating() || controller_.Fixing()) {
        controller_.CanClose();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The message boxes go straight to the Prompter, so tests can answer them from a script.
bool TFormTAVINCal::AskYesNo(const std::string& text) {
    return prompter_.AskYesNo(text);
}

void TFormTAVINCal::ShowErrorBox(const std::string& text) {
    prompter_.ShowErrorBox(text);
}

void TFormTAVINCal::ShowInfoBox(const std::string& text) {
    prompter_.ShowInfoBox(text);
}

void TFormTAVINCal::ShowSynthesizerCorrection(const std::string& text) {
    ShowNumber(OvcSimSynFreqCorr, text);
}

void TFormTAVINCal::ShowTcxoCorrection(const std::string& text) {
    ShowNumber(OvcSimTCXOCorr, text);
}

void TFormTAVINCal::ShowTcxoAging(const std::string& text) {
    ShowNumber(OvcSimTCXOAging, text);
}

void TFormTAVINCal::ShowTcxoSerialNumber(const std::string& text) {
    LblFldTCXOSerNum->setText(Latin1(text));
}

void TFormTAVINCal::ShowTcxoOk(bool ok) {
    cbTCXOOK->setChecked(ok);
}

void TFormTAVINCal::ShowOcxoCorrection(const std::string& text) {
    LblOCXOCorrection->setText(Latin1(text));
}

// Shows the status box modally and returns only when it ends. Any box already open is closed
// first. Its pointer is cleared before it is ended, so StatusBoxChanged and StatusBoxClosed can no
// longer reach it. Its own exec() returns only after this newer one does, because the event loops
// are nested.
void TFormTAVINCal::ShowStatusBox(OperationBox& box, const std::string& caption) {
    if (statusDialog_) {
        TFormOperationInfo* old = statusDialog_;
        statusDialog_ = nullptr;
        old->hide();
        old->QDialog::done(mrCancel);
    }
    // The dialog lives on this stack frame, so statusDialog_ points to it only during exec() and
    // must be cleared before the function returns.
    TFormOperationInfo dialog(box, this);
    dialog.setWindowTitle(Latin1(caption));
    statusDialog_ = &dialog;
    dialog.exec();
    // A later ShowStatusBox may have replaced the pointer with a newer box while this exec() ran;
    // that box's pointer is then left in place.
    if (statusDialog_ == &dialog) {
        statusDialog_ = nullptr;
    }
}

// The box argument is ignored. The dialog refreshes from the OperationBox it was built with, and
// nothing happens when no box is shown.
void TFormTAVINCal::StatusBoxChanged(const OperationBox&) {
    if (statusDialog_) {
        statusDialog_->Refresh();
    }
}

// Passes the result to the box that is open; it is dropped when none is.
void TFormTAVINCal::StatusBoxClosed(int result) {
    if (statusDialog_) {
        statusDialog_->Finish(result);
    }
}

} // namespace tavin
