/*
 * Gives each page and checked control its object name once, as a constant whose text is its own
 * identifier without the leading k. kAllNames lists all 27 constants in the order they are
 * declared, nine pages followed by eighteen controls, so that one loop can reach every named
 * widget.
 */
#pragma once
// Object names of the main window's pages and of the controls the local check
// points at. The check reports by name; the window finds the widget by it.

namespace tavin::names {

// PageInfoLine in GeneralSetupRules.cpp compares against these page names spelled out as literals,
// so renaming a page here means changing those strings too.
inline constexpr char kTabConfigOptions[] = "TabConfigOptions";
inline constexpr char kTabGeneralTxConfiguration[] = "TabGeneralTxConfiguration";
inline constexpr char kTabTxSetup[] = "TabTxSetup";
inline constexpr char kTabSDI12[] = "TabSDI12";
inline constexpr char kTabInternalSensors[] = "TabInternalSensors";
inline constexpr char kTabMinMaxAvg[] = "TabMinMaxAvg";
inline constexpr char kTabTimedDataFormat[] = "TabTimedDataFormat";
inline constexpr char kTabRandomDataFormat[] = "TabRandomDataFormat";
inline constexpr char kTabRandomTrigger[] = "TabRandomTrigger";

// Each name is an inline constexpr char array, so every file that includes this header shares one
// definition, and the name passes wherever a const char* is expected.
inline constexpr char kOvcNesdisID[] = "OvcNesdisID";
inline constexpr char kPB1[] = "PB1";
inline constexpr char kPB2[] = "PB2";
inline constexpr char kRzGPSTimeSync[] = "RzGPSTimeSync";
inline constexpr char kRzGPSTCXOCal[] = "RzGPSTCXOCal";
inline constexpr char kRzGPSOCXOCal[] = "RzGPSOCXOCal";
inline constexpr char kRzGPSSyncCalTimeout[] = "RzGPSSyncCalTimeout";
inline constexpr char kEdtInvalidReplace[] = "EdtInvalidReplace";
inline constexpr char kRzSpinTxPwr100[] = "RzSpinTxPwr100";
inline constexpr char kRzSpinTxPwr300[] = "RzSpinTxPwr300";
inline constexpr char kRzSpinTxPwr1200[] = "RzSpinTxPwr1200";
inline constexpr char kTimedTxInterval[] = "TimedTxInterval";
inline constexpr char kGridSDI12[] = "GridSDI12";
inline constexpr char kGridInternSens[] = "GridInternSens";
inline constexpr char kGridMinMaxAvg[] = "GridMinMaxAvg";
inline constexpr char kGridTimedDataFormat[] = "GridTimedDataFormat";
inline constexpr char kGridRandomDataFormat[] = "GridRandomDataFormat";
// A name added above must also be added to kAllNames by hand; nothing in this header checks that
// the list is complete.
inline constexpr char kGridRandomTriggers[] = "GridRandomTriggers";

// Every name above: the window has a widget of each.
inline constexpr const char* kAllNames[] = {
    kTabConfigOptions,
    kTabGeneralTxConfiguration,
    kTabTxSetup,
    kTabSDI12,
    kTabInternalSensors,
    kTabMinMaxAvg,
    kTabTimedDataFormat,
    kTabRandomDataFormat,
    kTabRandomTrigger,
    kOvcNesdisID,
    kPB1,
    kPB2,
    kRzGPSTimeSync,
    kRzGPSTCXOCal,
    kRzGPSOCXOCal,
    kRzGPSSyncCalTimeout,
    kEdtInvalidReplace,
    kRzSpinTxPwr100,
    kRzSpinTxPwr300,
    kRzSpinTxPwr1200,
    kTimedTxInterval,
    kGridSDI12,
    kGridInternSens,
    kGridMinMaxAvg,
    kGridTimedDataFormat,
    kGridRandomDataFormat,
    kGridRandomTriggers,
};

} // namespace tavin::names
