// The main window's side of the service windows: the menu items, which the
// ServiceMenu opens, and the SDI-12 sensor query of the first page.

#include "app/MainWindowHost.h"
#include "app/ServiceMainWindowHost.h"
#include "app/ServiceMenu.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/SDI12Query.h"
#include "editor/qt/GridView.h"
#include "editor/qt/SDI12Page.h"
#include "link/qt/QtLink.h"
#include "protocol/CommandLine.h"
#include "protocol/Vocabulary.h"
#include "service/ServiceWidgets.h"
#include "service/TfrmXmtrCfgErrors.h"
#include "ui/MessageBoxes.h"
#include "ui/WidgetHelpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace tavin {

// Builds the service side in a set order: the host and the ServiceMenu that uses it come first,
// then the visit-record observers, the menu items, the SDI-12 terminal item, and last the SDI-12
// query group of the first page.
void TfrmXmtrCfg::BuildServiceControls() {
    serviceHost_ = std::make_shared<ServiceMainWindowHost>(*this);
    serviceMenu_ =
        std::make_unique<ServiceMenu>(*link_, UtilityControl(), *prompter_, *serviceHost_, this);
    // Each reply line of the transmission test window goes to the visit record together with the
    // command it answers.
    serviceMenu_->SetTxTestObserver([this](const std::string& command, const std::string& line) {
        host_->Visit().TxTestReply(command, line); // visit record
    });
    // The status window's lines reach the record one at a time, without their command; the second
    // callback reports the window closing.
    serviceMenu_->SetStatusObserver(
        [this](const std::string&, const std::string& line) {
            host_->Visit().StatusWindowLine(line); // visit record
        },
        [this] { host_->Visit().StatusWindowClosed(); });

    // A name with no action in actions_ is skipped without error, so a missing menu item leaves
    // only that item unwired.
    auto menuItem = [this](const char* name, auto&& action) {
        if (QAction* item = actions_[name]) {
            connect(item, &QAction::triggered, this, action);
        }
    };
    menuItem("MenuTAVINControl", [this] { MenuTAVINControlClick(); });
    menuItem("MenuTAVINStatus", [this] { MenuTAVINStatusClick(); });
    menuItem("MenuTAVINTxTest", [this] { MenuTAVINTxTestClick(); });
    menuItem("MenuTAVINCal", [this] { MenuTAVINCalClick(); });
    // The SDI-12 terminal sits under the direct control window.
    if (QMenu* advanced = actions_["MenuAdvanced"]->menu()) {
        // The action is parented to the Advanced menu, which then owns it. It is stored in
        // actions_ under its object name so lookups by name find it, and it is placed just before
        // the Status item.
        auto* terminal = new QAction("SDI-12 Terminal", advanced);
        terminal->setObjectName("MenuSDI12Terminal");
        actions_["MenuSDI12Terminal"] = terminal;
        advanced->insertAction(actions_["MenuTAVINStatus"], terminal);
        connect(terminal, &QAction::triggered, this, [this] { MenuSDI12TerminalClick(); });
    }

    // With no query group, or a group whose layout is not a box layout, nothing below is built or
    // connected, including the query and next-sample buttons.
    QGroupBox* query = gbSDI12Query_;
    auto* row = query ? qobject_cast<QBoxLayout*>(query->layout()) : nullptr;
    if (!row) {
        return;
    }
    auto* clear = NamedButton(query, "BtnClearSDI12Query", "Clear");
    auto* view = NamedButton(query, "BtnViewSDI12Data", "View SDI12 Data");
    // The view button is created hidden, and nothing here shows it.
    view->setVisible(false);
    memoSDI12Query_ = new ServiceMemoEdit(query, "MemoSDI12Query");
    // The memo is capped at 90 pixels high and given stretch 1, so it takes the row's spare width
    // beside the two buttons.
    memoSDI12Query_->setMaximumHeight(90);
    row->addWidget(clear);
    row->addWidget(view);
    row->addWidget(memoSDI12Query_, 1);
    connect(clear, &QPushButton::clicked, memoSDI12Query_, &QPlainTextEdit::clear);
    connect(view, &QPushButton::clicked, this, [this] { BtnViewSDI12DataClick(); });
    connect(btnSDI12Query_, &QPushButton::clicked, this, [this] { BtnSDI12QueryClick(); });
    btnSDI12NextSample_->setToolTip("Next Time an SDI-12 sensor sample will be taken");
    connect(btnSDI12NextSample_, &QPushButton::clicked, this,
            [this] { BtnSDI12NextSampleClick(); });
}

