// Building the main window's menus, pages and status bar.

#include "app/AppTexts.h"
#include "app/ConfigUndo.h"
#include "app/MainWindowHost.h"
#include "app/PageButtons.h"
#include "app/TfrmXmtrCfg.h"
#include "link/LinkTexts.h"
#include "link/qt/QtLink.h"
#include "ui/WidgetHelpers.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace tavin {

namespace {

// Makes a push button owned by parent, passes it through Named with the given object name and uses
// what Named returns; a tooltip is set only when a hint is given, so a null hint leaves the button
// without one.
QPushButton* Button(QWidget* parent, const char* name, const char* caption,
                    const char* hint = nullptr) {
    auto* b = Named(new QPushButton(caption, parent), name);
    if (hint) {
        b->setToolTip(hint);
    }
    return b;
}

} // namespace

// Builds the menu bar left to right as File, Edit, Options, Advanced and Help. The Edit menu comes
// from BuildEditMenu, which dereferences undo_, so undo_ must exist before this runs. Every item
// made through add is kept in actions_ under its object name.
void TfrmXmtrCfg::BuildMenus() {
    // Adds an item with its caption, gives it the object name and records it in actions_. A second
    // item with the same name would take over the first one's map entry, while both stay in their
    // menus.
    auto add = [this](QMenu* menu, const char* name, const char* caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        actions_[name] = a;
        return a;
    };
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("itmFileMenu");
    connect(add(file, "subItmOpenConfig", texts::kOpenConfigMenu), &QAction::triggered, this,
            [this] { subItmOpenConfigClick(); });
    connect(add(file, "subItmSaveConfig", texts::kSaveConfigMenu), &QAction::triggered, this,
            [this] { subItmSaveConfigClick(); });
    file->addSeparator();
    connect(add(file, "MenuNewTemplate", "New Template"), &QAction::triggered, this,
            [this] { MenuNewTemplateClick(); });
    connect(add(file, "MenuOpenTemplate", "Open Template"), &QAction::triggered, this,
            [this] { MenuOpenTemplateClick(); });
    connect(add(file, "MenuSaveTemplate", "Save Template"), &QAction::triggered, this,
            [this] { MenuSaveTemplateClick(); });
    // Station History, Assignment and Site Visit Report go straight to the host, so host_ must be
    // set before any of them is triggered.
    connect(add(file, "MenuStationHistory", "Station History"), &QAction::triggered, this,
            [this] { host_->ShowStationHistory(); });
    connect(add(file, "MenuAssignment", "Assignment"), &QAction::triggered, this,
            [this] { host_->ShowAssignment(); });
    connect(add(file, "MenuSiteVisitReport", "Site Visit Report\u2026"), &QAction::triggered, this,
            [this] { host_->ShowSiteVisitReport(); }); // visit record
    file->addSeparator();
    // Exit calls QWidget::close, which sends a close event, so it passes through closeEvent just
    // as closing the window's frame does.
    connect(add(file, "subItmExit", "Exit"), &QAction::triggered, this, &QWidget::close);

    BuildEditMenu();

    QMenu* options = menuBar()->addMenu("Options");
    options->setObjectName("itmOptionsMenu");
    QMenu* comm = options->addMenu("Comm");
    comm->setObjectName("itmCommMenu");
    // Ticking one port item unticks the others, so at most one of None, COM1 to COM8 and Other
    // shows ticked.
    comGroup_ = new QActionGroup(this);
    comGroup_->setExclusive(true);
    // Each port item is checkable and carries its number as action data. The caption is turned
    // into Latin-1 only for the length of the add call, which takes a plain C string. Items with a
    // tag of zero or more call miComClick with it; for example, COM3 has tag 3 and calls
    // miComClick(3). Other has tag -1, so it is connected below to miComOtherClick instead.
    auto comItem = [&](const char* name, const QString& caption, int tag) {
        QAction* a = add(comm, name, caption.toLatin1().constData());
        a->setCheckable(true);
        a->setData(tag);
        comGroup_->addAction(a);
        if (tag >= 0) {
            connect(a, &QAction::triggered, this, [this, tag] { miComClick(tag); });
        }
        return a;
    };
    // None, with tag 0, starts ticked.
    comItem("miComNone", "None", 0)->setChecked(true);
    // There are eight names, for COM1 to COM8. The loop reads entry n - 1, so n = 1 takes miCOM1
    // and n = 8 takes miCOM8.
    static const char* const kComNames[] = {"miCOM1", "miCOM2", "miCOM3", "miCOM4",
                                            "miCOM5", "miCOM6", "miCOM7", "miCOM8"};
    for (int n = 1; n <= 8; ++n) {
        comItem(kComNames[n - 1], QStringLiteral("COM%1").arg(n), n);
    }
    connect(comItem("miComOther", "Other ...", -1), &QAction::triggered, this,
            [this] { miComOtherClick(); });
    connect(add(options, "subItmPrefs", "Preferences"), &QAction::triggered, this,
            [this] { subItmPrefsClick(); });

    QMenu* advanced = menuBar()->addMenu("Advanced");
    advanced->setObjectName("MenuAdvanced");
    // The layout enables the menu by its item in the menu bar.
    advanced->menuAction()->setObjectName("MenuAdvanced");
    // Keeping the menu's own action in actions_ lets one setEnabled on it grey the menu title,
    // which blocks every item under it at once.
    actions_["MenuAdvanced"] = advanced->menuAction();
    add(advanced, "MenuAdvancedSettings", "Advanced Settings")->setCheckable(true);
    add(advanced, "MenuTAVINControl", "TAVIN Control");
    add(advanced, "MenuTAVINStatus", "TAVIN Status");
    // Of the Advanced items, only TAVIN Sensor Log is connected to a handler in this method.
    // Advanced Settings is checkable, so the action itself keeps its tick.
    connect(add(advanced, "MenuTAVINSensorLog", "TAVIN Sensor Log"), &QAction::triggered, this,
            [this] { MenuTAVINSensorLogClick(); });
    add(advanced, "MenuTAVINTxTest", "TAVIN Transmission Test");
    add(advanced, "MenuTAVINCal", "TAVIN Calibration");

    QMenu* help = menuBar()->addMenu("Help");
    help->setObjectName("itmHelpMenu");
    // About calls ShowAboutBox with autoClose false, and AddHelpItems then appends the rest of the
    // Help menu after it.
    connect(add(help, "MenuAbout", "About"), &QAction::triggered, this,
            [this] { ShowAboutBox(false); });
    AddHelpItems(help);
}

