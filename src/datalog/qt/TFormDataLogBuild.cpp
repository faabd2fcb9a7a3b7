// The data log window's controls: the filter panel on the left, the memo and
// the plot on the right, the memo buttons below, the "File" menu above.

#include "datalog/DataLogTexts.h"
#include "datalog/qt/LogMemo.h"
#include "datalog/qt/LogPlotView.h"
#include "datalog/qt/TFormDataLog.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavin {

namespace {

// Date field in month/day/year form, typed in place. Its calendar popup is off; the "..." button
// beside it, wired to BtnDateSelectClick in ConnectControls, is the way to choose from a calendar.
QDateEdit* DateField(QWidget* parent, const char* name) {
    auto* d = Named(new QDateEdit(parent), name);
    d->setDisplayFormat("MM/dd/yyyy");
    d->setCalendarPopup(false);
    return d;
}

// The mask makes each pair of the "hh:mm:ss" text two required digits, and the field starts at
// midnight. StoreDateTime reads it back when ConnectControls sees editingFinished, not as each key
// is typed.
QLineEdit* TimeField(QWidget* parent, const char* name) {
    auto* t = Named(new QLineEdit(parent), name);
    t->setInputMask("99:99:99");
    t->setText("00:00:00");
    t->setMaximumWidth(90);
    return t;
}

// With selection off, clicking an entry only toggles its check box. ConnectControls hears of that
// through itemChanged and passes the row and the new state to ListItemChanged.
QListWidget* CheckList(QWidget* parent, const char* name) {
    auto* l = Named(new QListWidget(parent), name);
    l->setSelectionMode(QAbstractItemView::NoSelection);
    l->setMinimumHeight(120);
    return l;
}

} // namespace