// --- The service windows ----------------------------------------------------------

void TfrmXmtrCfg::MenuTAVINStatusClick() {
    serviceMenu_->Status();
}

void TfrmXmtrCfg::MenuTAVINControlClick() {
    serviceMenu_->Control();
}

void TfrmXmtrCfg::MenuSDI12TerminalClick() {
    serviceMenu_->SDI12Terminal();
}

void TfrmXmtrCfg::MenuTAVINTxTestClick() {
    serviceMenu_->TxTest();
}

void TfrmXmtrCfg::MenuTAVINCalClick() {
    serviceMenu_->Calibration();
}

// --- The SDI-12 sensor query --------------------------------------------------------

void TfrmXmtrCfg::SetCurrentSDI12Row(int row) {
    // The row is 1-based and the model is 0-based: row 3 selects model row 2, in the current
    // column or in column 0 when no cell is current. A row outside the grid leaves the cursor
    // alone, but the stored row still changes.
    currentSDI12Row_ = row;
    // With the grid there, its cursor is what a query asks.
    if (sdi12Page_) {
        QAbstractItemView* grid = &sdi12Page_->Grid();
        const QModelIndex current = grid->currentIndex();
        const QModelIndex where =
            grid->model()->index(row - 1, current.isValid() ? current.column() : 0);
        if (where.isValid()) {
            grid->setCurrentIndex(where);
        }
    }
}

// The grid's current cell wins and is converted back to 1-based, so model row 2 gives 3. The
// stored row is used only when there is no grid or no current cell.
int TfrmXmtrCfg::CurrentSDI12Row() const {
    // The SDI-12 grid, once it is there, says which row is current.
    if (sdi12Page_) {
        const QModelIndex current = sdi12Page_->Grid().currentIndex();
        if (current.isValid()) {
            return current.row() + 1;
        }
    }
    return currentSDI12Row_;
}

void TfrmXmtrCfg::AppendSDI12Query(const std::string& line) {
    if (memoSDI12Query_) {
        memoSDI12Query_->AppendLine(line);
    }
}

void TfrmXmtrCfg::BtnSDI12QueryClick() {
    // The plan decides everything: Nothing returns silently, NoAddress only prompts, and only
    // Query sends.
    const SDI12QueryPlan plan = PlanSDI12Query(Config(), CurrentSDI12Row());
    switch (plan.outcome) {
    case SDI12QueryPlan::Outcome::Nothing:
        return;
    case SDI12QueryPlan::Outcome::NoAddress:
        prompter_->ShowInfoBox(texts::kEnterSdiAddress);
        return;
    case SDI12QueryPlan::Outcome::Query:
        break;
    }
    // The command is written into the memo before it is sent, so the memo shows what was asked.
    AppendSDI12Query(plan.command);
    workspace_->QuerySDI12Sensor(plan.command);
}

void TfrmXmtrCfg::BtnSDI12NextSampleClick() {
    // The next-sample button sends the bulk command built from mn::SM and, unlike a row query,
    // writes nothing to the memo.
    workspace_->QuerySDI12Sensor(BulkQueryCmd(mn::SM));
}

void TfrmXmtrCfg::BtnViewSDI12DataClick() {
    // The listing is a modal stack object, so it is destroyed when exec returns.
    TfrmXmtrCfgErrors list(this);
    list.AddLines(SDI12TableListing(Config()));
    list.exec();
}

} // namespace tavin
