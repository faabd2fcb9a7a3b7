#pragma once
// The main window: it owns the link, the configuration, the preferences and
// the feature switches, and shows them on a row of pages. Its life cycle
// (creation, first show, close) runs in a fixed order; the operating mode
// buttons decide which pages and controls are offered.

#include "app/ModeLayout.h"
#include "app/PageSet.h"
#include "protocol/GlbIni.h"
#include "protocol/ParseContext.h"
#include "protocol/UtilityControl.h"
#include "protocol/XmtrConfig.h"
#include "workspace/Workspace.h"

#include <QMainWindow>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tavin {

class ConfigUndo;
class FileMenu;
class PreferencesMenu;

class BufferPages;
class EquationsPage;
class GeneralSetupPage;
class InternalSensorsPage;
class MainWindowHost;
class MinMaxAvgPage;
class PageButtons;
class TxSetupPage;
class Prompter;
class SDI12Page;
class QtLink;
class ServiceMainWindowHost;
class ServiceMenu;
class ServiceMemoEdit;
class StatusPanel;
class TransmitterSession;

struct WindowParts;

struct MainWindowOptions {
    // The preferences file; empty = beside the program.
    std::string iniPath;
    // The folder empty folder preferences stand for; empty = the program's.
    std::string programFolder;
    // Who shows the message boxes; null = real boxes.
    Prompter* prompter = nullptr;
};

