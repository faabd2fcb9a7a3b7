// The option parsers of the commands, as tables: what each makes of a
// command line, and the words it says when the line is wrong, before any
// port or file is touched.
#include "cli/CliParser.h"
#include "cli/ConfigSession.h"
#include "cli/commands/AssignmentCheckCommand.h"
#include "cli/commands/AssignmentImportCommand.h"
#include "cli/commands/ClockCommand.h"
#include "cli/commands/LogDumpCommand.h"
#include "cli/commands/RetrieveCommand.h"
#include "cli/commands/SendCommand.h"
#include "cli/commands/UtcCommand.h"
#include "cli/commands/VerifyCommand.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tavin;

namespace {

// A command line as the parser leaves it for the command's own parser.
class Line {
public:
    // Runs the top-level parser into args; a line it rejects fails here with what it wrote to err,
    // so the command parsers below only see lines that got past it.
    explicit Line(const std::vector<std::string>& words) {
        const CliParseOutcome outcome = ParseCommandLine(words, args);
        EXPECT_TRUE(outcome.run) << ::testing::PrintToString(words) << ": " << err.str();
    }

    // Members are initialised in declaration order, so out and err exist before args is built from
    // them.
    std::ostringstream out, err;
    CliArgs args{out, err};
};

// The words of a command that talks to a transmitter, with its port, and
// the words that follow.
std::vector<std::string> OnPort(std::vector<std::string> command,
                                const std::vector<std::string>& words = {}) {
    // The port goes before the command word: OnPort({"clock"}, {"--json"}) gives {"--port", "7",
    // "clock", "--json"}.
    command.insert(command.begin(), {"--port", "7"});
    command.insert(command.end(), words.begin(), words.end());
    return command;
}

// Checks both that parsing failed and the exact message, not just a prefix.
template <class Options> void ExpectError(const Parsed<Options>& parsed, const std::string& error) {
    EXPECT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.error, error);
}

// The options, when the case expects them good; else the error is checked
// and there are none.
template <class Options>
const Options* Expect(const Parsed<Options>& parsed, const std::string& error) {
    // An empty expected error means the case must parse.
    if (!error.empty()) {
        ExpectError(parsed, error);
        return nullptr;
    }
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    // A parse that failed when it should not have still returns null, so the caller skips its
    // field checks after the EXPECT above has already failed.
    return parsed.Ok() ? &parsed.options : nullptr;
}

TEST(OptionParsers, Clock) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
        bool set = false, fromPc = false;
        std::string time = {}, date = {};
    };
    // The rejected text is quoted after this prefix; extra words are joined to it by spaces, as
    // the 'later' case shows.
    const std::string setTakes = "--set takes \"hh:mm:ss mm/dd/yyyy\", not ";
    // The accepted cases give the date inside --set, as its own word, or before --set. The
    // rejected ones have hour 24, minute 60, February 29 in 2025 (2024 is accepted), month 13, a
    // one-digit hour or month, no date, or a trailing word.
    const Case cases[] = {
        {{}, ""},
        {{"--json"}, ""},
        {{"--set", "10:20:30 05/06/2025"}, "", true, false, "10:20:30", "05/06/2025"},
        // The date as an argument of its own, after --set or after the command.
        {{"--set", "10:20:30", "05/06/2025"}, "", true, false, "10:20:30", "05/06/2025"},
        {{"05/06/2025", "--set=23:59:59"}, "", true, false, "23:59:59", "05/06/2025"},
        {{"--set", "00:00:00 02/29/2024"}, "", true, false, "00:00:00", "02/29/2024"},
        {{"--set-pc"}, "", false, true},
        {{"--set-pc", "--set", "10:20:30 05/06/2025"}, "clock takes --set or --set-pc, not both"},
        {{"05/06/2025"}, "clock takes no argument '05/06/2025' without --set"},
        {{"--set", "24:00:00 01/01/2024"}, setTakes + "'24:00:00 01/01/2024'"},
        {{"--set", "10:60:00 01/01/2024"}, setTakes + "'10:60:00 01/01/2024'"},
        {{"--set", "10:20:30 02/29/2025"}, setTakes + "'10:20:30 02/29/2025'"},
        {{"--set", "10:20:30 13/01/2025"}, setTakes + "'10:20:30 13/01/2025'"},
        {{"--set", "1:20:30 05/06/2025"}, setTakes + "'1:20:30 05/06/2025'"},
        {{"--set", "10:20:30 5/06/2025"}, setTakes + "'10:20:30 5/06/2025'"},
        {{"--set", "10:20:30"}, setTakes + "'10:20:30'"},
        {{"--set", "10:20:30 05/06/2025", "later"}, setTakes + "'10:20:30 05/06/2025 later'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.words));
        Line line(OnPort({"clock"}, k.words));
        const Parsed<ClockOptions> parsed = ParseClockOptions(line.args);
        if (const ClockOptions* o = Expect(parsed, k.error)) {
            EXPECT_EQ(o->set, k.set);
            EXPECT_EQ(o->fromPc, k.fromPc);
            EXPECT_EQ(o->time, k.time);
            EXPECT_EQ(o->date, k.date);
            // The json flag must match whatever the top-level parser recorded.
            EXPECT_EQ(o->json, line.args.Has("json"));
        }
    }
}

