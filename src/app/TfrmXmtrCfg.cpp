/*
 * Builds the main configuration window from WindowParts (link, host and workspace) and drives its
 * life: construction, first show, mode changes and closing. The constructor wraps the prompter in
 * a DeferredPrompter and works out the preferences file and program folder. FormCreate then wires
 * undo, menus, pages, the status panel and the link, loads the preferences and applies them to the
 * widgets. The first show starts the link and clears the configuration. Closing stops polling and
 * the link and writes the preferences and window placement. The workspace reports mode changes
 * through TAVINTXModeChanged, which updates the caption, the platform id group and the transmit
 * page layout.
 */
#include "app/TfrmXmtrCfg.h"
#include "app/WindowParts.h"

#include "app/AppTexts.h"
#include "app/BufferPages.h"
#include "app/ConfigUndo.h"
#include "app/FileMenu.h"
#include "app/MainWindowHost.h"
#include "app/PreferencesMenu.h"
#include "app/ServiceMenu.h"
#include "app/StatusPanel.h"
#include "app/TAboutBox.h"
#include "editor/qt/GeneralSetupPage.h"
#include "editor/qt/GridTableModel.h"
#include "editor/qt/GridView.h"
#include "editor/qt/TxSetupPage.h"
#include "files/Preferences.h"
#include "link/PortNaming.h"
#include "link/qt/QtLink.h"
#include "protocol/ValueForms.h"
#include "ui/DeferredPrompter.h"
#include "ui/MessageBoxes.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace tavin {

// Delegates with default options, which in turn delegate with default parts.
TfrmXmtrCfg::TfrmXmtrCfg(QWidget* parent) : TfrmXmtrCfg(MainWindowOptions{}, parent) {}

TfrmXmtrCfg::TfrmXmtrCfg(const MainWindowOptions& options, QWidget* parent)
    : TfrmXmtrCfg(WindowParts{}, options, parent) {}

TfrmXmtrCfg::TfrmXmtrCfg(WindowParts parts, const MainWindowOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options), link_(std::move(parts.link)),
      host_(std::move(parts.host)), workspace_(std::move(parts.workspace)) {
    link_->setParent(this);
    host_->Attach(*this);
    setObjectName("TfrmXmtrCfg");
    // Boxes raised while the link handles an event wait until it has returned
    // (DeferredPrompter says why).
    auto deferred = options_.prompter
                        ? std::make_unique<DeferredPrompter>(*options_.prompter)
                        : std::make_unique<DeferredPrompter>(std::make_unique<QtPrompter>(this));
    // Boxes are held back only while a link exists and reports being inside one of its events.
    deferred->SetDeferWhen([this] { return link_ && link_->InEvent(); });
    ownPrompter_ = std::move(deferred);
    prompter_ = ownPrompter_.get();
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    // Empty options mean both paths are derived from the running program's file path.
    iniPath_ = options_.iniPath.empty() ? PreferencesPathFor(program) : options_.iniPath;
    programFolder_ =
        options_.programFolder.empty() ? FolderOfFile(program) : options_.programFolder;
    FormCreate();
}

TfrmXmtrCfg::~TfrmXmtrCfg() {
    // A window destroyed without being closed still lets go of the port.
    if (!closing_) {
        // closing_ is set only by FormCloseQuery, so this runs only when the window goes away
        // without that path having stopped the link.
        link_->PortControl().InitComPort(0);
    }
    // The session's handlers sit in the link's slots; the link goes last.
    workspace_.reset();
}