// Builds Undo and Redo over undo_'s QUndoStack and keeps their enabled state and captions in step
// with that stack.
void TfrmXmtrCfg::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu("Edit");
    edit->setObjectName("itmEditMenu");
    QUndoStack& stack = undo_->Stack();
    // Each action first takes in what was typed into a field and not yet
    // left, so that Undo from the menu takes back that typing first. The
    // keys reach a field with typing of its own before the menu (eventFilter).
    auto step = [this, edit](const char* name, const char* verb, const QList<QKeySequence>& keys,
                             void (QUndoStack::*go)()) {
        // The member pointer go picks undo or redo on the stack, so one helper serves both items.
        // Each item is recorded in actions_ like the other menus.
        QAction* a = edit->addAction(verb);
        a->setObjectName(name);
        a->setShortcuts(keys);
        // The item starts disabled. Only the stack's canUndoChanged or canRedoChanged signals,
        // connected below, enable it, so it stays off until the stack next reports a change.
        a->setEnabled(false);
        actions_[name] = a;
        connect(a, &QAction::triggered, this, [this, go] {
            undo_->Capture();
            (undo_->Stack().*go)();
        });
        return a;
    };
    QAction* undo =
        step("MenuUndo", "Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &QUndoStack::undo);
    // Both of the usual redo keys.
    QAction* redo =
        step("MenuRedo", "Redo",
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
             &QUndoStack::redo);
    // The enabled state follows the stack directly: each item is on exactly while there is a step
    // to undo or to redo.
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // The caption names the step. An undo text of "Edit cell" shows "Undo Edit cell", and an empty
    // text falls back to plain "Undo". Redo below works the same way.
    connect(&stack, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setText(text.isEmpty() ? QString("Undo") : "Undo " + text);
    });
    connect(&stack, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setText(text.isEmpty() ? QString("Redo") : "Redo " + text);
    });
    // The menu names the step a field typed into would make.
    connect(edit, &QMenu::aboutToShow, undo_.get(), [this] { undo_->Capture(); });
}