TEST(OptionParsers, AssignmentImport) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
        std::optional<int> line = {};
    };
    // with() puts --table t.txt in front, so only the cases without it lack the table.
    const std::vector<std::string> table = {"--table", "t.txt"};
    const auto with = [&table](std::vector<std::string> words) {
        words.insert(words.begin(), table.begin(), table.end());
        return words;
    };
    // The id is accepted in lower case. --no-history alone does not stand in for -o or --keep.
    // --line must be a whole number from 1, and 99999999999 is refused as well.
    const Case cases[] = {
        {with({"--id", "1234ABCE", "-o", "a.txt"}), ""},
        {with({"--id", "1234abce", "--keep"}), ""},
        {with({"--id", "1234ABCE", "-o", "a.txt", "--keep", "--line", "12"}), "", 12},
        {{"--id", "1234ABCE", "-o", "a.txt"}, "assignment import needs --table FILE"},
        {with({"-o", "a.txt"}), "assignment import needs --id ID"},
        {with({"--id", "1234ABCE"}), "assignment import needs -o FILE or --keep"},
        {with({"--id", "1234ABCE", "--no-history"}), "assignment import needs -o FILE or --keep"},
        {with({"--id", "1234ABCE", "--keep", "--no-history"}),
         "assignment import takes --keep or --no-history, not both"},
        {with({"--id", "1234ABCE", "-o", "a", "--line", "0"}),
         "--line takes a line number from 1, not '0'"},
        {with({"--id", "1234ABCE", "-o", "a", "--line", "-3"}),
         "--line takes a line number from 1, not '-3'"},
        {with({"--id", "1234ABCE", "-o", "a", "--line", "two"}),
         "--line takes a line number from 1, not 'two'"},
        {with({"--id", "1234ABCE", "-o", "a", "--line", "99999999999"}),
         "--line takes a line number from 1, not '99999999999'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.words));
        std::vector<std::string> words = {"assignment", "import"};
        words.insert(words.end(), k.words.begin(), k.words.end());
        Line line(words);
        const Parsed<AssignmentImportOptions> parsed = ParseAssignmentImportOptions(line.args);
        if (const AssignmentImportOptions* o = Expect(parsed, k.error)) {
            EXPECT_EQ(o->table, "t.txt");
            // value() is safe here because every accepted case passes --id.
            EXPECT_EQ(o->id, line.args.Value("id").value());
            // The output is read under the key "output" though the cases write -o, so the
            // top-level parser stores -o under that name.
            EXPECT_EQ(o->output, line.args.Value("output").value_or(""));
            EXPECT_EQ(o->keep, line.args.Has("keep"));
            EXPECT_EQ(o->line, k.line);
        }
    }
}