class TfrmXmtrCfg : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmXmtrCfg(QWidget* parent = nullptr);
    explicit TfrmXmtrCfg(const MainWindowOptions& options, QWidget* parent = nullptr);
    // The window over parts built before it (main() builds them).
    TfrmXmtrCfg(WindowParts parts, const MainWindowOptions& options, QWidget* parent = nullptr);
    ~TfrmXmtrCfg() override;

    QTabWidget* MainPageControl() const { return mainPageControl_; }
    QtLink& Link() { return *link_; }
    TransmitterSession& Session() { return workspace_->Session(); }
    // Null only while the window is being built or torn down.
    TransmitterSession* SessionIfAny() { return workspace_ ? &workspace_->Session() : nullptr; }
    // Who shows the window's message boxes.
    Prompter& Prompts() { return *prompter_; }
    Workspace& Work() { return *workspace_; }
    MainWindowHost& Host() { return *host_; }
    XmtrConfig& Config() { return workspace_->Config(); }
    const XmtrConfig& Config() const { return workspace_->Config(); }
    TGlbIni& GlbIni() { return workspace_->Ini(); }
    const TGlbIni& GlbIni() const { return workspace_->Ini(); }
    TUtilityControl& UtilityControl() { return workspace_->Utility(); }
    const TUtilityControl& UtilityControl() const { return workspace_->Utility(); }
    const TTAVINTXType& TxType() const { return workspace_->TxType(); }
    const std::string& IniPath() const { return iniPath_; }
    OperatingMode Mode() const { return workspace_ ? workspace_->Mode() : OperatingMode::Idle; }
    // The data buffer pages, the buffer check and their reactions.
    BufferPages& Buffers();
    // Null until the buffer pages are built.
    BufferPages* BuffersIfAny() { return bufferPages_.get(); }

    // Derives the transmission mode from the configuration (0) or sets it.
    void SetTAVINTXMode(int mode);

    // --- Pages ------------------------------------------------------------------
    PageSet& Pages() { return *pages_; }
    void SetPageShown(MainPage page, bool shown) { pages_->SetShown(page, shown); }
    // A setting page is enabled or disabled as a whole; a table page's grids
    // accept edits or become read-only lists, its caption greyed. The buffer
    // pages' own controls follow.
    void SetPageEnabled(MainPage page, bool enabled);
    bool PageEnabled(MainPage page) const { return pages_->Enabled(page); }
    // Runs whenever another page becomes the current one.
    void MainPageControlChange();

    // --- The setting pages --------------------------------------------------------
    void RefreshGeneralSetup();
    void TabTxSetupEnter();
    void LoadTimedTxFields();
    // The timed or random transmission fields were edited.
    bool Modified() const;
    GeneralSetupPage& GeneralSetup() { return *generalSetup_; }
    TxSetupPage& TxSetup() { return *txSetup_; }
    // The editor side of the clearings.
    void ClearGeneralSetupParams();
    void ClearTimedTxParams();
    void ClearRandomTxParams();
    void ClearStatusInformation();
    // The "Advanced Settings" menu item's tick.
    bool AdvancedSettings() const;
    void MenuAdvancedSettingsClick();
    // The station values move into the template group on the start page, and back.
    void MoveUniqueTemplateParamsToTemplate();
    void MoveUniqueTemplateParamsHome();
    // The idle layout: no mode button down.
    void DefaultHide();
    // The "Comm" menu's fixed items (0 = "None", 1..8) and "Other ...".
    void miComClick(int port);
    void miComOtherClick();
    // The file menu's configuration commands.
    void subItmOpenConfigClick();
    void subItmSaveConfigClick();
    // Opens a configuration file into the editor as "Open Configuration"
    // does once a file is chosen; false (with an error box) when it cannot.
    bool LoadConfigPath(const std::string& path);
    // Templates and the local checks.
    void MenuNewTemplateClick();
    void MenuOpenTemplateClick();
    void MenuSaveTemplateClick();
    void BtnCheckLocalClick();
    void BtnCheckTemplateClick();
    // The service windows (TfrmXmtrCfgService.cpp) and the SDI-12 query.
    void MenuTAVINStatusClick();
    void MenuTAVINControlClick();
    void MenuSDI12TerminalClick();
    void MenuTAVINTxTestClick();
    void MenuTAVINCalClick();
    void BtnSDI12QueryClick();
    void BtnSDI12NextSampleClick();
    void BtnViewSDI12DataClick();
    void AppendSDI12Query(const std::string& line);
    // The SDI-12 grid's current row, 1 for the first sensor, which "Query
    // Sensor" asks; read from `GridSDI12` when the grid is there.
    void SetCurrentSDI12Row(int row);
    int CurrentSDI12Row() const;
    bool Identifying() const { return workspace_->Identifying(); }
    // "TAVIN Sensor Log": the data log window, modal.
    void MenuTAVINSensorLogClick();
    // "Preferences": the dialog, then its settings applied to the window.
    void subItmPrefsClick();

    // --- What the session's host asks of the window ---------------------------------
    // The fields this window shows of the configuration follow the model.
    void RefreshConfigViews();
    // Unticks "Enable Sensor Test" with no word to the transmitter: quietly
    // (the session has ended the tests), or as leaving the page does.
    void UncheckInternalSensorTest();
    void UntickInternalSensorTest();
    bool InternalSensorTestTicked() const;
    // The gaps in the tables, one line each, for a send's or a save's
    // question ("Sent" or "Saved"); empty when there is none.
    std::string GapNotice(const char* verb = "Sent") const;
    // The mode that is down is laid out again (the feature switches moved).
    void ReapplyLayout();
    // Turns to a page, a grid row or a control (a check's "Goto Invalid Data").
    void GoTo(const FocusTarget& target);
    void AppendInternalSensorTest(const std::string& line);

    // --- Undo, redo and unsaved work ----------------------------------------------
    ConfigUndo& Undo() { return *undo_; }
    // Whether work that was neither saved nor sent may be dropped: true when
    // there is none or the user agrees.
    bool MayDiscardUnsavedWork();
    // The line a question that would drop unsaved work adds to its own text;
    // empty when there is nothing to lose.
    std::string UnsavedNotice();

