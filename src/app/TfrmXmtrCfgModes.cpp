// The operating modes, the "Comm" menu and what the link shows on the window.

#include "app/AppTexts.h"
#include "app/BufferPages.h"
#include "app/ConfigUndo.h"
#include "app/TfrmXmtrCfg.h"

#include "editor/SDI12GridRules.h"
#include "editor/qt/GeneralSetupPage.h"
#include "editor/qt/GridView.h"
#include "editor/qt/LimitSpin.h"
#include "editor/qt/SDI12Page.h"
#include "editor/qt/TxSetupPage.h"
#include "link/LinkTexts.h"
#include "link/qt/QtLink.h"
#include "support/StringRoutines.h"
#include "ui/MessageBoxes.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tavin {

void TfrmXmtrCfg::ConnectLink() {
    QtLink* link = link_.get();
    connect(link, &QtLink::commStatusChanged, xmtCommStatus_, &QLabel::setText);
    connect(link, &QtLink::indicatorChanged, this, [this](bool ok) { ShowIndicator(ok); });
    connect(link, &QtLink::errorBoxRequested, this, [this](const QString& text) {
        prompter_->ShowErrorBox(text.toLatin1().toStdString());
    });
    connect(link, &QtLink::comMenuItemChecked, this, [this](int port) { CheckComMenuItem(port); });
    connect(link, &QtLink::traceLine, memoDebug_, &QPlainTextEdit::appendPlainText);
    connect(link, &QtLink::ringGaugeChanged, barBfr_, &QProgressBar::setValue);
    connect(link, &QtLink::replyFeedback, xmtMsgStatus_, &QLabel::setText);
}

namespace {

// A release that may end an edit: a click, or a key that leaves or commits
// a field (typing inside a field is not yet an edit of the configuration).
bool EndsAnEdit(const QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        return true;
    }
    if (event->type() != QEvent::KeyRelease) {
        return false;
    }
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The line that takes the typing of a focused field: a line edit itself, or
// a spin box's own.
QLineEdit* TypingLine(QObject* focused) {
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        return line;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused)) {
        return spin->findChild<QLineEdit*>();
    }
    return nullptr;
}

bool IsShortcutOf(const QAction* action, const QKeyEvent* key) {
    return action && action->shortcuts().contains(QKeySequence(key->keyCombination()));
}

} // namespace