// The command takes a port or a config file but not both. --table and --assignment exclude each
// other and need a non-empty file. --id and --line are allowed only with --table, and a device
// path is accepted as a port.
TEST(OptionParsers, AssignmentCheck) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
        std::string port = {}, file = {};
    };
    const Case cases[] = {
        {{"--port", "3"}, "", "3"},
        {{"c.txt"}, "", "", "c.txt"},
        {{"c.txt", "--table", "t.txt"}, "", "", "c.txt"},
        {{"--table", "t.txt", "--id", "1234ABCE", "--line", "4", "--port=/dev/ttyUSB0"},
         "",
         "/dev/ttyUSB0"},
        {{"--assignment", "a.txt", "c.txt", "--json"}, "", "", "c.txt"},
        {{}, "assignment check needs --port N|DEVICE or a CONFIG-FILE"},
        {{"--table", "t.txt"}, "assignment check needs --port N|DEVICE or a CONFIG-FILE"},
        {{"--port", "3", "c.txt"}, "assignment check takes --port or a CONFIG-FILE, not both"},
        {{"c.txt", "--table", "t.txt", "--assignment", "a.txt"},
         "assignment check takes --table or --assignment, not both"},
        {{"c.txt", "--table="}, "--table needs a file"},
        {{"c.txt", "--assignment="}, "--assignment needs a file"},
        {{"c.txt", "--id", "1234ABCE"}, "--id goes with --table"},
        {{"c.txt", "--assignment", "a.txt", "--id", "1234ABCE"}, "--id goes with --table"},
        {{"c.txt", "--line", "2"}, "--line goes with --table"},
        {{"c.txt", "--table", "t.txt", "--line", "x"},
         "--line takes a line number from 1, not 'x'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.words));
        std::vector<std::string> words = {"assignment", "check"};
        words.insert(words.end(), k.words.begin(), k.words.end());
        Line line(words);
        const Parsed<AssignmentCheckCliOptions> parsed = ParseAssignmentCheckOptions(line.args);
        if (const AssignmentCheckCliOptions* o = Expect(parsed, k.error)) {
            EXPECT_EQ(o->port, k.port);
            EXPECT_EQ(o->file, k.file);
            EXPECT_EQ(o->table, line.args.Value("table").value_or(""));
            EXPECT_EQ(o->id, line.args.Value("id").value_or(""));
            EXPECT_EQ(o->assignment, line.args.Value("assignment").value_or(""));
            // Only the presence of --line is compared; the number itself is covered by the import
            // cases.
            EXPECT_EQ(o->line.has_value(), line.args.Has("line"));
            EXPECT_EQ(o->json, line.args.Has("json"));
        }
    }
}

// --set must be a whole number from -255 to 255 inclusive, written with no plus sign or fraction
// and not left empty.
TEST(OptionParsers, Utc) {
    struct Case {
        std::vector<std::string> words;
        bool ok;
        bool set = false;
    };
    const Case cases[] = {
        {{}, true},
        {{"--set", "-5"}, true, true},
        {{"--set=-255"}, true, true},
        {{"--set", "255"}, true, true},
        {{"--set", "0"}, true, true},
        {{"--set", "256"}, false},
        {{"--set", "-256"}, false},
        {{"--set", "+5"}, false},
        {{"--set", "5.5"}, false},
        {{"--set", ""}, false},
        {{"--set", "five"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.words));
        Line line(OnPort({"utc"}, k.words));
        const Parsed<UtcOptions> parsed = ParseUtcOptions(line.args);
        if (!k.ok) {
            // The message quotes the raw --set value, so it is built from the parsed line instead
            // of being kept in each case.
            ExpectError(parsed, "--set takes a whole number from -255 to 255, not '" +
                                    line.args.Value("set").value() + "'");
            continue;
        }
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        EXPECT_EQ(parsed.options.set, k.set);
        // text carries the raw --set text, and is empty when --set is absent.
        EXPECT_EQ(parsed.options.text, line.args.Value("set").value_or(""));
    }
}