// Lays out the central column with the page buttons above the tab widget. The tab widget gets
// stretch 1 and so takes all extra height. PageSet then holds both of them.
void TfrmXmtrCfg::BuildPages() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 0);
    mainPageControl_ = Named(new QTabWidget(central), "MainPageControl");
    pageButtons_ = new PageButtons(mainPageControl_, central);
    column->addWidget(pageButtons_);
    column->addWidget(mainPageControl_, 1);
    pages_ = std::make_unique<PageSet>(mainPageControl_, pageButtons_);
    struct PageDef {
        MainPage page;
        const char* caption;
        const char* info; // the information line above the grid, or null
    };
    static const PageDef kPages[] = {
        {MainPage::ConfigOptions, texts::kTabConfigOptions, nullptr},
        {MainPage::GeneralSetup, "General Setup", nullptr},
        {MainPage::TxSetup, "Transmission Setup", nullptr},
        {MainPage::Equations, "Equations", nullptr},
        {MainPage::SDI12, "SDI-12 Sensors", "LblSDI12Info"},
        {MainPage::InternalSensors, "Internal Sensors", "LblInternalSensorInfo"},
        {MainPage::MinMaxAvg, "Sensor Min Max Avg", nullptr},
        {MainPage::TimedDataFormat, "Timed Data Buffer", "LblTimedBufferInfo"},
        {MainPage::RandomDataFormat, "Random Data Buffer", "LblRandomDataBufferInfo"},
        {MainPage::RandomTrigger, "Random Triggers", "LblRandomTriggerInfo"},
        {MainPage::ARGOSDataPack, "ARGOS/SCD Data Pack", nullptr},
    };
    // Every entry of kPages is added, in table order, before any page is filled, because
    // BuildConfigOptionsPage below takes its page widget from pages_.
    for (const PageDef& def : kPages) {
        pages_->Add(def.page, def.caption, def.info);
    }
    setCentralWidget(central);
    BuildConfigOptionsPage(pages_->Widget(MainPage::ConfigOptions));
    // Order matters here. BuildBufferPages reads sdi12Page_, internalSensorsPage_ and txSetup_, so
    // the sensor and setting pages are built before it.
    BuildSensorPages();
    BuildSettingPages();
    BuildBufferPages();
    // currentChanged reports an index. The guard runs MainPageControlChange only when a different
    // widget becomes current. If an index moves because a tab before it was shown or hidden while
    // the same page stays current, that does not count as a page change.
    connect(mainPageControl_, &QTabWidget::currentChanged, this, [this] {
        if (mainPageControl_->currentWidget() != currentPage_) {
            currentPage_ = mainPageControl_->currentWidget();
            MainPageControlChange();
        }
    });
}