bool TfrmXmtrCfg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // A field claims Ctrl+Z and the redo keys for its own typing even
        // when it has none to take back or put again; then the key is the
        // Edit menu's, and a step of the configuration is what is meant.
        QLineEdit* line = TypingLine(watched);
        if (line && line->window() == this && !line->isReadOnly()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const auto action = [this](const char* name) {
                const auto it = actions_.find(name);
                return it != actions_.end() ? it->second : nullptr;
            };
            if ((IsShortcutOf(action("MenuUndo"), key) && !line->isUndoAvailable()) ||
                (IsShortcutOf(action("MenuRedo"), key) && !line->isRedoAvailable())) {
                return true;
            }
        }
    }
    if (undo_ && EndsAnEdit(event) &&
        (Mode() == OperatingMode::CreateTemplate || Mode() == OperatingMode::ConfigFromTemplate ||
         Mode() == OperatingMode::ConfigControl)) {
        // In this window or in a dialog it opened: the configuration may
        // have changed once the event has done its work.
        for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (w == this) {
                undo_->CaptureSoon();
                break;
            }
        }
    }
    if (event->type() == QEvent::Enter && watched != this) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && !widget->toolTip().isEmpty()) {
            OnHintToStatusPane(widget->toolTip());
        }
    } else if (event->type() == QEvent::Leave && watched == this) {
        // The mouse has left the window: no control's hint applies.
        paneParameterHint_->clear();
    } else if (event->type() == QEvent::Polish) {
        // Every spin field of the window wraps when its buttons or arrow
        // keys step past an end: up at the maximum gives the minimum, down
        // at the minimum the maximum. Typed values are not affected. The
        // fields with limits of their own wrap on steps only; Qt's wrapping
        // would also wrap a value the program shows.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched);
            spin && spin->window() == this && !dynamic_cast<LimitSpin*>(spin) &&
            !dynamic_cast<LimitRealSpin*>(spin)) {
            spin->setWrapping(true);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmXmtrCfg::OnHintToStatusPane(const QString& hint) {
    bool onMeasurementColumn = false;
    if (sdi12Page_) {
        onMeasurementColumn =
            sdi12Page_->Grid().currentIndex().column() == SDI12GridRules::kMeasurement;
    }
    if (auto text = HintToStatusPane(hint.toLatin1().toStdString(), onMeasurementColumn)) {
        paneParameterHint_->setText(QString::fromLatin1(text->c_str()));
    }
}

void TfrmXmtrCfg::CheckComMenuItem(int port) {
    const char* name = "miComOther";
    static const char* const kNames[] = {"miComNone", "miCOM1", "miCOM2", "miCOM3", "miCOM4",
                                         "miCOM5",    "miCOM6", "miCOM7", "miCOM8"};
    if (port >= 0 && port <= 8) {
        name = kNames[port];
    }
    actions_[name]->setChecked(true);
}

void TfrmXmtrCfg::miComClick(int port) {
    CheckComMenuItem(port);
    workspace_->ChoosePort(port);
}

void TfrmXmtrCfg::miComOtherClick() {
    ComPortControl& control = link_->PortControl();
    const auto text = prompter_->InputBox(texts::kSelectComPortCaption, texts::kEnterComPort,
                                          std::to_string(control.SelectedPort()));
    if (!text) {
        CheckComMenuItem(control.SelectedPort());
        return;
    }
    const std::string trimmed = StripChar(*text, ' ');
    if (!IsIntegerText(trimmed, true) || trimmed.size() > 18) {
        prompter_->ShowErrorBox("'" + *text + texts::kNotAValidInteger);
        CheckComMenuItem(control.SelectedPort());
        return;
    }
    const long long port = std::stoll(trimmed);
    if (auto error = PortNumberError(port)) {
        prompter_->ShowErrorBox(*error);
        CheckComMenuItem(control.SelectedPort());
        return;
    }
    // The preference keeps the last port chosen from the fixed items.
    control.InitComPort(static_cast<int>(port));
}

ModeLayoutInputs TfrmXmtrCfg::LayoutInputs() const {
    ModeLayoutInputs in;
    in.DownloadSave = GlbIni().DownloadSave;
    in.ModifyOnDownload = GlbIni().ModifyOnDownload;
    in.LoggerModeEnabled = UtilityControl().LoggerModeEnabled();
    in.EquationsEnabled = UtilityControl().EquationsEnabled();
    in.MinMaxAvgEnabled = UtilityControl().MinMaxAvgEnabled();
    in.TdfTabVisible = GlbIni().TdfTabVisible;
    in.RdfTabVisible = GlbIni().RdfTabVisible;
    in.RandomDataSourceSet = Config().RandomTx.DataSource != 0;
    in.SDI12Visible = GlbIni().SDI12Visible;
    in.InternalTabVisible = GlbIni().InternalTabVisible;
    in.ArgosScd = GlbIni().ARGOS_SCD;
    in.CalOptionVisible = GlbIni().CalOptionVisible;
    return in;
}

void TfrmXmtrCfg::ReapplyLayout() {
    ApplyLayout(Mode());
}

void TfrmXmtrCfg::ApplyLayout(OperatingMode mode) {
    const ModeLayout layout = LayoutForMode(mode, LayoutInputs());
    // Monitoring is mostly the status panel: it takes the width the mode
    // buttons do not need.
    if (auto* grid =
            qobject_cast<QGridLayout*>(pages_->Widget(MainPage::ConfigOptions)->layout())) {
        grid->setColumnStretch(0, mode == OperatingMode::Monitor ? 0 : 1);
        grid->setColumnStretch(2, mode == OperatingMode::Monitor ? 1 : 0);
        // Monitoring shows the status panel across the page, under the mode
        // buttons, so that all its tabs fit beside each other; the places it
        // spans hold only fields Monitor mode hides.
        grid->removeWidget(gbTAVINInfo_);
        if (mode == OperatingMode::Monitor) {
            grid->addWidget(gbTAVINInfo_, 3, 0, 2, 3);
        } else {
            grid->addWidget(gbTAVINInfo_, 0, 2, 4, 1);
        }
    }
    for (const ItemState& item : layout.shown) {
        if (item.change == ItemChange::Unchanged) {
            continue;
        }
        if (auto* w = findChild<QWidget*>(QString::fromStdString(item.name))) {
            w->setVisible(item.change == ItemChange::On);
        }
    }
    for (const ItemState& item : layout.menus) {
        auto it = actions_.find(item.name);
        if (it != actions_.end()) {
            it->second->setEnabled(item.change == ItemChange::On);
        }
    }
    for (const PageState& page : layout.pages) {
        SetPageShown(page.page, page.shown);
        SetPageEnabled(page.page, page.enabled);
    }
    actions_["MenuTAVINCal"]->setVisible(layout.calibrationMenuVisible);
    ShowDataPackTab();
    PlaceTemplateLabels(mode == OperatingMode::CreateTemplate);
    if (bufferPages_) {
        bufferPages_->OfferBufferCheck(mode != OperatingMode::CreateTemplate);
    }
    const int port = link_->PortControl().SelectedPort();
    xmtCommStatus_->setText(port == 0 ? QString(texts::kComNone)
                                      : texts::kCom + QString::number(port));
}

void TfrmXmtrCfg::PlaceTemplateLabels(bool underCheckTemplate) {
    QLabel* caption = lblCurrentTemplate_;
    QLabel* file = lblTemplateFileName_;
    QWidget* slot = templateSlot_;
    QGroupBox* group = gbTxTmpData_;
    if (!caption || !file || !slot || !group) {
        return;
    }
    if (underCheckTemplate) {
        slot->layout()->addWidget(caption);
        slot->layout()->addWidget(file);
        // No template opened or saved yet: what is edited becomes a new one.
        if (file->text().trimmed().isEmpty()) {
            file->setText(texts::kNewTemplateLabel);
        }
    } else if (auto* grid = qobject_cast<QGridLayout*>(group->layout())) {
        grid->addWidget(caption, 0, 0);
        grid->addWidget(file, 0, 1, 1, 2);
    }
    caption->show();
    file->show();
}

void TfrmXmtrCfg::ShowDataPackTab() {
    // The data pack belongs to ARGOS operation: the transmission mode, which
    // follows the unit, decides, and only while a mode button is down.
    SetPageShown(MainPage::ARGOSDataPack,
                 Mode() != OperatingMode::Idle && TxType().Mode() != TTAVINTXType::kGoes);
}

void TfrmXmtrCfg::EnableStationFields(bool timedChannel, bool firstTx, bool randomChannel,
                                      bool platformIdString) {
    txSetup_->EnableChannels(timedChannel, randomChannel);
    txSetup_->EnableFirstTx(firstTx);
    generalSetup_->EnablePlatformIdString(platformIdString);
}

void TfrmXmtrCfg::DefaultHide() {
    workspace_->LeaveMode();
    EnableStationFields(false, false, false, false);
    lblUTCSet_->clear();
    ApplyLayout(OperatingMode::Idle);
}

void TfrmXmtrCfg::ModeButtonClicked(OperatingMode mode, bool down) {
    // The buttons are set from here without running this again: it answers
    // the toggle of one button, by mouse, keyboard or accessibility alike.
    auto setDown = [this](OperatingMode which, bool on) {
        QToolButton* button = modeButtons_[which];
        const QSignalBlocker quiet(button);
        button->setChecked(on);
    };
    if (mode == OperatingMode::Monitor && Identifying()) {
        setDown(mode, true);
        return;
    }
    if (!down) {
        DefaultHide();
        return;
    }
    for (auto& [other, button] : modeButtons_) {
        if (other != mode) {
            setDown(other, false);
        }
    }
    if (!EnterMode(mode)) {
        setDown(mode, false);
        DefaultHide();
    }
}

bool TfrmXmtrCfg::EnterMode(OperatingMode mode) {
    if (mode == OperatingMode::Monitor) {
        return EnterMonitorMode();
    }
    if (mode == OperatingMode::Idle) {
        DefaultHide();
        return true;
    }
    if (!workspace_->EnterMode(mode)) {
        return false;
    }
    // What the mode lets the user type.
    switch (mode) {
    case OperatingMode::CreateTemplate:
        EnableStationFields(true, true, true, true);
        break;
    case OperatingMode::ConfigFromTemplate:
        generalSetup_->EnablePlatformIdString(true);
        ovcNesdisID_->setEnabled(true);
        MoveUniqueTemplateParamsToTemplate();
        // The station values of a template: usable only for a transmission that is on.
        EnableStationFields(Config().TimedEnabled, Config().TimedEnabled, Config().RandomEnabled,
                            true);
        break;
    case OperatingMode::ConfigControl:
        EnableStationFields(true, true, true, true);
        ovcNesdisID_->setEnabled(true);
        UntickInternalSensorTest();
        break;
    default:
        break;
    }
    ApplyLayout(mode);
    return true;
}

} // namespace tavin
