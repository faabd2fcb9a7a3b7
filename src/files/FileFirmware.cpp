#include "files/FileFirmware.h"

#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"
#include "protocol/Vocabulary.h"

#include <algorithm>
#include <cstdio>

namespace tavin {
namespace {

// The version codes at which forms and settings arrived.
constexpr int kTriggersCode = 115;
constexpr int kExtendedCode = 130;
constexpr int kVectorAverageCode = 151;
constexpr int kDailyResetCode = 153;

// The rows the oldest forms can number: a row past these is an extended row.
constexpr int kShortFormatRows = 20;
constexpr int kShortTriggerRows = 15;

// The words after "=", split at commas (a quoted text row is told apart by
// its source word, so its commas do no harm).
std::vector<std::string_view> Values(std::string_view line) {
    std::vector<std::string_view> out;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return out;
    }
    std::string_view rest = line.substr(eq + 1);
    while (true) {
        const auto comma = rest.find(',');
        out.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return out;
}

// A row number of at most three digits, else -1.
int RowOf(std::string_view word) {
    if (word.empty() || word.size() > 3 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(std::string(word));
}

bool HasAnyOf(std::string_view word, std::string_view letters) {
    return word.find_first_of(letters) != std::string_view::npos;
}

// The version code the line needs, 0 for the oldest forms.
int LineNeed(std::string_view line) {
    const std::string_view m = LeadingMnemonic(line);
    if (m.empty() || line.size() <= m.size() || line[m.size()] != '=' || line.ends_with('?')) {
        return 0; // queries, actions, row-prefixed short forms and foreign lines
    }
    using namespace mn;
    for (const std::string_view extended :
         {SSX, SLX, SSN, ISX, ILX, ISN, TPN, RPN, RTN, MMN, EQN, TZN}) {
        if (m == extended) {
            return kExtendedCode;
        }
    }
    if (m == SFL || m == LGM) {
        return kTriggersCode;
    }
    const std::vector<std::string_view> v = Values(line);
    if (m == MMA) {
        // "MMA=row,source,interval,offset,NXGV": the vector average is newer.
        return v.size() > 4 && HasAnyOf(v[4], "V") ? kVectorAverageCode : kExtendedCode;
    }
    if (m == TBA) {
        return !v.empty() && v[0] == "D" ? kDailyResetCode : 0;
    }
    if (m == TDP || m == RDP) {
        // "TDP=row,S3,2NX,6,...": statistics letters after the value count
        // and rows past the short table are the extended form's.
        if (v.size() > 2 && !v[1].empty() && (v[1][0] == 'S' || v[1][0] == 'I') &&
            HasAnyOf(v[2], "NXG")) {
            return kExtendedCode;
        }
        return !v.empty() && RowOf(v[0]) >= kShortFormatRows ? kExtendedCode : 0;
    }
    if (m == RRT) {
        return !v.empty() && RowOf(v[0]) >= kShortTriggerRows ? kExtendedCode : 0;
    }
    return 0;
}

} // namespace

FirmwareNeed FirmwareNeededByText(std::string_view text) {
    FirmwareNeed need;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(pos, stop - pos);
        if (const int code = LineNeed(line); code > need.code) {
            need.code = code;
            need.line = std::string(line);
        }
        pos = stop + 1;
    }
    return need;
}

std::vector<ConfigDifference> DroppedByFirmware(const XmtrConfig& cfg, const ParseContext& ctx,
                                                const DiffOptions& options) {
    const TGlbIni defaults;
    TUtilityControl newest;
    newest.SetVersionCode(kNewestFirmwareCode, ctx.Ini != nullptr ? *ctx.Ini : defaults, true);
    ParseContext full = ctx;
    full.Utility = &newest;
    full.TxModeChanged = nullptr;
    full.PostMessage = nullptr;
    full.QueueCommand = nullptr;
    std::vector<ConfigDifference> dropped =
        DiffConfigs(WireMeaning(cfg, full), WireMeaning(cfg, ctx),
                    WireMeaning(ClearedConfig(full), full), options);
    // The row counts the extended forms send ahead of the tables are made
    // from the tables: a file without them has lost nothing.
    std::erase_if(dropped, [](const ConfigDifference& d) {
        return d.path == "SensorCountSDI12" || d.path == "SensorCountInternal";
    });
    return dropped;
}

int LowestFirmwareKeeping(const XmtrConfig& cfg, const ParseContext& ctx, int from,
                          const DiffOptions& options) {
    const TGlbIni defaults;
    const TGlbIni& ini = ctx.Ini != nullptr ? *ctx.Ini : defaults;
    std::vector<int> tried = {from};
    for (const int step : kFirmwareSteps) {
        if (step > from) {
            tried.push_back(step);
        }
    }
    for (const int code : tried) {
        TUtilityControl utility;
        utility.SetVersionCode(code, ini, true);
        ParseContext at = ctx;
        at.Utility = &utility;
        if (DroppedByFirmware(cfg, at, options).empty()) {
            return code;
        }
    }
    return 0;
}

std::string FirmwareText(int code) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%02d", code / 100, code % 100);
    return buf;
}

} // namespace tavin
