// The sensor pages of the main window: the SDI-12, internal sensor,
// min/max/average and equation grids, the equation editor opened from the
// equation grid, and the internal sensor tests, which talk to the
// transmitter through the link and supervision.

#include "app/MainWindowHost.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/qt/EquationsPage.h"
#include "editor/qt/InternalSensorTestGroup.h"
#include "editor/qt/InternalSensorsPage.h"
#include "editor/qt/MinMaxAvgPage.h"
#include "editor/qt/SDI12Page.h"
#include "equations/EquationText.h"
#include "equations/TFrmEquationEdit.h"
#include "link/qt/QtLink.h"
#include "support/qt/Latin1.h"

#include <QPointer>
#include <QTimer>

namespace tavin {

namespace {

// A modal dialog's fallback: it closes itself after this long if nothing
// else ends it first (no box is left waiting forever on an unattended run).
constexpr int kEditorFallbackMs = 30 * 60 * 1000;

} // namespace

void TfrmXmtrCfg::BuildSensorPages() {
    sdi12Page_ =
        new SDI12Page(Config(), UtilityControl(), GlbIni(), pages_->Widget(MainPage::SDI12));
    internalSensorsPage_ = new InternalSensorsPage(Config(), UtilityControl(),
                                                   pages_->Widget(MainPage::InternalSensors));
    minMaxAvgPage_ = new MinMaxAvgPage(Config(), UtilityControl(), GlbIni(),
                                       pages_->Widget(MainPage::MinMaxAvg));
    equationsPage_ = new EquationsPage(Config(), pages_->Widget(MainPage::Equations));
    sdi12Page_->SetPrompter(prompter_);
    internalSensorsPage_->SetPrompter(prompter_);
    minMaxAvgPage_->SetPrompter(prompter_);
    equationsPage_->SetPrompter(prompter_);

    // The tables name each other: sensor labels in the min/max/average
    // list, equations in the internal sensor types.
    connect(sdi12Page_, &SDI12Page::TableEdited, minMaxAvgPage_, &MinMaxAvgPage::Refresh);
    connect(internalSensorsPage_, &InternalSensorsPage::TableEdited, minMaxAvgPage_,
            &MinMaxAvgPage::Refresh);
    connect(equationsPage_, &EquationsPage::TableEdited, internalSensorsPage_,
            &InternalSensorsPage::Refresh);
    // The editor opens after the click that asked for it has finished, not
    // inside the cell editor that is closing.
    connect(
        equationsPage_, &EquationsPage::EditorRequested, this,
        [this](int row) { GridEquationsButtonClick(row); }, Qt::QueuedConnection);

    InternalSensorTestGroup& tests = internalSensorsPage_->Tests();
    connect(&tests, &InternalSensorTestGroup::TestsEnabledChanged, this,
            [this](bool on) { cbEnableInternalSensorTestsClick(on); });
    connect(&tests, &InternalSensorTestGroup::TestsShownChanged, this, [this](bool on) {
        if (!on) {
            workspace_->Context().InternalSensorTestOn = false;
        }
    });
    connect(&tests, &InternalSensorTestGroup::TestCommand, this,
            [this](const QString& command) { QueueInternalSensorTest(Latin1(command)); });
    workspace_->Context().AppendTestOutput = [this](std::string_view line) {
        AppendInternalSensorTest(std::string(line));
    };
}

void TfrmXmtrCfg::RefreshSensorViews() {
    if (!sdi12Page_) {
        return;
    }
    sdi12Page_->Refresh();
    internalSensorsPage_->Refresh();
    minMaxAvgPage_->Refresh();
    equationsPage_->Refresh();
}

void TfrmXmtrCfg::GridEquationsButtonClick(int row) {
    const std::string start = equationsPage_->EditorStartText(row);
    QPointer<TFrmEquationEdit> editor = new TFrmEquationEdit(
        UtilityControl().EquationMathFunctions(), UtilityControl().EquationLabels(), this);
    if (UtilityControl().EquationLabels()) {
        editor->SetSensorLists(LabelledSensorReferences(Config(), true),
                               LabelledSensorReferences(Config(), false));
    }
    editor->SetEquation(start);
    QTimer::singleShot(kEditorFallbackMs, editor, [editor] {
        if (editor) {
            editor->reject();
        }
    });
    const bool ok = editor->exec() == QDialog::Accepted;
    if (!editor) {
        return; // the window went away while the editor was open
    }
    const std::string text = editor->Equation();
    delete editor;
    equationsPage_->EditorClosed(row, ok, text, start);
}

void TfrmXmtrCfg::cbEnableInternalSensorTestsClick(bool on) {
    workspace_->SetInternalSensorTest(on);
}

void TfrmXmtrCfg::QueueInternalSensorTest(const std::string& command) {
    workspace_->QueueInternalSensorTest(command);
}

void TfrmXmtrCfg::AppendInternalSensorTest(const std::string& line) {
    if (internalSensorsPage_) {
        internalSensorsPage_->Tests().AppendLine(
            QString::fromLatin1(line.data(), int(line.size())));
    }
}

void TfrmXmtrCfg::UncheckInternalSensorTest() {
    if (internalSensorsPage_) {
        internalSensorsPage_->Tests().UncheckQuietly();
    }
}

void TfrmXmtrCfg::UntickInternalSensorTest() {
    if (internalSensorsPage_) {
        internalSensorsPage_->Tests().Untick();
    }
}

bool TfrmXmtrCfg::InternalSensorTestTicked() const {
    return internalSensorsPage_ && internalSensorsPage_->Tests().TestsEnabled();
}

void MainWindowHost::AppendInternalSensorTest(const std::string& line) {
    w_->AppendInternalSensorTest(line);
}

} // namespace tavin
