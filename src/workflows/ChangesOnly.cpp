#include "workflows/ChangesOnly.h"

#include "protocol/Vocabulary.h"
#include "workflows/WorkflowTexts.h"

#include <map>

namespace tavin {

std::string SendGroupOf(std::string_view line) {
    if (std::string table = TableOfLine(line); !table.empty()) {
        return table;
    }
    const std::string_view m = LeadingMnemonic(line);
    // A line without a known mnemonic is its own group.
    return m.empty() ? std::string(line) : std::string(m);
}

bool IsSendFrame(std::string_view line) {
    const std::string_view m = LeadingMnemonic(line);
    return m == mn::DTX || m == mn::CFE || m == mn::CFB || m == mn::CFS;
}

bool ChangesOnlyPlan::Keeps(std::string_view line) const {
    return IsSendFrame(line) || groups.count(SendGroupOf(line)) > 0;
}

namespace {

using Groups = std::map<std::string, std::vector<std::string>>;

Groups GroupsOf(const std::vector<std::string>& lines) {
    Groups out;
    for (const std::string& line : lines) {
        if (!IsSendFrame(line)) {
            out[SendGroupOf(line)].push_back(line);
        }
    }
    return out;
}

// Settings the full send derives others from: the mode (ARGOS, SCD), the
// channels with their bit rates (which set the limits of the rest and
// switch a transmission on or off) and the data sources (which decide the
// triggers and the data pack).
bool DerivesOthers(const std::string& group) {
    for (std::string_view m : {mn::ARG, mn::SCD, mn::TCH, mn::RCH, mn::TDS, mn::RDS}) {
        if (group == m) {
            return true;
        }
    }
    return false;
}

} // namespace

ChangesOnlyPlan PlanChangesOnly(const std::vector<std::string>& next,
                                const std::vector<std::string>& held,
                                const std::set<std::string>& unknown) {
    ChangesOnlyPlan plan;
    const Groups a = GroupsOf(next);
    const Groups b = GroupsOf(held);
    const auto linesOf = [](const Groups& g, const std::string& key) {
        const auto it = g.find(key);
        return it != g.end() ? it->second : std::vector<std::string>{};
    };
    for (const auto& [group, lines] : a) {
        const bool differs = lines != linesOf(b, group);
        if (differs && DerivesOthers(group)) {
            plan.wholeBecause = texts::kWholeSendModeChanged;
            plan.groups.clear();
            return plan;
        }
        if (differs || unknown.count(group) > 0) {
            plan.groups.insert(group);
        }
    }
    // A derived setting the edited configuration no longer sends at all.
    for (const auto& [group, lines] : b) {
        if (DerivesOthers(group) && a.count(group) == 0) {
            plan.wholeBecause = texts::kWholeSendModeChanged;
            plan.groups.clear();
            return plan;
        }
    }
    return plan;
}

} // namespace tavin
