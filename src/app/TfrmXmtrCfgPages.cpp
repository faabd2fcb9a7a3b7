// The main window's side of its pages: what happens when the user turns to
// another page, and turning to a page, a grid row or a control.

#include "app/BufferPages.h"
#include "app/MainWindowHost.h"
#include "app/PageButtons.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/GeneralSetupRules.h"
#include "editor/qt/GridView.h"
#include "editor/qt/TxSetupPage.h"
#include "support/qt/Latin1.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace tavin {

void TfrmXmtrCfg::SetPageEnabled(MainPage page, bool enabled) {
    // The buffer pages show or hide their Insert, Clean Up and check with
    // their page.
    if (bufferPages_) {
        bufferPages_->PageEnabled(page, enabled);
    }
    pages_->SetEnabled(page, enabled);
}

bool TfrmXmtrCfg::EditingMode() const {
    return Workspace::Edits(Mode());
}

void TfrmXmtrCfg::MainPageControlChange() {
    QWidget* current = mainPageControl_->currentWidget();
    if (!current || !workspace_) {
        return;
    }
    const std::optional<MainPage> page = pages_->Of(current);
    if (!page) {
        return;
    }
    // A running SDI-12 query or sensor test ends with the page: the alive
    // poll takes the link back.
    if (workspace_->SDI12QueryPolling()) {
        host_->ClearSDI12QueryFlag();
        ConfigureAutoPoll();
    }
    if (InternalSensorTestTicked()) {
        UntickInternalSensorTest();
        ConfigureAutoPoll();
    }

    if (*page == MainPage::ConfigOptions) {
        MoveUniqueTemplateParamsToTemplate();
        // The station values there are usable only for a transmission that
        // is on; on their own page always.
        txSetup_->EnableChannels(Config().TimedEnabled, Config().RandomEnabled);
        txSetup_->EnableFirstTx(Config().TimedEnabled);
    } else {
        MoveUniqueTemplateParamsHome();
        txSetup_->EnableChannels(true, true);
        txSetup_->EnableFirstTx(true);
    }

    PageChangeInputs in;
    in.EditingMode = EditingMode();
    if (QLabel* info = pages_->InfoLine(*page)) {
        info->setText(Latin1(PageInfoLine(PageName(*page), Config(), in)));
    }
    if (*page == MainPage::GeneralSetup) {
        RefreshGeneralSetup();
    } else if (*page == MainPage::TxSetup) {
        TabTxSetupEnter();
    } else if (*page == MainPage::ARGOSDataPack && in.EditingMode) {
        const bool usable = ArgosDataPackUsable(Config(), in);
        for (QWidget* child : current->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->setEnabled(usable);
        }
    }
    // The grids of the page show the model again, then the page's own refresh.
    for (GridView* grid : current->findChildren<GridView*>()) {
        grid->RefreshGrid();
    }
    pages_->RefreshCurrent();
}

void TfrmXmtrCfg::GoTo(const FocusTarget& target) {
    if (target.ShowAdvancedSettings) {
        if (QAction* advanced = actions_["MenuAdvancedSettings"]) {
            advanced->setChecked(true);
        }
    }
    if (const std::optional<MainPage> page = PageFromName(target.Page)) {
        if (QWidget* widget = pages_->Widget(*page)) {
            SetPageShown(*page, true);
            const bool already = mainPageControl_->currentWidget() == widget;
            mainPageControl_->setCurrentWidget(widget);
            // Turning to a page runs the change handler; staying on it does
            // only when asked.
            if (already && target.PageChange) {
                MainPageControlChange();
            }
        }
    }
    if (!target.Grid.empty() && target.Row >= 1) {
        if (auto* grid = findChild<QAbstractItemView*>(QString::fromStdString(target.Grid))) {
            if (auto* model = grid->model(); model && target.Row <= model->rowCount()) {
                grid->setCurrentIndex(model->index(target.Row - 1, 0));
            }
        }
    }
    if (!target.Focus.empty()) {
        if (auto* control = findChild<QWidget*>(QString::fromStdString(target.Focus))) {
            control->setFocus();
        }
    }
}

} // namespace tavin
