#include "ClockCommand.h"

#include "cli/CliExit.h"
#include "cli/PortSteps.h"
#include "support/FixedFormats.h"
#include "support/StringRoutines.h"

namespace tavin {

namespace {

// What "clock" was asked to do, checked before the port opens.
struct ClockOptions {
    bool set = false;
    bool fromPc = false;
    std::string time, date;
};

// --set "hh:mm:ss mm/dd/yyyy", or --set hh:mm:ss mm/dd/yyyy, or --set-pc.
std::optional<std::string> ReadClockOptions(const CliArgs& args, ClockOptions& o) {
    const auto value = args.Value("set");
    o.fromPc = args.Has("set-pc");
    if (o.fromPc && value) {
        return "clock takes --set or --set-pc, not both";
    }
    if (!value) {
        if (!args.Positional().empty()) {
            return "clock takes no argument '" + args.Positional()[0] + "' without --set";
        }
        return std::nullopt;
    }
    std::string text = *value;
    if (!args.Positional().empty()) {
        text += " " + args.Positional()[0];
    }
    o.set = true;
    o.time = SplitWord(1, text, " ");
    o.date = SplitWord(2, text, " ");
    int h = 0, m = 0, s = 0, y = 0, mo = 0, d = 0;
    if (o.time.size() == 8 && o.date.size() == 10 && ParseLongTime(o.time, h, m, s) &&
        ParseShortDate(o.date, y, mo, d) && SplitWord(3, text, " ").empty()) {
        return std::nullopt;
    }
    return "--set takes \"hh:mm:ss mm/dd/yyyy\", not '" + text + "'";
}

int Clock(CliPort& p, const ClockOptions& o, bool json) {
    StateCommands& state = p.Session().State();
    if (o.fromPc) {
        state.btnSetTimePCClick();
        return AwaitResult(p, false, json);
    }
    if (o.set) {
        p.ClockTime = o.time;
        p.ClockDate = o.date;
        state.BtnSetClockClick();
        return AwaitResult(p, false, json);
    }
    state.BtnReadClockClick();
    if (!p.RunUntilIdle()) {
        return TimedOutExit(p.Writer());
    }
    if (json) {
        p.Writer().Json({{"time", Q(p.ShownTime)}, {"date", Q(p.ShownDate)}});
    } else {
        p.Writer().OutLine(p.ShownTime + " " + p.ShownDate);
    }
    return kExitOk;
}

} // namespace

int RunClockCommand(const CliArgs& args) {
    ClockOptions options;
    if (auto error = ReadClockOptions(args, options)) {
        return args.Writer().BoxBadInput(*error);
    }
    const bool json = args.Has("json");
    return WithPort(args, [&](CliPort& p) { return Clock(p, options, json); });
}

} // namespace tavin