// A date alone means midnight, and a one-digit hour is padded (7:08:09 gives 07:08:09). Years run
// from 2000 to 2099 and 2000-02-29 is accepted. --type ignores case and is stored as Data or
// Event, and a date followed by an empty time is refused.
TEST(OptionParsers, LogDumpFilters) {
    struct Time {
        int year, month, day;
        const char* time;
    };
    struct Case {
        std::vector<std::string> words;
        std::string error;
        // Cases list before first, then after, whatever order the words use.
        std::optional<Time> before = {}, after = {};
        std::optional<std::string> type = {};
    };
    const Case cases[] = {
        {{}, ""},
        {{"--before", "01/31/2024"}, "", Time{2024, 1, 31, "00:00:00"}},
        {{"--after", "12/31/2099,23:59:59"}, "", std::nullopt, Time{2099, 12, 31, "23:59:59"}},
        {{"--after=02/29/2000,00:00:01", "--before", "03/01/2000,7:08:09"},
         "",
         Time{2000, 3, 1, "07:08:09"},
         Time{2000, 2, 29, "00:00:01"}},
        {{"--type", "data"}, "", std::nullopt, std::nullopt, "Data"},
        {{"--type", "EVENT"}, "", std::nullopt, std::nullopt, "Event"},
        {{"--type", "Both"}, "--type takes Data or Event, not 'Both'"},
        {{"--before", "13/01/2024"},
         "--before takes mm/dd/yyyy or mm/dd/yyyy,hh:mm:ss (2000-2099), not '13/01/2024'"},
        {{"--before", "12/31/1999"},
         "--before takes mm/dd/yyyy or mm/dd/yyyy,hh:mm:ss (2000-2099), not '12/31/1999'"},
        {{"--after", "01/01/2100"},
         "--after takes mm/dd/yyyy or mm/dd/yyyy,hh:mm:ss (2000-2099), not '01/01/2100'"},
        {{"--after", "01/01/2024,25:00:00"},
         "--after takes mm/dd/yyyy or mm/dd/yyyy,hh:mm:ss (2000-2099), not "
         "'01/01/2024,25:00:00'"},
        {{"--after", "01/01/2024,"},
         "--after takes mm/dd/yyyy or mm/dd/yyyy,hh:mm:ss (2000-2099), not '01/01/2024,'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.words));
        Line line(OnPort({"log", "dump"}, k.words));
        const Parsed<LogDumpOptions> parsed = ParseLogDumpOptions(line.args);
        const LogDumpOptions* o = Expect(parsed, k.error);
        if (o == nullptr) {
            continue;
        }
        // Pairs of pointers let one body check before and after alike.
        for (const auto& [got, want] : {std::pair{&o->before, &k.before}, {&o->after, &k.after}}) {
            ASSERT_EQ(got->has_value(), want->has_value());
            if (*want) {
                EXPECT_EQ((*got)->year, (*want)->year);
                EXPECT_EQ((*got)->month, (*want)->month);
                EXPECT_EQ((*got)->day, (*want)->day);
                EXPECT_EQ((*got)->time, (*want)->time);
            }
        }
        EXPECT_EQ(o->type, k.type);
        // No sensor filters are given here, so neither choice may be set.
        EXPECT_FALSE(o->sdi12 || o->internal);
    }
}

// Both --sdi12 and --internal take the same grammar. It is "all" or "*" (case matters: "All"
// fails), or comma-separated numbers and ranges up to 999 whose first is not above their last.
// Items keep the order given, and empty items or open ranges are refused.
TEST(OptionParsers, LogDumpSensors) {
    using Ranges = std::vector<std::pair<int, int>>;
    struct Case {
        const char* list;
        bool ok;
        bool all = false;
        Ranges ranges = {};
    };
    const Case cases[] = {
        {"all", true, true},
        {"*", true, true},
        {"3", true, false, {{3, 3}}},
        {"0-2,4", true, false, {{0, 2}, {4, 4}}},
        {"63,0-0,10-12", true, false, {{63, 63}, {0, 0}, {10, 12}}},
        {"999", true, false, {{999, 999}}},
        {"1000", false},
        {"5-2", false},
        {"1,,2", false},
        {"0-2,", false},
        {"-1", false},
        {"1-", false},
        {"a", false},
        {"All", false},
        {"", false},
    };
    for (const char* option : {"sdi12", "internal"}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(option) + " " + k.list);
            Line line(OnPort({"log", "dump", std::string("--") + option + "=" + k.list}));
            const Parsed<LogDumpOptions> parsed = ParseLogDumpOptions(line.args);
            if (!k.ok) {
                ExpectError(parsed, std::string("--") + option +
                                        " takes a list such as 0-2,4 or all, not '" + k.list + "'");
                continue;
            }
            ASSERT_TRUE(parsed.Ok()) << parsed.error;
            const LogDumpOptions& o = parsed.options;
            // Setting one option must leave the other empty, so each list is checked against its
            // own field.
            const std::optional<SensorChoice>& chosen =
                std::string(option) == "sdi12" ? o.sdi12 : o.internal;
            const std::optional<SensorChoice>& other =
                std::string(option) == "sdi12" ? o.internal : o.sdi12;
            ASSERT_TRUE(chosen.has_value());
            EXPECT_FALSE(other.has_value());
            EXPECT_EQ(chosen->all, k.all);
            Ranges ranges;
            for (const SensorRange& r : chosen->ranges) {
                ranges.emplace_back(r.first, r.last);
            }
            EXPECT_EQ(ranges, k.ranges);
        }
    }
}

// Without options, output and labels are empty and hex is off; -o again lands in output.
TEST(OptionParsers, LogDumpOutput) {
    Line plain(OnPort({"log", "dump"}));
    const LogDumpOptions none = ParseLogDumpOptions(plain.args).options;
    EXPECT_EQ(none.output, "");
    EXPECT_FALSE(none.hex);
    EXPECT_EQ(none.labels, "");

    Line all(OnPort({"log", "dump", "--hex", "-o", "log.hex", "--labels", "station.txt"}));
    const Parsed<LogDumpOptions> parsed = ParseLogDumpOptions(all.args);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.options.output, "log.hex");
    EXPECT_TRUE(parsed.options.hex);
    EXPECT_EQ(parsed.options.labels, "station.txt");
}