// Lays the filter out on a four-column grid whose column 1 stretches, so the date fields and the
// type combo take any extra width, within the panel's 430-pixel limit. ConnectControls connects
// the controls stored in members here and the buttons named here, so this runs, through
// BuildControls, before it.
QWidget* TFormDataLog::BuildFilterPanel(QWidget* parent) {
    auto* panel = Named(new QGroupBox("Log Filter", parent), "gbLogFilter");
    panel->setMaximumWidth(430);
    auto* grid = new QGridLayout(panel);
    grid->setColumnStretch(1, 1);
    // The next free grid row. Every placement that ends a row uses row++, so the rows follow each
    // other without fixed indexes: Before 0, After 1, Log Entry 2, Sensor 3, lists 4, actions 5.
    int row = 0;

    // "Before" and "After": the box, the date, the time and the calendar.
    auto dateRow = [&](const char* caption, const char* const(&names)[4], QCheckBox*& box,
                       QDateEdit*& date, QLineEdit*& time, QPushButton*& select) {
        // names[] is read in the order box, date, time, button. The four widgets come back to the
        // caller's members through the reference parameters.
        box = Named(new QCheckBox(caption, panel), names[0]);
        date = DateField(panel, names[1]);
        time = TimeField(panel, names[2]);
        select = NamedButton(panel, names[3], "...");
        select->setMaximumWidth(32);
        grid->addWidget(box, row, 0);
        grid->addWidget(date, row, 1);
        grid->addWidget(time, row, 2);
        grid->addWidget(select, row++, 3);
    };
    dateRow("Before", {"cbBeforeDate", "DatePickBefore", "OvcPicTimeBefore", "BtnDateBeforeSelect"},
            cbBeforeDate_, datePickBefore_, ovcPicTimeBefore_, btnDateBeforeSelect_);
    dateRow("After", {"cbAfterDate", "DatePickAfter", "OvcPicTimeAfter", "BtnDateAfterSelect"},
            cbAfterDate_, datePickAfter_, ovcPicTimeAfter_, btnDateAfterSelect_);

    cbLogEntryType_ = Named(new QCheckBox("Log Entry", panel), "cbLogEntryType");
    cbFilterType_ = Named(new QComboBox(panel), "cbFilterType");
    cbFilterType_->addItems({Latin1(logtext::kTypeEvent), Latin1(logtext::kTypeData)});
    // The combo starts on the data entry type; ConnectControls copies later changes into the
    // filters.
    cbFilterType_->setCurrentText(Latin1(logtext::kTypeData));
    grid->addWidget(cbLogEntryType_, row, 0);
    grid->addWidget(cbFilterType_, row++, 1);

    cbSensors_ = Named(new QCheckBox("Sensor", panel), "cbSensors");
    // The Sensor box spans all four columns, above the two lists.
    grid->addWidget(cbSensors_, row++, 0, 1, 4);
    // Nested grid: titles in row 0, the SDI-12 and internal lists in row 1, and their "Select All"
    // boxes in row 2.
    auto* lists = new QGridLayout;
    auto* sdiTitle = new QLabel("SDI-12", panel);
    auto* intTitle = new QLabel("Internal", panel);
    rzCheckListSDI12_ = CheckList(panel, "RzCheckListSDI12");
    rzCheckListInternSens_ = CheckList(panel, "RzCheckListInternSens");
    cbAllSDI12_ = Named(new QCheckBox("Select All", panel), "cbAllSDI12");
    cbAllInternalSensors_ = Named(new QCheckBox("Select All ", panel), "cbAllInternalSensors");
    lists->addWidget(sdiTitle, 0, 0);
    lists->addWidget(intTitle, 0, 1);
    lists->addWidget(rzCheckListSDI12_, 1, 0);
    lists->addWidget(rzCheckListInternSens_, 1, 1);
    lists->addWidget(cbAllSDI12_, 2, 0);
    lists->addWidget(cbAllInternalSensors_, 2, 1);
    grid->addLayout(lists, row++, 0, 1, 4);
    // row has already moved past the lists, so row - 1 is their row; it takes the panel's spare
    // height.
    grid->setRowStretch(row - 1, 1);

    auto* actions = new QGridLayout;
    // Clear Filter and Retrieve Log go above, Clear Log and Log To File below. ConnectControls
    // later finds these buttons by their object names, not by pointer.
    actions->addWidget(NamedButton(panel, "BtnClearFilter", "Clear Filter"), 0, 0);
    actions->addWidget(NamedButton(panel, "BtnDumpLog", "Retrieve Log"), 0, 1);
    actions->addWidget(NamedButton(panel, "BtnClearLog", "Clear Log"), 1, 0);
    cbLogToFile_ = Named(new QCheckBox("Log To File", panel), "cbLogToFile");
    actions->addWidget(cbLogToFile_, 1, 1);
    // Run by "Retrieve Log"; kept as named controls, out of sight.
    for (auto [name, caption] :
         {std::pair{"BtnSetFilter", "Set Filter"}, std::pair{"BtnRetrieveLogHex", "Get Hex Log "},
          std::pair{"BtnRetrieveFilteredHex", "Get Filtered Hex"}}) {
        // The panel owns these hidden buttons, so ConnectControls can still find them by name and
        // connect their clicks.
        NamedButton(panel, name, caption)->setVisible(false);
    }
    grid->addLayout(actions, row++, 0, 1, 4);
    return panel;
}

// Stacks the window vertically. The File menu becomes the layout's menu bar, then come the filter
// panel beside the Log/Plot tabs, a hidden read-only debug memo, and the memo buttons pushed right
// by a leading stretch.
void TFormDataLog::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = Named(new QMenuBar(this), "MenuBarDataLog");
    QMenu* file = menuBar->addMenu("File");
    file->setObjectName("MenuFile");
    // ConnectControls looks up these action names to connect Save and Open.
    Named(file->addAction("Save"), "MenuFileSave");
    Named(file->addAction("Open"), "MenuFileOpen");
    layout->setMenuBar(menuBar);

    auto* body = new QHBoxLayout;
    // Stretch 0 for the panel and 1 for the tabs, so extra width goes to the memo and the plot.
    body->addWidget(BuildFilterPanel(this), 0);

    pages_ = Named(new QTabWidget(this), "PageControlDataLog");
    memoDataLog_ = Named(new LogMemo(pages_), "MemoDataLog");
    pages_->addTab(memoDataLog_, "Log");
    plot_ = Named(new LogPlotView(prompter_, pages_), "LogPlot");
    pages_->addTab(plot_, "Plot");
    body->addWidget(pages_, 1);
    layout->addLayout(body, 1);

    memoDebug_ = Named(new QPlainTextEdit(this), "MemoDebug");
    memoDebug_->setReadOnly(true);
    memoDebug_->setVisible(false);
    layout->addWidget(memoDebug_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(NamedButton(this, "BtnSaveLog", "Save"));
    buttons->addWidget(NamedButton(this, "BtnClear", "Clear"));
    buttons->addWidget(NamedButton(this, "BtnClose", "Close"));
    layout->addLayout(buttons);
    // Initial size of 1240 by 680 pixels; the layouts place everything inside it.
    resize(1240, 680);
}

