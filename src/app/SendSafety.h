#pragma once
// What the window keeps around a send so that the technician can see what a
// send will change and find what a unit held before: the configuration of
// the last retrieve from the unit on the line (and, after a send, what it
// was told), the send preview built from it, and the station history kept
// at every retrieve and successful send. Plain C++: the window only feeds it
// the events and shows what it returns.

#include "app/SendPreview.h"
#include "files/ConfigDiff.h"
#include "files/Preferences.h"
#include "files/StationHistory.h"
#include "protocol/ParseContext.h"
#include "protocol/XmtrConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavin {

// One change as the window names it: the setting's caption ("Timed
// Channel: 95 -> 120") or the grid row ("Row 3 changed: Label ...").
std::string ChangeLine(const ConfigDifference& d);

// The unit on the line: the port it answers on, its serial number when the
// status has shown one, and how many times the link has been lost so far (a
// unit that stopped answering may have been swapped for another).
struct UnitOnLine {
    int port = 0;
    std::string serialNumber;
    int linkLosses = 0;
};

// How keeping a version in the history went.
struct HistoryKeep {
    bool attempted = false; // false when the preferences keep no history
    HistoryResult result;
    // A failure to tell the user in a box: only the first one of a run, the
    // later ones go to the status line alone.
    bool firstFailure = false;
};

class SendSafety {
public:
    // A retrieve from this unit ended with the whole configuration read.
    void Retrieved(const XmtrConfig& cfg, const UnitOnLine& unit);
    // A send of cfg to this unit ended without a refusal: the unit now holds
    // what it held with what the send carried laid over it (Held).
    void Sent(const XmtrConfig& cfg, const UnitOnLine& unit, const ParseContext& ctx);
    // What the unit holds is no longer known (factory defaults, a restore).
    void Forget() { held_.reset(); }

    // What this unit holds as far as this session knows; null when no
    // retrieve from it has been seen (another port or serial number is
    // another unit).
    const XmtrConfig* Held(const UnitOnLine& unit) const;
    // The same, only while it is what a read of the unit gave (no send has
    // been laid over it since): what a send of only the changes needs.
    const XmtrConfig* HeldAsRead(const UnitOnLine& unit) const;

    // What the send's confirmation adds for a send of `next`: the user's
    // own edits (those since `start`, the configuration as last loaded or
    // retrieved; null when not known) first.
    PreviewText Preview(const XmtrConfig& next, const XmtrConfig* start, const UnitOnLine& unit,
                        const ParseContext& ctx, int maxLines = 25) const;
    // What the factory defaults' confirmation adds: what this unit will lose.
    PreviewText FactoryDefaultsPreview(const UnitOnLine& unit, const ParseContext& ctx,
                                       int maxLines = 25) const;

    // Keeps cfg in the station history under these preferences. The platform
    // id is cfg's own; a send without one keeps the unit's (the last one
    // read from it). Never throws; a failure is returned.
    HistoryKeep Keep(HistoryKind kind, const XmtrConfig& cfg, const ParseContext& ctx,
                     const HistoryPrefs& prefs, const std::string& serialNumber);

    // For tests: where the history's bytes go.
    void SetWriter(StationHistory::Writer writer);

private:
    struct HeldConfig {
        XmtrConfig cfg;
        UnitOnLine unit;
        bool read = true; // false once a send's outcome is laid over it
    };
    StationHistory& HistoryAt(const std::string& root);

    std::optional<HeldConfig> held_;
    std::unique_ptr<StationHistory> history_;
    StationHistory::Writer writer_;
    bool failureReported_ = false;
};

// The id a configuration carries for its transmission mode.
std::string PlatformIdOf(const XmtrConfig& cfg);

// The configuration file text of cfg, as a saved configuration file holds it.
std::string ConfigText(const XmtrConfig& cfg, const ParseContext& ctx);

} // namespace tavin
