#pragma once
// A send of only what changed: the full send's own commands, kept where they
// would tell the unit something it does not hold yet. The full send's lines
// for the edited configuration are compared, group by group, with the lines
// the same send would make of what a read of the unit gave. A group is one
// setting (its mnemonic) or one table whole (its clear command, rows, labels
// and count command), so a changed table goes out as the full send sends it.
// What the full send derives from other settings (the transmission mode, a
// channel and its bit rate, a data source) cannot be sent alone: a change
// there sends everything.
//
// Plain C++ on command lines; ConfigTransfer makes the lines and filters its
// queue with the plan.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavin {

// The group a send line belongs to: "SDI12", "Internal", "TimedData",
// "RandomData", "RandomTriggers", "MinMaxAvg", "Equations", "ArgosDataPack"
// for a table's line, else the line's mnemonic ("PIS", "TCH").
std::string SendGroupOf(std::string_view line);

// Lines that frame every send and always go out: the stop before the
// reconfiguration, the password, the protection, the store at the end.
bool IsSendFrame(std::string_view line);

struct ChangesOnlyPlan {
    // Not empty: only the full send gives the same unit, and why.
    std::string wholeBecause;
    // The groups that go out, besides the frame.
    std::set<std::string> groups;

    bool Keeps(std::string_view line) const;
};

// next: the full send's lines for the edited configuration; held: the same
// send's lines for what the unit holds. unknown: groups whose content on the
// unit the read could not prove (they go out whenever next has them).
ChangesOnlyPlan PlanChangesOnly(const std::vector<std::string>& next,
                                const std::vector<std::string>& held,
                                const std::set<std::string>& unknown);

} // namespace tavin