// Connects controls by object name through findChild, so BuildControls must have run first, and a
// control renamed there must be renamed here too. Buttons call window handlers or the logic
// directly. The check boxes, date and time fields and the combo write into logic_->Filters().
void TFormDataLog::ConnectControls() {
    auto click = [this](const char* name, auto fn) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, fn);
    };
    click("BtnDumpLog", [this] { BtnDumpLogClick(); });
    click("BtnClearFilter", [this] { BtnClearFilterClick(); });
    click("BtnClearLog", [this] { BtnClearLogClick(); });
    // Both date/time pairs are stored first, so SetFilter works from what the fields show now,
    // even if a time field never reported editingFinished.
    click("BtnSetFilter", [this] {
        StoreDateTime(true);
        StoreDateTime(false);
        logic_->SetFilter();
    });
    click("BtnRetrieveLogHex", [this] { logic_->FullDump(); });
    click("BtnRetrieveFilteredHex", [this] {
        StoreDateTime(true);
        StoreDateTime(false);
        logic_->FilteredDump();
    });
    click("BtnSaveLog", [this] { SaveLogClick(); });
    click("BtnClear", [this] { BtnClearClick(); });
    // Close ends the dialog as accepted.
    click("BtnClose", [this] { accept(); });
    click("BtnDateBeforeSelect", [this] { BtnDateSelectClick(true); });
    click("BtnDateAfterSelect", [this] { BtnDateSelectClick(false); });
    connect(findChild<QAction*>("MenuFileSave"), &QAction::triggered, this,
            [this] { SaveLogClick(); });
    connect(findChild<QAction*>("MenuFileOpen"), &QAction::triggered, this,
            [this] { OpenLogClick(); });

    // Writes the one bool member of DataLogFilters chosen by the member pointer, then refreshes
    // which controls are enabled. While showingFilters_ is set, neither step happens, so filling
    // the boxes from the filters does not write back into them.
    auto toggled = [this](QCheckBox* box, bool DataLogFilters::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!showingFilters_) {
                logic_->Filters().*field = on;
                EnableFilterControls();
            }
        });
    };
    toggled(cbBeforeDate_, &DataLogFilters::before);
    toggled(cbAfterDate_, &DataLogFilters::after);
    toggled(cbLogEntryType_, &DataLogFilters::logEntry);
    toggled(cbSensors_, &DataLogFilters::sensors);
    toggled(cbLogToFile_, &DataLogFilters::logToFile);
    // A date is stored as soon as it changes. A time is stored only once editing finishes, on
    // Enter or on leaving the field.
    connect(datePickBefore_, &QDateEdit::dateChanged, this, [this] { StoreDateTime(true); });
    connect(datePickAfter_, &QDateEdit::dateChanged, this, [this] { StoreDateTime(false); });
    connect(ovcPicTimeBefore_, &QLineEdit::editingFinished, this, [this] { StoreDateTime(true); });
    connect(ovcPicTimeAfter_, &QLineEdit::editingFinished, this, [this] { StoreDateTime(false); });
    // Guarded like the check boxes; the text is stored through Latin1.
    connect(cbFilterType_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!showingFilters_) {
            logic_->Filters().type = Latin1(text);
        }
    });
    // "Select All" acts only when the user clicks it; entries set it quietly.
    connect(cbAllSDI12_, &QCheckBox::clicked, this, [this](bool on) {
        // The choice goes to the logic, and ShowFilters then redraws the controls from the logic's
        // state.
        logic_->SelectAllSdi12(on);
        ShowFilters();
    });
    connect(cbAllInternalSensors_, &QCheckBox::clicked, this, [this](bool on) {
        logic_->SelectAllInternal(on);
        ShowFilters();
    });
    // false marks the SDI-12 list and true the internal one. itemChanged comes for any change to
    // an item's data, so the current check state is passed, not a toggle.
    connect(rzCheckListSDI12_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        ListItemChanged(false, rzCheckListSDI12_->row(item), item->checkState() == Qt::Checked);
    });
    connect(rzCheckListInternSens_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        ListItemChanged(true, rzCheckListInternSens_->row(item), item->checkState() == Qt::Checked);
    });
}

} // namespace tavin