TEST(OptionParsers, TransferCommands) {
    Line noOutput(OnPort({"retrieve"}));
    ExpectError(ParseRetrieveOptions(noOutput.args), "retrieve needs -o FILE");
    Line emptyOutput(OnPort({"retrieve", "--output="}));
    // An empty --output= counts as no output at all.
    ExpectError(ParseRetrieveOptions(emptyOutput.args), "retrieve needs -o FILE");
    Line output(OnPort({"retrieve", "-o", "unit.txt"}));
    EXPECT_EQ(ParseRetrieveOptions(output.args).options.output, "unit.txt");

    struct SendCase {
        std::vector<std::string> words;
        bool ok;
        bool dryRun = false, json = false, force = false;
    };
    // --json is allowed only with --dry-run, --force combines with either, and flags may come
    // before or after the file.
    for (const SendCase& k : {
             SendCase{{"send", "new.txt"}, true},
             SendCase{{"send", "new.txt", "--dry-run"}, true, true},
             SendCase{{"send", "--json", "new.txt", "--dry-run"}, true, true, true},
             SendCase{{"send", "new.txt", "--json"}, false},
             SendCase{{"send", "--force", "new.txt"}, true, false, false, true},
             SendCase{{"send", "new.txt", "--dry-run", "--force"}, true, true, false, true},
         }) {
        SCOPED_TRACE(::testing::PrintToString(k.words));
        Line line(OnPort(k.words));
        const Parsed<SendOptions> parsed = ParseSendOptions(line.args);
        if (!k.ok) {
            ExpectError(parsed, "--json goes with --dry-run");
            continue;
        }
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        EXPECT_EQ(parsed.options.file, "new.txt");
        EXPECT_EQ(parsed.options.dryRun, k.dryRun);
        EXPECT_EQ(parsed.options.json, k.json);
        EXPECT_EQ(parsed.options.force, k.force);
    }

    // A golden is read as a template when asked to, or when its name says so.
    struct VerifyCase {
        std::vector<std::string> words;
        bool asTemplate;
    };
    // A golden counts as a template by the extension of the file name alone, in any case. A
    // directory named .tpl does not count, nor does .tpl followed by another extension, and
    // --template forces it.
    for (const VerifyCase& k : {
             VerifyCase{{"verify", "golden.txt"}, false},
             VerifyCase{{"verify", "golden.tpl"}, true},
             VerifyCase{{"verify", "dir.tpl/golden.TPL"}, true},
             VerifyCase{{"verify", "golden.tpl.txt"}, false},
             VerifyCase{{"verify", "golden.txt", "--template"}, true},
         }) {
        SCOPED_TRACE(::testing::PrintToString(k.words));
        Line line(OnPort(k.words));
        const Parsed<VerifyOptions> parsed = ParseVerifyOptions(line.args);
        ASSERT_TRUE(parsed.Ok());
        // words[1] is the golden, since words[0] is the command.
        EXPECT_EQ(parsed.options.golden, k.words[1]);
        EXPECT_EQ(parsed.options.asTemplate, k.asTemplate);
    }
}

// The two positional files fill file and file2. iniGiven records that --ini was passed, and
// firmware stays empty unless --firmware is given.
TEST(OptionParsers, ConfigCommands) {
    Line diff({"config", "diff", "a.txt", "b.tpl", "--template", "--firmware", "1.30", "--advanced",
               "--json", "--ini", "p.ini"});
    const Parsed<ConfigOptions> parsed = ParseConfigOptions(diff.args);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const ConfigOptions& o = parsed.options;
    EXPECT_EQ(o.file, "a.txt");
    EXPECT_EQ(o.file2, "b.tpl");
    EXPECT_TRUE(o.asTemplate);
    EXPECT_EQ(o.firmware, "1.30");
    EXPECT_TRUE(o.advanced);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.ini, "p.ini");
    EXPECT_TRUE(o.iniGiven);

    Line json({"config", "json", "a.txt"});
    const ConfigOptions plain = ParseConfigOptions(json.args).options;
    EXPECT_EQ(plain.file2, "");
    EXPECT_FALSE(plain.asTemplate || plain.advanced || plain.json || plain.iniGiven);
    EXPECT_FALSE(plain.firmware.has_value());

    Line write({"config", "write", "in.json"});
    // config write refuses to run without -o.
    ExpectError(ParseConfigOptions(write.args), "config write needs -o FILE");
    Line written({"config", "write", "in.json", "-o", "out.txt"});
    EXPECT_EQ(ParseConfigOptions(written.args).options.output, "out.txt");
}

} // namespace
