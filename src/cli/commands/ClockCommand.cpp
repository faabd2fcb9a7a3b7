/*
 * Reads the transmitter's clock, or sets it to a given time and date or to the computer's UTC.
 * ParseClockOptions checks the request before WithPort opens the port and Clock runs. When a visit
 * is open, a successful set or a completed read is noted in its log.
 */
#include "ClockCommand.h"

#include "cli/CliExit.h"
#include "cli/CliVisit.h"
#include "cli/PortSteps.h"
#include "support/FixedFormats.h"
#include "support/StringRoutines.h"

namespace tavin {

namespace {

int Clock(CliPort& p, const ClockOptions& o) {
    StateCommands& state = p.Session().State();
    if (o.fromPc || o.set) {
        if (o.fromPc) {
            state.SetClockFromPc();
        } else {
            // The given time and date are placed on the port before SetClock is called.
            p.ClockTime = o.time;
            p.ClockDate = o.date;
            state.SetClock();
        }
        // A refusal goes to the error output, not to standard output.
        const int code = AwaitResult(p, false, o.json);
        if (CliVisit* visit = p.Visit(); visit && code == kExitOk) {
            visit->Log().ClockSet(o.fromPc ? "to the computer's UTC"
                                           : "to " + o.time + " " + o.date);
        }
        return code;
    }
    state.ReadClock();
    // Once the link is idle, the unit's answer is in ShownTime and ShownDate.
    if (!p.RunUntilIdle()) {
        return TimedOutExit(p.Writer());
    }
    if (CliVisit* visit = p.Visit()) {
        visit->Log().ClockRead(VisitClockNow(p.ShownTime, p.ShownDate));
    }
    if (o.json) {
        p.Writer().Json({{"time", JsonText(p.ShownTime)}, {"date", JsonText(p.ShownDate)}});
    } else {
        p.Writer().OutLine(p.ShownTime + " " + p.ShownDate);
    }
    return kExitOk;
}

} // namespace

Parsed<ClockOptions> ParseClockOptions(const CliArgs& args) {
    ClockOptions o;
    o.json = args.Has("json");
    o.fromPc = args.Has("set-pc");
    const auto value = args.Value("set");
    if (o.fromPc && value) {
        return OptionError{"clock takes --set or --set-pc, not both"};
    }
    if (!value) {
        if (!args.Positional().empty()) {
            return OptionError{"clock takes no argument '" + args.Positional()[0] +
                               "' without --set"};
        }
        return o;
    }
    std::string text = *value;
    // The time and date may come as one quoted value, or as --set hh:mm:ss followed by the date as
    // a positional argument. In both cases they are joined with one space.
    if (!args.Positional().empty()) {
        text += " " + args.Positional()[0];
    }
    o.set = true;
    o.time = SplitWord(1, text, " ");
    o.date = SplitWord(2, text, " ");
    int h = 0, m = 0, s = 0, y = 0, mo = 0, d = 0;
    // "hh:mm:ss" is 8 characters and "mm/dd/yyyy" is 10. The sizes must match, both parts must
    // parse, and a third word is refused.
    if (o.time.size() == 8 && o.date.size() == 10 && ParseLongTime(o.time, h, m, s) &&
        ParseShortDate(o.date, y, mo, d) && SplitWord(3, text, " ").empty()) {
        return o;
    }
    return OptionError{"--set takes \"hh:mm:ss mm/dd/yyyy\", not '" + text + "'"};
}

int RunClockCommand(const CliArgs& args) {
    return WithPort(args, ParseClockOptions, Clock);
}

} // namespace tavin