// Fills the first page on a grid. Column 0 holds the mode buttons, the platform ID, the template
// group and the clock in rows 0 to 3. The action buttons span rows 0 to 2 of column 1, and UTC
// sits at row 3 there. The status group spans rows 0 to 3 of column 2. The SDI-12 query and the
// debug panel fill rows 4 and 5.
void TfrmXmtrCfg::BuildConfigOptionsPage(QWidget* page) {
    auto* grid = new QGridLayout(page);

    auto* modes = Named(new QGroupBox(texts::kWhatDoYouWantToDo, page), "gbGeneralSetupOptions");
    auto* modesLayout = new QVBoxLayout(modes);
    struct ModeDef {
        OperatingMode mode;
        const char* name;
        const char* caption;
    };
    static const ModeDef kModes[] = {
        {OperatingMode::CreateTemplate, "SBtnCreateTemplate", texts::kModeCreateTemplate},
        {OperatingMode::ConfigFromTemplate, "SBtnConfigFromTemplate",
         texts::kModeConfigFromTemplate},
        {OperatingMode::ConfigControl, "SBtnConfigControl", texts::kModeConfigControl},
        {OperatingMode::Monitor, "SBtnMonitor", texts::kModeMonitor},
    };
    // Makes one checkable tool button per mode and keeps it in modeButtons_ by mode. toggled fires
    // on release as well as on press, and also when code calls setChecked, so ModeButtonClicked is
    // told which way the button went.
    for (const ModeDef& def : kModes) {
        auto* b = Named(new QToolButton(modes), def.name);
        b->setText(def.caption);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const OperatingMode mode = def.mode;
        connect(b, &QToolButton::toggled, this,
                [this, mode](bool down) { ModeButtonClicked(mode, down); });
        modeButtons_[mode] = b;
        modesLayout->addWidget(b);
    }
    grid->addWidget(modes, 0, 0);

    gbPlatformID_ = Named(new QGroupBox(texts::kGoesPlatformId, page), "gbPlatformID");
    auto* idLayout = new QHBoxLayout(gbPlatformID_);
    ovcNesdisID_ = Named(new QLineEdit(gbPlatformID_), "OvcNesdisID");
    ovcNesdisID_->setMaxLength(8);
    idLayout->addWidget(ovcNesdisID_);
    grid->addWidget(gbPlatformID_, 1, 0);

    auto* actionsBox = Named(new QWidget(page), "pnlConfigActions");
    auto* actions = new QVBoxLayout(actionsBox);
    // The action buttons get their names, captions and hints here only; this method connects none
    // of their clicks.
    actions->addWidget(Button(actionsBox, "BtnRefreshAll", "Retrieve Config From TAVIN",
                              "Reload Configuration Information From TAVIN"));
    actions->addWidget(Button(actionsBox, "BtnConfigAll", "Send Config To TAVIN",
                              "Send Configuration Information To TAVIN"));
    actions->addWidget(Button(actionsBox, "BtnSaveConfig", "Save Current Config in TAVIN",
                              "Save Configuration in TAVIN"));
    actions->addWidget(Button(actionsBox, "BtnRestoreConfig", "Restore Previous TAVIN Config",
                              "Restores the previous configuration if new not saved"));
    actions->addWidget(Button(actionsBox, "BtnRestoreFactDefaults", "Set TAVIN To Factory Defaults",
                              "Load Factory Defaults Into TAVIN"));
    actions->addWidget(
        Button(actionsBox, "BtnCheckLocal", "Check Local Config", texts::kCheckLocalHint));
    actions->addWidget(Button(actionsBox, "BtnCheckConfig", "Check Config In TAVIN",
                              "Issues command to check current configuration for errors"));
    actions->addWidget(Button(actionsBox, "BtnCheckTemplate", "Check Template"));
    // While a template is made or opened its name shows here, under "Check
    // Template"; otherwise the labels live in the template group below.
    auto* templateSlot = Named(new QWidget(actionsBox), "TemplateLabelsSlot");
    // The slot starts empty and has zero margins, so whatever is placed in it sits flush with the
    // buttons around it.
    templateSlot_ = templateSlot;
    auto* templateSlotLayout = new QVBoxLayout(templateSlot);
    templateSlotLayout->setContentsMargins(0, 0, 0, 0);
    actions->addWidget(templateSlot);
    actions->addWidget(
        Button(actionsBox, "BtnEnableTx", "Enable TAVIN", "Enables TAVIN for Transmissions"));
    actions->addWidget(
        Button(actionsBox, "BtnEnableLogger", "Enable Logger", "Enables TAVIN as a Logger Only"));
    actions->addWidget(
        Button(actionsBox, "BtnDisableTx", "Disable TAVIN", "Disable TAVIN from Transmitting"));
    actions->addStretch(1);
    grid->addWidget(actionsBox, 0, 1, 3, 1);

    auto* tmp = Named(new QGroupBox("Transmission Setup From Template", page), "gbTxTmpData");
    gbTxTmpData_ = tmp;
    auto* tmpLayout = new QGridLayout(tmp);
    // Row 0 of the template group holds the template labels, with the file name spanning columns 1
    // and 2.
    lblCurrentTemplate_ = Named(new QLabel("Current Template", tmp), "LblCurrentTemplate");
    lblTemplateFileName_ = Named(new QLabel(tmp), "LblTemplateFileName");
    tmpLayout->addWidget(lblCurrentTemplate_, 0, 0);
    tmpLayout->addWidget(lblTemplateFileName_, 0, 1, 1, 2);
    // The station values of a template come here while it is configured.
    static const char* const kStationSlots[][2] = {
        {"Timed Channel", "RzTimedChannelTemplate"},
        {"First Transmission", "TimedFirstTxTemplate"},
        {"Random Channel", "RzRandomChannelTemplate"},
        {"Platform ID String", "PISTemplate"},
    };
    // Each station slot is an empty container without margins, named after its value. It has its
    // caption in column 0 and sits left-aligned in column 1 of rows 1 to 4. The width cap of 320
    // and the stretch on column 2 keep the slots from widening with the window.
    int slotRow = 1;
    for (const auto& station : kStationSlots) {
        auto* slot = Named(new QWidget(tmp), station[1]);
        slot->setMaximumWidth(320);
        auto* slotLayout = new QHBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        tmpLayout->addWidget(new QLabel(station[0], tmp), slotRow, 0);
        tmpLayout->addWidget(slot, slotRow, 1, Qt::AlignLeft);
        ++slotRow;
    }
    tmpLayout->setColumnStretch(2, 1);
    grid->addWidget(tmp, 2, 0);

    auto* clock = Named(new QGroupBox("Manual Time Set (GMT Only)", page), "gbTimeDateSetup");
    auto* clockLayout = new QGridLayout(clock);
    auto* time = ovcTime_ = Named(new QLineEdit(clock), "OvcTime");
    // The mask 99:99:99 needs a digit in each of the six places, for example 12:05:30. The date
    // mask below works the same way for MM/DD/YYYY.
    time->setInputMask("99:99:99");
    time->setToolTip("Set Time (hh:mm:ss)");
    auto* date = rzMskEdtDate_ = Named(new QLineEdit(clock), "RzMskEdtDate");
    date->setInputMask("99/99/9999");
    date->setToolTip("Set Date (MM/DD/YYYY)");
    clockLayout->addWidget(time, 0, 0);
    clockLayout->addWidget(date, 0, 1);
    clockLayout->addWidget(Button(clock, "BtnReadClock", "Read Clock"), 1, 0);
    clockLayout->addWidget(Button(clock, "BtnSetClock", "Set Clock"), 1, 1);
    clockLayout->addWidget(Button(clock, "btnSetTimePC", "Set Time PC"), 2, 0);
    lblClockStatus_ = Named(new QLabel(clock), "LblClockStatus");
    clockLayout->addWidget(lblClockStatus_, 2, 1);
    grid->addWidget(clock, 3, 0);

    auto* utc = Named(new QGroupBox("UTC Correction", page), "gbUTCCorrection");
    auto* utcLayout = new QGridLayout(utc);
    rzSpinUTCCorr_ = Named(new QSpinBox(utc), "RzSpinUTCCorr");
    // The spin box clamps entries to the range -255 through 255.
    rzSpinUTCCorr_->setRange(-255, 255);
    lblUTCSet_ = Named(new QLabel(utc), "LblUTCSet");
    utcLayout->addWidget(rzSpinUTCCorr_, 0, 0);
    utcLayout->addWidget(lblUTCSet_, 0, 1);
    utcLayout->addWidget(Button(utc, "BtnReadUTC", "Read UTC"), 1, 0);
    utcLayout->addWidget(Button(utc, "BtnSetUTC", "Preset UTC"), 1, 1);
    grid->addWidget(utc, 3, 1);

    gbTAVINInfo_ = Named(new QGroupBox(texts::kPlatformId, page), "gbTAVINInfo");
    auto* infoLayout = new QVBoxLayout(gbTAVINInfo_);
    pageCntTAVINStatus_ = Named(new QTabWidget(gbTAVINInfo_), "PageCntTAVINStatus");
    infoLayout->addWidget(pageCntTAVINStatus_);
    grid->addWidget(gbTAVINInfo_, 0, 2, 4, 1);

    auto* query = Named(new QGroupBox("SDI-12 Sensor Query", page), "gbSDI12Query");
    gbSDI12Query_ = query;
    auto* queryLayout = new QHBoxLayout(query);
    btnSDI12Query_ = Button(query, "BtnSDI12Query", "Query Sensor",
                            "Query SDI-12 Sensor Selected In SDI-12 Grid");
    btnSDI12NextSample_ = Button(query, "BtnSDI12NextSample", "Next Sample");
    queryLayout->addWidget(btnSDI12Query_);
    queryLayout->addWidget(btnSDI12NextSample_);
    grid->addWidget(query, 4, 0, 1, 2);
    // Offered only in "Configure / Control / Deploy TAVIN"; leaving that mode
    // for the idle layout leaves it as it was.
    query->hide();

    auto* debug = Named(new QWidget(page), "pnlDebug");
    auto* debugLayout = new QGridLayout(debug);
    memoDebug_ = Named(new QPlainTextEdit(debug), "MemoDebug");
    memoDebug_->setReadOnly(true);
    // The debug log keeps only its last 2000 blocks. When more arrive, the oldest are dropped from
    // the top.
    memoDebug_->setMaximumBlockCount(2000);
    debugLayout->addWidget(memoDebug_, 0, 0, 1, 4);
    auto* clear = Button(debug, "BtnClearDebugMemo", "Clear");
    // Clear is wired straight to the log's clear. The auto-poll and version buttons below get no
    // connection here.
    connect(clear, &QPushButton::clicked, memoDebug_, &QPlainTextEdit::clear);
    debugLayout->addWidget(clear, 1, 0);
    debugLayout->addWidget(Button(debug, "BtnDisableAutoPoll", "Auto Poll Off"), 1, 1);
    debugLayout->addWidget(Button(debug, "BtnAutoPollOn", "Auto Poll On"), 1, 2);
    debugLayout->addWidget(Button(debug, "btnForceVersionRefresh", "Get Version"), 1, 3);
    barBfr_ = Named(new QProgressBar(debug), "barBfr");
    // The buffer bar runs from 0 to 1024, so a value of 512 draws it half full.
    barBfr_->setRange(0, 1024);
    debugLayout->addWidget(barBfr_, 2, 0, 1, 4);
    grid->addWidget(debug, 5, 0, 1, 3);
    // Row 5, the debug panel, takes all extra height of the page.
    grid->setRowStretch(5, 1);
}