void TfrmXmtrCfg::FormCreate() {
    // The mode object and the feature switches exist before anything reads
    // them; the mode starts at 0 so that the first setting calls back.
    workspace_->TxModeChanged = [this](TTAVINTXType& type) { TAVINTXModeChanged(type); };
    workspace_->Context().TxModeChanged = [this](int mode) { SetTAVINTXMode(mode); };
    // The random transmission switches start off and the channel empty before the preferences and
    // pages are read.
    Config().RandomTx.ArgosEnabled = false;
    Config().RandomTx.ScdEnabled = false;
    Config().RandomTx.ArgosChannel.clear();

    caption_ = texts::kMainCaption;
    ConfigUndo::Hooks undoHooks;
    // A state put back is shown as a loaded configuration is shown.
    undoHooks.ShowModel = [this] {
        // Fields are detached before the mode is reset, so the mode switch does not act on fields
        // still bound to the replaced state.
        txSetup_->DetachFields();
        SetTAVINTXMode(0);
        host_->ChannelsLoaded();
    };
    // The undo stack is told when a transfer is running.
    undoHooks.Busy = [this] { return workspace_->TransferRunning(); };
    // A page the mode or the preferences hide is not turned to.
    undoHooks.ShowPage = [this](MainPage page) {
        QWidget* widget = pages_ ? pages_->Widget(page) : nullptr;
        // indexOf gives -1 for a widget not in the tab control, and isTabVisible is false for it,
        // so such a page is skipped as well.
        if (widget && mainPageControl_->isTabVisible(mainPageControl_->indexOf(widget))) {
            mainPageControl_->setCurrentWidget(widget);
        }
    };
    undo_ = std::make_unique<ConfigUndo>(Config(), std::move(undoHooks), this);
    connect(undo_.get(), &ConfigUndo::UnsavedChanged, this, [this] { ShowTitle(); });
    ShowTitle();
    BuildMenus();
    BuildPages();
    BuildFileMenu();
    BuildPreferencesMenu();
    BuildStatusBar();
    // A grid's edit may come from a list's popup or a dialog: each edited
    // grid asks for a capture of its own.
    for (GridView* grid : mainPageControl_->findChildren<GridView*>()) {
        connect(&grid->Model(), &GridTableModel::RowsEdited, undo_.get(),
                [this] { undo_->CaptureSoon(); });
    }
    // The status panel is made before SetWidgets, because the host receives it among the shown
    // widgets.
    statusPanel_ = new StatusPanel(gbTAVINInfo_, pageCntTAVINStatus_);
    HostWidgets shown;
    shown.platformId = ovcNesdisID_;
    shown.clockTime = ovcTime_;
    shown.clockDate = rzMskEdtDate_;
    shown.clockStatus = lblClockStatus_;
    shown.utcCorrection = rzSpinUTCCorr_;
    shown.utcSource = lblUTCSet_;
    shown.commStatus = xmtCommStatus_;
    shown.hint = paneParameterHint_;
    shown.debugMemo = memoDebug_;
    shown.status = statusPanel_;
    host_->SetWidgets(shown);
    connect(statusPanel_, &StatusPanel::activeTabChanged, this,
            [this] { workspace_->StatusTabChanged(); });
    ConnectLink();
    ConnectReconnect();
    ConnectButtons();
    BuildServiceControls();
    DefaultHide();

    ShowIndicator(false);

    // Link handlers are cleared before the preferences load and the preferred port opens.
    workspace_->ClearLinkHandlers();
    workspace_->LoadPreferences(iniPath_, programFolder_);

    actions_["MenuTAVINCal"]->setVisible(GlbIni().CalOptionVisible);
    for (MainPage page :
         {MainPage::GeneralSetup, MainPage::SDI12, MainPage::InternalSensors,
          MainPage::TimedDataFormat, MainPage::RandomDataFormat, MainPage::RandomTrigger}) {
        SetPageShown(page, false);
    }

    // Names without a matching child are skipped, because findChild returns null for them.
    for (const char* name : {"MemoDebug", "BtnClearDebugMemo", "BtnDisableAutoPoll",
                             "BtnAutoPollOn", "btnSetTimePC", "btnForceVersionRefresh", "barBfr"}) {
        if (auto* w = findChild<QWidget*>(name)) {
            w->setVisible(GlbIni().DebugMemo);
        }
    }

    rzSpinUTCCorr_->setValue(GlbIni().Correction);
    lblUTCSet_->clear();

    txSetup_->SetIntervalDays(GlbIni().AllowIntervalDays);

    // The port opens after the preferences load, so the preferred port comes from the file just
    // read.
    workspace_->OpenPreferredPort();

    // Both transmissions start off, their reactions run so that the
    // dependent fields follow.
    txSetup_->SetTimedChecked(false, true);
    txSetup_->SetRandomChecked(false, true);

    workspace_->ClearSequenceFlags();

    qApp->installEventFilter(this);

    RestorePlacement();
    if (GlbIni().ShowStartUpScreen) {
        ShowAboutBox(true);
    }
    // FormCreate ends in mode 0, whatever the preferences and earlier steps set.
    SetTAVINTXMode(0);
}

