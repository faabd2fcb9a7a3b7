// The setting pages in the main window: building them, the operations other
// parts call on them, the clearings, "Advanced Settings", the platform id,
// the station values of a template and the window's placement.

#include "app/AppTexts.h"
#include "app/BufferPages.h"
#include "app/TfrmXmtrCfg.h"
#include "app/WindowPlacement.h"
#include "editor/GeneralSetupRules.h"
#include "editor/qt/GeneralSetupPage.h"
#include "editor/qt/TxSetupPage.h"
#include "files/IniFile.h"
#include "link/qt/QtLink.h"
#include "protocol/CommandLine.h"
#include "protocol/Vocabulary.h"
#include "ui/MessageBoxes.h"

#include <QAction>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>

namespace tavin {

namespace {

// These are the caption and prompt of the plain input box used to pick a channel when there are no
// buffer pages.
constexpr char kSelectChannelCaption[] = "Select Channel";
constexpr char kSelectChannelPrompt[] = "ARGOS/SCD Channel";

// The opening size when nothing is remembered: every page's controls fit.
constexpr int kDefaultWidth = 1300;
constexpr int kDefaultHeight = 700;

// Moves a field into the layout of root's child named slotName. Nothing happens when that child is
// missing, has no layout, or already holds the field, so repeated calls are harmless. With first
// set, the field goes to the front only in a box layout; any other layout appends it.
void MoveInto(QWidget* field, const char* slotName, QWidget* root, bool first = false) {
    auto* slot = root->findChild<QWidget*>(slotName);
    if (!slot || !slot->layout() || field->parentWidget() == slot) {
        return;
    }
    // A moved field is shown at once unless it was hidden on purpose.
    const bool hidden = field->isHidden();
    if (auto* box = qobject_cast<QBoxLayout*>(slot->layout()); box && first) {
        box->insertWidget(0, field);
    } else {
        slot->layout()->addWidget(field);
    }
    // Reparenting through the layout can leave the field hidden, so the visibility it had before
    // the move is restored here.
    field->setVisible(!hidden);
}

} // namespace

// The general setup page is built before the Tx setup page, and pis_ is taken from it. Both pages
// are registered with pages_ as content.
void TfrmXmtrCfg::BuildSettingPages() {
    generalSetup_ = new GeneralSetupPage(Config(), pages_->Widget(MainPage::GeneralSetup));
    pages_->AddContent(MainPage::GeneralSetup, generalSetup_);
    pis_ = generalSetup_->PIS();
    connect(generalSetup_, &GeneralSetupPage::argosTicked, this,
            [this](bool on) { cbEnableARGOSSCDClick(on); });
    // A change of transmission type derives the Tx mode again with SetTAVINTXMode(0).
    connect(generalSetup_, &GeneralSetupPage::transmissionTypeChanged, this,
            [this] { SetTAVINTXMode(0); });

    TxSetupPageHost host;
    // These inputs are read fresh on every call. The template is locked only when configuring from
    // a template and the ini file does not allow modifying on download.
    host.Inputs = [this] {
        TxSetupInputs in;
        in.MonitorMode = Mode() == OperatingMode::Monitor;
        in.TemplateLocked =
            Mode() == OperatingMode::ConfigFromTemplate && !GlbIni().ModifyOnDownload;
        return in;
    };
    host.SetPageShown = [this](MainPage page, bool shown) {
        // Outside the modes no table page is offered.
        if (Mode() != OperatingMode::Idle || !shown) {
            // In Idle, requests to show a page are dropped, but requests to hide one still go
            // through.
            SetPageShown(page, shown);
        }
    };
    host.ShowInfoBox = [this](const std::string& text) { prompter_->ShowInfoBox(text); };
    // Channels are picked with the buffer pages' chooser once it exists; before that, with an
    // input box that starts at the current value.
    host.SelectArgosChannel = [this](const std::string& current) -> std::optional<std::string> {
        if (bufferPages_) {
            return bufferPages_->SelectArgosScdChannel(current, this);
        }
        return prompter_->InputBox(kSelectChannelCaption, kSelectChannelPrompt, current);
    };
    txSetup_ =
        new TxSetupPage(Config(), GlbIni(), std::move(host), pages_->Widget(MainPage::TxSetup));
    pages_->AddContent(MainPage::TxSetup, txSetup_);
    // The buffer grids show their slope and offset columns by data format.
    connect(txSetup_, &TxSetupPage::timedDataFormatChanged, this, [this] {
        if (bufferPages_) {
            bufferPages_->TimedDataFormatChanged();
        }
    });
    connect(txSetup_, &TxSetupPage::randomDataFormatChanged, this, [this] {
        if (bufferPages_) {
            bufferPages_->RandomDataFormatChanged();
        }
    });

    connect(ovcNesdisID_, &QLineEdit::textChanged, this,
            [this](const QString& text) { OvcNesdisIDChange(text); });
    QAction* advanced = actions_["MenuAdvancedSettings"];
    // toggled fires on both check and uncheck; the handler reads the checked state again through
    // AdvancedSettings.
    connect(advanced, &QAction::toggled, this, [this] { MenuAdvancedSettingsClick(); });
}

void TfrmXmtrCfg::RefreshGeneralSetup() {
    GeneralSetupInputs in;
    in.AdvancedSettings = AdvancedSettings();
    in.SlashFillEnabled = UtilityControl().SlashFillEnabled();
    in.TimeZoneEnabled = UtilityControl().TimeZoneEnabled();
    in.LoggerModeEnabled = UtilityControl().LoggerModeEnabled();
    generalSetup_->RefreshGeneralSetup(in);
}

void TfrmXmtrCfg::TabTxSetupEnter() {
    txSetup_->TabTxSetupEnter();
}

void TfrmXmtrCfg::LoadTimedTxFields() {
    txSetup_->LoadTimedTxFields();
}

bool TfrmXmtrCfg::Modified() const {
    // Only the timed and random Tx modified flags count here; other edits do not.
    return Config().TimedTx.Modified || Config().RandomTx.Modified;
}

// Ticking ARGOS hides the timed data format page. Unticking brings it back as the ini file says,
// but only outside Idle, so in Idle the page keeps its current visibility.
void TfrmXmtrCfg::cbEnableARGOSSCDClick(bool on) {
    if (on) {
        SetPageShown(MainPage::TimedDataFormat, false);
    } else if (Mode() != OperatingMode::Idle) {
        SetPageShown(MainPage::TimedDataFormat, GlbIni().TdfTabVisible);
    }
}

void TfrmXmtrCfg::ClearGeneralSetupParams() {
    // The order matters: the model is cleared first, the Tx mode is derived from the cleared
    // values, and then the page shows both.
    Config().ClearGeneralSettings(GlbIni());
    SetTAVINTXMode(0);
    RefreshGeneralSetup();
}

void TfrmXmtrCfg::ClearTimedTxParams() {
    // The page's box is unticked before the model is cleared.
    txSetup_->SetTimedChecked(false, true);
    Config().ClearTimed();
}

void TfrmXmtrCfg::ClearRandomTxParams() {
    txSetup_->SetRandomChecked(false, true);
    Config().ClearRandom();
}

void TfrmXmtrCfg::ClearStatusInformation() {
    workspace_->ClearStatusInformation();
}

bool TfrmXmtrCfg::AdvancedSettings() const {
    // find rather than operator[] keeps this lookup const. A missing action counts as unchecked.
    auto it = actions_.find("MenuAdvancedSettings");
    return it != actions_.end() && it->second->isChecked();
}

void TfrmXmtrCfg::MenuAdvancedSettingsClick() {
    // The advanced fields show what the transmitter holds once its answers
    // arrive; until then, what the model has.
    workspace_->SetAdvancedSettings(AdvancedSettings());
    RefreshGeneralSetup();
}

void TfrmXmtrCfg::OvcNesdisIDChange(const QString& text) {
    StorePlatformId(Config(), text.toLatin1().toStdString());
}

void TfrmXmtrCfg::MoveUniqueTemplateParamsToTemplate() {
    // Four station-specific fields move between their template slots and their home slots; only
    // the random channel goes to the front of its home box.
    MoveInto(txSetup_->TimedChannel(), "RzTimedChannelTemplate", this);
    MoveInto(txSetup_->TimedFirstTx(), "TimedFirstTxTemplate", this);
    MoveInto(txSetup_->RandomChannel(), "RzRandomChannelTemplate", this);
    MoveInto(generalSetup_->PIS(), "PISTemplate", this);
}

void TfrmXmtrCfg::MoveUniqueTemplateParamsHome() {
    MoveInto(txSetup_->TimedChannel(), "RzTimedChannelHome", this);
    MoveInto(txSetup_->TimedFirstTx(), "TimedFirstTxHome", this);
    MoveInto(txSetup_->RandomChannel(), "RzRandomChannelHome", this, true);
    MoveInto(generalSetup_->PIS(), "PISHome", this);
}

void TfrmXmtrCfg::RestorePlacement() {
    IniFile doc;
    doc.Load(iniPath_);
    const QScreen* screen = this->screen();
    // When the window has no screen yet, a 1366 by 768 area at the origin is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // The place is the frame's, the size the inside's: the title bar takes
    // some of the height.
    constexpr int kTitleBar = 32;
    // The title bar height is taken off the usable area: an available 1920 by 1040 becomes 1920 by
    // 1008.
    const WindowPlacement screenArea{area.left(), area.top(), area.width(),
                                     area.height() - kTitleBar, false};
    // With nothing saved, the window opens 20 pixels in from the left at the top of the area, at
    // the default size.
    WindowPlacement wanted{area.left() + 20, area.top(), kDefaultWidth, kDefaultHeight, false};
    const auto saved = ReadWindowPlacement(doc);
    if (saved) {
        wanted = *saved;
    }
    const WindowPlacement fit = FitOnScreen(wanted, screenArea, 640, 480);
    resize(fit.Width, fit.Height);
    move(fit.Left, fit.Top);
    // Maximizing is applied after the fitted geometry, so restoring the window down returns it to
    // that fitted place.
    if (saved && saved->Maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TfrmXmtrCfg::SavePlacement() {
    WindowPlacement placement{x(), y(), width(), height(), isMaximized()};
    // When the window is maximized, its normal geometry is stored with Maximized set, so the next
    // start gets a usable size under the maximized state.
    if (isMaximized() && normalGeometry().isValid()) {
        const QRect normal = normalGeometry();
        placement = {normal.left(), normal.top(), normal.width(), normal.height(), true};
    }
    IniFile doc;
    // If the ini file cannot be read, nothing is written, so the file is not replaced by one that
    // holds only the placement.
    if (doc.Load(iniPath_) == IniFile::LoadResult::Unreadable) {
        return;
    }
    WriteWindowPlacement(doc, placement);
    doc.Save(iniPath_);
}

} // namespace tavin
