/*
 * Holds the checked and enabled state of each preferences tick box, derived from a working copy of
 * the settings and a firmware version. Load fills every box from the copy, then the version rules
 * enable or untick the boxes gated by firmware level. Two follow rules chain Protect to AutoSave
 * and the logging-triggers box to the extended box. Because these rules read box states, each must
 * run after the box it follows has been set. Click updates one box and its dependents, and
 * Accepted copies the boxes back into a fresh copy of the settings.
 */
#include "files/PrefsDialogModel.h"

#include "protocol/UtilityControl.h"

namespace tavin {
namespace {

// Firmware levels at which the boxes of the dialog apply.
constexpr int kTriggersCode = 115;
// Load stores code / 100 as the version (130 becomes 1.3), and VersionCode converts it back before
// these comparisons.
constexpr int kExtendedCode = 130;
constexpr int kLabelsCode = 152;

} // namespace

// Indexed by the enum's value, so the order must match the PrefsBox declaration entry for entry:
// index 2 is DownloadSave and index 18 is ARGOS_SCD.
bool TGlbIni::*PrefsBoxSetting(PrefsBox box) {
    using G = TGlbIni;
    static constexpr bool G::*kSettings[kPrefsBoxCount] = {
        &G::WorkOffline,      &G::ShowStartUpScreen,  &G::DownloadSave,      &G::Protect,
        &G::ShowFeedback,     &G::SaveLogAsHex,       &G::SaveLogToFile,     &G::PasswordPrompt,
        &G::ShowEnableLogger, &G::SoundOnError,       &G::ModifyOnDownload,  &G::LabelsInEquations,
        &G::VectorAverage,    &G::DefaultExtended,    &G::DefaultLogTrigger, &G::AllowIntervalDays,
        &G::TdfTabVisible,    &G::RdfTabVisible,      &G::ARGOS_SCD,         &G::SDI12AllowChars,
        &G::SDI12Visible,     &G::InternalTabVisible, &G::CalOptionVisible,
    };
    return kSettings[static_cast<int>(box)];
}

PrefsDialogModel::PrefsDialogModel(const TGlbIni& settings, int versionCode)
    : initialCode_(versionCode < 0 ? 0 : versionCode), work_(settings) {
    Load();
}

void PrefsDialogModel::Load() {
    for (int i = 0; i < kPrefsBoxCount; ++i) {
        const auto box = static_cast<PrefsBox>(i);
        // Every box first shows its stored value and is enabled; the version rules then override
        // only the gated ones.
        Set(box, Setting(box), true);
    }
    version_ = initialCode_ / 100.0;
    // The version rules come after the boxes are loaded because they read box states, and
    // FollowArgosScd comes last because it reads the ArgosScd box.
    ApplyVersionRules();
    FollowArgosScd();
}

int PrefsDialogModel::VersionCode() const {
    return VersionCodeFromDouble(version_);
}

void PrefsDialogModel::SetVersion(double version) {
    version_ = version;
    ApplyVersionRules();
}

void PrefsDialogModel::Set(PrefsBox box, bool checked, bool enabled) {
    At(box) = {checked, enabled};
}

// For code 120: triggers holds while extended and labels do not, so ShowEnableLogger is enabled
// with its stored value, the password, extended and label boxes are unticked and disabled, and
// Protect is disabled.
void PrefsDialogModel::ApplyVersionRules() {
    const int code = VersionCode();
    const bool triggers = code >= kTriggersCode;
    const bool extended = code >= kExtendedCode;
    const bool labels = code >= kLabelsCode;
    // "Prompt for Password" always starts unticked: a send asks for the
    // password only when the user asks for it this time.
    Set(PrefsBox::PasswordPrompt, false, extended);
    // The ticked state comes from the working copy rather than the box, so raising the version
    // again brings back the stored value.
    Set(PrefsBox::ShowEnableLogger, triggers && Setting(PrefsBox::ShowEnableLogger), triggers);
    Set(PrefsBox::DefaultExtended, false, extended);
    for (PrefsBox box : {PrefsBox::LabelsInEquations, PrefsBox::VectorAverage}) {
        Set(box, labels && Setting(box), labels);
    }
    // Both follow rules come after DefaultExtended has been reset, because FollowDefaultExtended
    // reads its checked state.
    FollowAutoSave();
    FollowDefaultExtended();
}

void PrefsDialogModel::FollowAutoSave() {
    // Protecting a download needs the save that follows it, and firmware
    // that knows the protect command.
    const bool enabled = Box(PrefsBox::DownloadSave).checked && VersionCode() >= kExtendedCode;
    Set(PrefsBox::Protect, enabled && Setting(PrefsBox::Protect), enabled);
}

void PrefsDialogModel::FollowDefaultExtended() {
    const bool enabled = !Box(PrefsBox::DefaultExtended).checked && VersionCode() >= kTriggersCode;
    Set(PrefsBox::DefaultLogTrigger, enabled && Setting(PrefsBox::DefaultLogTrigger), enabled);
}

void PrefsDialogModel::FollowArgosScd() {
    const bool on = Box(PrefsBox::ArgosScd).checked;
    choiceEnabled_ = on;
    // None while the box is off; otherwise the stored SCD flag picks Scd or Argos.
    choice_ = !on ? ScdChoice::None : work_.SCD ? ScdChoice::Scd : ScdChoice::Argos;
}

void PrefsDialogModel::Click(PrefsBox box, bool checked) {
    // Clicks on a disabled box change nothing, including its dependents.
    if (!Box(box).enabled) {
        return;
    }
    At(box).checked = checked;
    switch (box) {
    case PrefsBox::DownloadSave:
        FollowAutoSave();
        break;
    case PrefsBox::DefaultExtended:
        FollowDefaultExtended();
        break;
    // These three are stored as soon as they are clicked.
    case PrefsBox::Protect:
    case PrefsBox::DefaultLogTrigger:
        // Storing at once lets the follow rules, which read the working copy, restore these boxes
        // after they are disabled and enabled again.
        work_.*PrefsBoxSetting(box) = checked;
        break;
    case PrefsBox::ArgosScd:
        work_.ARGOS_SCD = checked;
        FollowArgosScd();
        break;
    default:
        break;
    }
}

void PrefsDialogModel::Choose(bool scd) {
    if (!choiceEnabled_) {
        return;
    }
    work_.SCD = scd;
    choice_ = scd ? ScdChoice::Scd : ScdChoice::Argos;
}

void PrefsDialogModel::SetDefault() {
    work_.TAVINVersion = version_;
}

TGlbIni PrefsDialogModel::Accepted() const {
    TGlbIni out = work_;
    for (int i = 0; i < kPrefsBoxCount; ++i) {
        const auto box = static_cast<PrefsBox>(i);
        // These two are skipped because Click already stored them, so a disabled, unticked
        // log-trigger box does not clear its stored value; Protect is written over after the loop.
        if (box != PrefsBox::DefaultLogTrigger && box != PrefsBox::ArgosScd) {
            out.*PrefsBoxSetting(box) = Box(box).checked;
        }
    }
    out.Protect = Box(PrefsBox::DownloadSave).checked && Box(PrefsBox::Protect).checked;
    return out;
}

void PrefsDialogModel::SetHistoryFolder(const std::string& folder) {
    // Spaces and tabs are trimmed at both ends; a folder of only blanks becomes empty, which
    // HistoryFolder maps to the default folder.
    const std::size_t first = folder.find_first_not_of(" \t");
    const std::size_t last = folder.find_last_not_of(" \t");
    history_.Folder =
        first == std::string::npos ? std::string() : folder.substr(first, last - first + 1);
}

} // namespace tavin