void TfrmXmtrCfg::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FormShow runs on the first show only, so hiding and showing the window again neither
    // restarts the link nor clears the configuration.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TfrmXmtrCfg::FormShow() {
    workspace_->StartLink();
    ClearGeneralSetupParams();
    ClearTimedTxParams();
    ClearRandomTxParams();
    Config().ClearEquations();
    SetTAVINTXMode(0);
    RefreshConfigViews();
    mainPageControl_->setCurrentWidget(pages_->Widget(MainPage::ConfigOptions));
    UtilityControl().SetVersionCode(VersionCodeFromDouble(GlbIni().TAVINVersion), GlbIni());
    // The undo history restarts after everything is cleared, so the cleared configuration counts
    // as the clean state and the title shows no unsaved mark.
    undo_->Restart();
}

void TfrmXmtrCfg::closeEvent(QCloseEvent* event) {
    // Once closing_ is set, a later close event skips the discard question. Refusing that question
    // cancels the close.
    if (!closing_ && !MayDiscardUnsavedWork()) {
        event->ignore();
        return;
    }
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TfrmXmtrCfg::FormCloseQuery() {
    closing_ = true;
    host_->TimerAutoPoll().stop();
    workspace_->StopLink();
    std::string error;
    // The preferences are written after the link stops.
    if (!SaveGlbIni(iniPath_, GlbIni(), &error)) {
        // Closing goes on: the user is told that the settings were not kept.
        prompter_->ShowErrorBox(error);
    }
    SavePlacement();
    // Closing is never refused from here.
    return true;
}

void TfrmXmtrCfg::SetTAVINTXMode(int mode) {
    workspace_->SetTxMode(mode);
    // The hint is copied from the group box, whose tooltip TAVINTXModeChanged may have just set
    // during SetTxMode.
    ovcNesdisID_->setToolTip(gbPlatformID_->toolTip());
    RefreshGeneralSetup();
}

void TfrmXmtrCfg::TAVINTXModeChanged(const TTAVINTXType& type) {
    // Every mode other than kGoes counts as Argos for the platform id and the page layout,
    // including kArgosScd.
    const bool argos = type.Mode() != TTAVINTXType::kGoes;
    switch (type.Mode()) {
    case TTAVINTXType::kArgos:
        caption_ = texts::kMainCaptionArgos;
        break;
    case TTAVINTXType::kArgosScd:
        caption_ = texts::kMainCaptionArgosScd;
        break;
    default:
        caption_ = texts::kMainCaption;
        break;
    }
    ShowTitle();
    gbPlatformID_->setTitle(argos ? texts::kArgosPlatformId : texts::kGoesPlatformId);
    gbPlatformID_->setToolTip(argos ? texts::kArgosPlatformIdHint : texts::kGoesPlatformIdHint);
    ovcNesdisID_->setToolTip(gbPlatformID_->toolTip());
    txSetup_->ArrangeForMode(argos);
    ShowDataPackTab();
}

void TfrmXmtrCfg::ShowAboutBox(bool autoClose) {
    TAboutBox box(this);
    if (autoClose) {
        box.CloseAfter(1500);
    }
    box.exec();
}

} // namespace tavin

namespace tavin {

void TfrmXmtrCfg::ShowTitle() {
    // Work that was neither saved nor sent shows in the title.
    const bool unsaved = undo_ && !undo_->Stack().isClean();
    setWindowTitle(QString::fromLatin1(caption_) + (unsaved ? texts::kUnsavedTitleMark : ""));
}

} // namespace tavin
