/*
 * SendSafety tracks what the unit on the line is believed to hold. Retrieved stores a read
 * configuration together with the unit it came from. Sent lays a send's outcome over that
 * configuration, or replaces it when the unit differs. Held and HeldAsRead hand it back only while
 * SameUnit still matches, and the previews are built from it. Keep writes configuration text to a
 * StationHistory for the preferred folder, borrowing the held configuration's platform id when cfg
 * has none, and marks only the first failure this object sees.
 */
#include "app/SendSafety.h"

#include "app/ConfigUndo.h"
#include "files/ConfigFile.h"

#include <utility>

namespace tavin {

// DiffText gives the one-difference text, and trailing CR and LF are stripped from it. When the
// text begins with the difference's path, that path is swapped for a caption. A plain setting gets
// SettingCaption, and a table difference gets "Row N". For example, a table difference on row 3
// becomes "Row 3" followed by whatever came after the path.
std::string ChangeLine(const ConfigDifference& d) {
    std::string line = DiffText({d});
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    // rfind(path, 0) == 0 is a prefix test. Text that does not start with the path comes back only
    // trimmed.
    if (!d.path.empty() && line.rfind(d.path, 0) == 0) {
        const std::string name =
            d.table.empty() ? SettingCaption(d.path) : "Row " + std::to_string(d.row);
        line = name + line.substr(d.path.size());
    }
    return line;
}

namespace {

// A different port or a different count of link losses always means another unit. Serial numbers
// decide only when both sides have one.
bool SameUnit(const UnitOnLine& a, const UnitOnLine& b) {
    if (a.port != b.port || a.linkLosses != b.linkLosses) {
        return false;
    }
    // A serial number seen on both sides tells a unit swapped on the same port.
    return a.serialNumber.empty() || b.serialNumber.empty() || a.serialNumber == b.serialNumber;
}

} // namespace

void SendSafety::Retrieved(const XmtrConfig& cfg, const UnitOnLine& unit) {
    held_ = HeldConfig{cfg, unit};
}

void SendSafety::Sent(const XmtrConfig& cfg, const UnitOnLine& unit, const ParseContext& ctx) {
    // What the send left alone (an empty GOES id, advanced settings never
    // read or typed) the unit keeps as it held it.
    if (held_ && SameUnit(held_->unit, unit)) {
        // The merge runs on a copy of the context without its TxModeChanged hook, so the caller's
        // hook is not handed to UnitAfterSend.
        ParseContext quiet = ctx;
        quiet.TxModeChanged = nullptr;
        // read=false makes HeldAsRead return null from now on, while Held still returns the merged
        // configuration.
        held_ = HeldConfig{UnitAfterSend(held_->cfg, cfg, quiet), unit, false};
        return;
    }
    // When nothing is held, or the unit differs, the configuration sent is taken as the whole of
    // what the unit holds.
    held_ = HeldConfig{cfg, unit, false};
}

const XmtrConfig* SendSafety::Held(const UnitOnLine& unit) const {
    return held_ && SameUnit(held_->unit, unit) ? &held_->cfg : nullptr;
}

const XmtrConfig* SendSafety::HeldAsRead(const UnitOnLine& unit) const {
    return held_ && held_->read && SameUnit(held_->unit, unit) ? &held_->cfg : nullptr;
}

PreviewText SendSafety::Preview(const XmtrConfig& next, const XmtrConfig* start,
                                const UnitOnLine& unit, const ParseContext& ctx,
                                int maxLines) const {
    return SendPreview(Held(unit), next, start, ctx, maxLines);
}

PreviewText SendSafety::FactoryDefaultsPreview(const UnitOnLine& unit, const ParseContext& ctx,
                                               int maxLines) const {
    return tavin::FactoryDefaultsPreview(Held(unit), ctx, maxLines);
}

std::string PlatformIdOf(const XmtrConfig& cfg) {
    return PlatformIdOfMode(cfg);
}

std::string ConfigText(const XmtrConfig& cfg, const ParseContext& ctx) {
    // The mode is re-derived from cfg on a hook-less copy, so the text follows cfg rather than the
    // caller's current mode.
    ParseContext quiet = ctx;
    quiet.TxModeChanged = nullptr;
    quiet.RederiveTxMode(cfg);
    return JoinConfigLines(CreateConfigData(cfg, quiet));
}

StationHistory& SendSafety::HistoryAt(const std::string& root) {
    // One store per folder, so that its memory of this session's retrieves
    // lasts until the folder preference changes.
    if (!history_ || history_->Root() != root) {
        // A new folder replaces the store and drops the old one's memory. A writer set earlier is
        // passed on to the new store.
        history_ = std::make_unique<StationHistory>(root);
        if (writer_) {
            history_->SetWriter(writer_);
        }
    }
    return *history_;
}

void SendSafety::SetWriter(StationHistory::Writer writer) {
    writer_ = std::move(writer);
    if (history_) {
        history_->SetWriter(writer_);
    }
}

HistoryKeep SendSafety::Keep(HistoryKind kind, const XmtrConfig& cfg, const ParseContext& ctx,
                             const HistoryPrefs& prefs, const std::string& serialNumber) {
    HistoryKeep keep;
    if (!prefs.Keep) {
        return keep;
    }
    keep.attempted = true;
    std::string id = PlatformIdOf(cfg);
    // This fallback uses whatever is held, without checking that it came from the same unit.
    if (id.empty() && held_) {
        id = PlatformIdOf(held_->cfg);
    }
    keep.result =
        HistoryAt(HistoryFolder(prefs)).Record(id, serialNumber, kind, ConfigText(cfg, ctx));
    // failureReported_ is never cleared here, so only the first failed record of this object's
    // life sets firstFailure.
    if (!keep.result.Ok && !failureReported_) {
        failureReported_ = true;
        keep.firstFailure = true;
    }
    return keep;
}

} // namespace tavin
