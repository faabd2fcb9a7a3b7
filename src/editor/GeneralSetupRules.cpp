/*
 * Derives the General Setup page's shown and enabled flags from the ARGOS setting and the feature
 * inputs, sends the platform id to the id of the current mode, and picks each page's information
 * line from its object name.
 */
#include "editor/GeneralSetupRules.h"

#include "editor/SetupPageTexts.h"

namespace tavin {

GeneralSetupView GeneralSetupViewFor(const XmtrConfig& cfg, const GeneralSetupInputs& in) {
    GeneralSetupView v;
    v.ArgosTicked = cfg.RandomTx.ArgosEnabled;
    v.ChoiceEnabled = v.ArgosTicked;
    if (v.ArgosTicked) {
        // ScdChoice stays -1 while ARGOS is off, so neither choice is selected.
        v.ScdChoice = cfg.RandomTx.ScdEnabled ? kChoiceScd : kChoiceArgos;
    }
    // The GOES power fields and the ARGOS power field are never shown together.
    v.GoesPowersShown = !v.ArgosTicked;
    v.ArgosPowerShown = v.ArgosTicked;
    v.SlashShown = in.SlashFillEnabled;
    v.TimeZoneShown = in.TimeZoneEnabled;
    v.LoggerEnabled = in.LoggerModeEnabled;
    v.AdvancedShown = in.AdvancedSettings;
    v.AllGpsFieldsShown = in.AdvancedSettings;
    return v;
}

void StorePlatformId(XmtrConfig& cfg, const std::string& text) {
    PlatformIdOfMode(cfg) = text;
}

bool SensorsInUse(const XmtrConfig& cfg) {
    return (cfg.TimedEnabled && cfg.TimedTx.DataSource == 1) ||
           (cfg.RandomEnabled && cfg.RandomTx.DataSource == 1);
}

std::string PageInfoLine(const std::string& page, const XmtrConfig& cfg,
                         const PageChangeInputs& in) {
    if (!in.EditingMode) {
        return {};
    }
    // Outside an editing mode every page gets an empty line. These literals must match the kTab
    // names in EditorNames.h.
    if (page == "TabSDI12" || page == "TabInternalSensors") {
        return SensorsInUse(cfg) ? std::string() : texts::kSensorsNotEnabled;
    }
    if (page == "TabTimedDataFormat") {
        return cfg.TimedEnabled ? std::string() : texts::kTimedDisabledInfo;
    }
    if (page == "TabRandomDataFormat") {
        return cfg.RandomEnabled ? std::string() : texts::kRandomDisabledInfo;
    }
    if (page == "TabRandomTrigger") {
        // The trigger page needs the random buffer itself to use sensors; timed sensors alone do
        // not count.
        const bool randomSensors = cfg.RandomEnabled && cfg.RandomTx.DataSource == 1;
        return randomSensors ? std::string() : texts::kSensorsNotEnabled;
    }
    return {};
}

bool ArgosDataPackUsable(const XmtrConfig& cfg, const PageChangeInputs& in) {
    // Outside an editing mode the data pack page is always usable.
    return !(in.EditingMode && cfg.RandomTx.DataSource == 1);
}

} // namespace tavin