// Builds the status bar. The comm light and port label sit on the left, and the hint pane takes
// the free width with stretch 1. The message pane is a permanent widget on the right, which
// temporary status messages do not cover.
void TfrmXmtrCfg::BuildStatusBar() {
    auto* bar = statusBar();
    rzCommOK_ = Named(new QLabel(bar), "RzCommOK");
    // A fixed 16 by 16 label that ShowIndicator turns into a coloured dot.
    rzCommOK_->setFixedSize(16, 16);
    xmtCommStatus_ = Named(new QLabel(texts::kComNone, bar), "XmtCommStatus");
    paneParameterHint_ = Named(new QLabel(bar), "PaneParameterHint");
    xmtMsgStatus_ = Named(new QLabel(bar), "XmtMsgStatus");
    bar->addWidget(rzCommOK_);
    bar->addWidget(xmtCommStatus_);
    bar->addWidget(paneParameterHint_, 1);
    bar->addPermanentWidget(xmtMsgStatus_);
}

// Needs BuildStatusBar to have run, since it uses rzCommOK_ directly. The 8-pixel radius on the 16
// by 16 label draws a circle, green when ok and red otherwise. The commOk property records the
// same state on the widget.
void TfrmXmtrCfg::ShowIndicator(bool ok) {
    rzCommOK_->setProperty("commOk", ok);
    rzCommOK_->setStyleSheet(ok ? "background-color: #20c020; border-radius: 8px;"
                                : "background-color: red; border-radius: 8px;");
}

} // namespace tavin
