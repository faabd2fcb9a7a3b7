#include "app/SendSafety.h"

#include "app/ConfigUndo.h"
#include "files/ConfigFile.h"
#include "support/qt/Latin1.h"

#include <QString>

#include <algorithm>
#include <map>
#include <utility>

namespace tavin {

namespace {

constexpr char kNothingChanges[] = "The transmitter already holds these settings: nothing changes.";
constexpr char kNoRetrieve[] =
    "No retrieve from this unit in this session: every setting will be sent.";
constexpr char kIndent[] = "   ";

// A change under its page's heading, named as the window names it: the
// setting's caption, or the grid row ("Row 3 changed: Label ...").
} // namespace

std::string ChangeLine(const ConfigDifference& d) {
    std::string line = DiffText({d});
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    if (!d.path.empty() && line.rfind(d.path, 0) == 0) {
        const std::string name =
            d.table.empty() ? SettingCaption(d.path) : "Row " + std::to_string(d.row);
        line = name + line.substr(d.path.size());
    }
    return line;
}

namespace {

// The diff writes values as JSON texts, in UTF-8; the box shows the
// program's single-byte texts.
std::string ShownText(const std::string& utf8) {
    return Latin1(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

bool SameUnit(const UnitOnLine& a, const UnitOnLine& b) {
    if (a.port != b.port || a.linkLosses != b.linkLosses) {
        return false;
    }
    // A serial number seen on both sides tells a unit swapped on the same port.
    return a.serialNumber.empty() || b.serialNumber.empty() || a.serialNumber == b.serialNumber;
}

} // namespace

std::vector<std::string> SendPreviewLines(const std::vector<ConfigDifference>& changes,
                                          int maxLines) {
    if (changes.empty()) {
        return {kNothingChanges};
    }
    // Grouped by page, pages in the order they first appear, changes in the
    // model's order within a page.
    std::vector<std::string> pages;
    std::map<std::string, std::vector<const ConfigDifference*>> byPage;
    for (const ConfigDifference& d : changes) {
        const std::string page = d.page.empty() ? PageOfPath(d.path) : d.page;
        if (byPage.find(page) == byPage.end()) {
            pages.push_back(page);
        }
        byPage[page].push_back(&d);
    }
    // Headings and changes in the order shown; a change is counted, a
    // heading is not.
    std::vector<std::pair<std::string, bool>> all;
    for (const std::string& page : pages) {
        all.emplace_back(page + ":", false);
        for (const ConfigDifference* d : byPage[page]) {
            all.emplace_back(kIndent + ShownText(ChangeLine(*d)), true);
        }
    }
    std::vector<std::string> lines;
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLines, 2));
    if (all.size() <= limit) {
        for (auto& line : all) {
            lines.push_back(std::move(line.first));
        }
        return lines;
    }
    // One line stays free for the count of what does not fit, and a
    // heading is not left without a change below it.
    std::size_t shown = 0;
    for (std::size_t i = 0; i + 1 < limit; ++i) {
        lines.push_back(all[i].first);
        shown += all[i].second ? 1 : 0;
    }
    if (!all[limit - 2].second) {
        lines.pop_back();
    }
    lines.push_back("... and " + std::to_string(changes.size() - shown) + " more");
    return lines;
}

void SendSafety::Retrieved(const XmtrConfig& cfg, const UnitOnLine& unit) {
    held_ = HeldConfig{cfg, unit};
}

void SendSafety::Sent(const XmtrConfig& cfg, const UnitOnLine& unit, const ParseContext& ctx) {
    // What the send left alone (an empty GOES id, advanced settings never
    // read or typed) the unit keeps as it held it.
    if (held_ && SameUnit(held_->unit, unit)) {
        ParseContext quiet = ctx;
        quiet.TxModeChanged = nullptr;
        held_ = HeldConfig{UnitAfterSend(held_->cfg, cfg, quiet), unit};
        return;
    }
    held_ = HeldConfig{cfg, unit};
}

const XmtrConfig* SendSafety::Held(const UnitOnLine& unit) const {
    return held_ && SameUnit(held_->unit, unit) ? &held_->cfg : nullptr;
}

std::vector<std::string> SendSafety::Preview(const XmtrConfig& next, const UnitOnLine& unit,
                                             const ParseContext& ctx, int maxLines) const {
    const XmtrConfig* held = Held(unit);
    if (held == nullptr) {
        return {kNoRetrieve};
    }
    ParseContext quiet = ctx;
    quiet.TxModeChanged = nullptr;
    return SendPreviewLines(SendChanges(*held, next, quiet), maxLines);
}

std::string PlatformIdOf(const XmtrConfig& cfg) {
    return cfg.RandomTx.ArgosEnabled ? cfg.PlatformIdArgos : cfg.PlatformIdGoes;
}

std::string ConfigText(const XmtrConfig& cfg, const ParseContext& ctx) {
    ParseContext quiet = ctx;
    quiet.TxModeChanged = nullptr;
    quiet.RederiveTxMode(cfg);
    return JoinConfigLines(CreateConfigData(cfg, quiet));
}

StationHistory& SendSafety::HistoryAt(const std::string& root) {
    // One store per folder, so that its memory of this session's retrieves
    // lasts until the folder preference changes.
    if (!history_ || history_->Root() != root) {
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
    if (id.empty() && held_) {
        id = PlatformIdOf(held_->cfg);
    }
    keep.result =
        HistoryAt(HistoryFolder(prefs)).Record(id, serialNumber, kind, ConfigText(cfg, ctx));
    if (!keep.result.Ok && !failureReported_) {
        failureReported_ = true;
        keep.firstFailure = true;
    }
    return keep;
}

} // namespace tavin