protected:
    void showEvent(QShowEvent* event) override;
    // Hints of the window's controls go to the status pane.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();

    void BuildMenus();
    void BuildPages();
    void BuildConfigOptionsPage(QWidget* page);
    void BuildStatusBar();
    void ConnectLink();
    void ConnectReconnect();
    void ConnectButtons();
    // The sensor pages (TfrmXmtrCfgSensors.cpp).
    void BuildSensorPages();
    void RefreshSensorViews();
    void GridEquationsButtonClick(int row);
    void cbEnableInternalSensorTestsClick(bool on);
    void QueueInternalSensorTest(const std::string& command);
    // The data buffer pages (TfrmXmtrCfgBuffers.cpp).
    void BuildBufferPages();
    void RefreshBufferViews();

    void TAVINTXModeChanged(const TTAVINTXType& type);
    void ModeButtonClicked(OperatingMode mode, bool down);
    bool EnterMode(OperatingMode mode);
    void ApplyLayout(OperatingMode mode);
    ModeLayoutInputs LayoutInputs() const;
    void ShowDataPackTab();
    // The template's name under "Check Template", or back in its group.
    void PlaceTemplateLabels(bool underCheckTemplate);
    void BuildSettingPages();
    void OvcNesdisIDChange(const QString& text);
    void cbEnableARGOSSCDClick(bool on);
    bool EditingMode() const;
    // The station fields of the two setting pages, which the modes enable.
    void EnableStationFields(bool timedChannel, bool firstTx, bool randomChannel,
                             bool platformIdString);
    // The window's size and place between runs.
    void RestorePlacement();
    void SavePlacement();
    void CheckComMenuItem(int port);
    void ShowIndicator(bool ok);
    void OnHintToStatusPane(const QString& hint);
    void ShowAboutBox(bool autoClose);
    // The file menu's commands and the local checks (TfrmXmtrCfgFiles.cpp).
    void BuildFileMenu();
    // Idle polling follows the mode and the port.
    void ConfigureAutoPoll();
    bool EnterMonitorMode();
    void BuildServiceControls();

    // The "Preferences" menu item (TfrmXmtrCfgPrefs.cpp).
    void BuildPreferencesMenu();
    // The Help menu's own items after "About".
    void AddHelpItems(QMenu* help);
    void BuildEditMenu();
    // The caption of the transmission mode, marked while work is unsaved.
    void ShowTitle();
    void ShowHelpText(const char* name);

    MainWindowOptions options_;
    std::unique_ptr<Prompter> ownPrompter_;
    Prompter* prompter_ = nullptr;
    std::string iniPath_;
    std::string programFolder_;
    bool shownOnce_ = false;
    bool closing_ = false;

    // The link and the host come before the workspace that talks through
    // them, and go after it.
    std::unique_ptr<QtLink> link_;
    std::unique_ptr<MainWindowHost> host_;
    std::unique_ptr<Workspace> workspace_;
    StatusPanel* statusPanel_ = nullptr;
    std::unique_ptr<BufferPages> bufferPages_;
    std::shared_ptr<ServiceMainWindowHost> serviceHost_;
    std::unique_ptr<ServiceMenu> serviceMenu_;
    int currentSDI12Row_ = 1;
    ServiceMemoEdit* memoSDI12Query_ = nullptr;
    SDI12Page* sdi12Page_ = nullptr;
    InternalSensorsPage* internalSensorsPage_ = nullptr;
    MinMaxAvgPage* minMaxAvgPage_ = nullptr;
    EquationsPage* equationsPage_ = nullptr;

    QTabWidget* mainPageControl_ = nullptr;
    std::unique_ptr<PageSet> pages_;
    PageButtons* pageButtons_ = nullptr;
    GeneralSetupPage* generalSetup_ = nullptr;
    TxSetupPage* txSetup_ = nullptr;
    QWidget* currentPage_ = nullptr;
    std::map<OperatingMode, QToolButton*> modeButtons_;
    std::map<std::string, QAction*> actions_;
    QActionGroup* comGroup_ = nullptr;
    std::unique_ptr<ConfigUndo> undo_;
    std::unique_ptr<FileMenu> fileMenu_;
    std::unique_ptr<PreferencesMenu> preferencesMenu_;
    const char* caption_ = nullptr;

    QGroupBox* gbPlatformID_ = nullptr;
    // The template's name and where it shows (PlaceTemplateLabels).
    QLabel* lblCurrentTemplate_ = nullptr;
    QLabel* lblTemplateFileName_ = nullptr;
    QWidget* templateSlot_ = nullptr;
    QGroupBox* gbTxTmpData_ = nullptr;
    QGroupBox* gbSDI12Query_ = nullptr;
    QPushButton* btnSDI12Query_ = nullptr;
    QPushButton* btnSDI12NextSample_ = nullptr;
    QLineEdit* ovcNesdisID_ = nullptr;
    QLineEdit* pis_ = nullptr;
    QSpinBox* rzSpinUTCCorr_ = nullptr;
    QLabel* lblUTCSet_ = nullptr;
    QLineEdit* ovcTime_ = nullptr;
    QLineEdit* rzMskEdtDate_ = nullptr;
    QLabel* lblClockStatus_ = nullptr;
    QGroupBox* gbTAVINInfo_ = nullptr;
    QTabWidget* pageCntTAVINStatus_ = nullptr;
    QPlainTextEdit* memoDebug_ = nullptr;
    QProgressBar* barBfr_ = nullptr;
    QLabel* rzCommOK_ = nullptr;
    QLabel* xmtCommStatus_ = nullptr;
    QLabel* paneParameterHint_ = nullptr;
    QLabel* xmtMsgStatus_ = nullptr;
};

} // namespace tavin
