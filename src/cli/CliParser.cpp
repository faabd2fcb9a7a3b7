/*
 * Parses tavin-cli command lines with Qt's QCommandLineParser in two passes and builds every help
 * text from the command table. The first pass registers every option any command takes, only to
 * find the command's words (one word, or a group and a word) among the positional arguments
 * wherever the options stand. The second pass registers just that command's options, so anything
 * else fails and is explained, naming the commands that do take it. The main, group and command
 * help are wrapped to kHelpWidth columns and each ends with the exit codes. RunCli builds the
 * CliArgs, parses, runs the command's function and flushes standard output.
 */
#include "CliParser.h"

#include "CliExit.h"

#include "support/StringRoutines.h"
#include "support/qt/Latin1.h"

#include <QCommandLineParser>

#include <algorithm>
#include <set>

namespace tavin {

namespace {

// Wrapped breaks before a word that would pass this column, so help lines stay within it unless
// one word is longer.
constexpr std::size_t kHelpWidth = 79;

// A switch gets neither help nor value name; giving Qt a value name is what makes it expect a
// value after the option.
QCommandLineOption ToQt(const CliOption& o) {
    QStringList names;
    for (const std::string& n : o.names) {
        names << Latin1(n);
    }
    if (o.valueName.empty()) {
        return QCommandLineOption(names);
    }
    return QCommandLineOption(names, Latin1(o.help), Latin1(o.valueName));
}

// The table puts the long name first; an option with no names would make front() undefined.
const std::string& LongName(const CliOption& o) {
    return o.names.front();
}

// "p" is spelled "-p", "port" is spelled "--port".
std::string Spelled(const std::string& name) {
    return (name.size() == 1 ? "-" : "--") + name;
}

// Every option any command takes, once, for finding the command's words.
std::vector<CliOption> AllOptions() {
    // --version belongs to no command, so it is added here for the first pass to know it; the seen
    // set keeps the first definition of each long name and skips later ones.
    std::vector<CliOption> all = {
        PortOption(), IniOption(), ProgressOption(), {{"version"}, "", "", ""}};
    std::set<std::string> seen = {"port", "ini", "progress", "version"};
    for (const CliCommand& c : CliCommands()) {
        for (const CliOption& o : OptionsOf(c)) {
            if (seen.insert(LongName(o)).second) {
                all.push_back(o);
            }
        }
    }
    return all;
}

const CliCommand* FindCommand(const std::string& path) {
    for (const CliCommand& c : CliCommands()) {
        if (c.path == path) {
            return &c;
        }
    }
    return nullptr;
}

// True when some command's path starts with the word and a space: "config" is a group if "config
// diff" exists, while "config diff" itself is not.
bool IsGroup(const std::string& word) {
    return std::any_of(CliCommands().begin(), CliCommands().end(),
                       [&](const CliCommand& c) { return c.path.rfind(word + " ", 0) == 0; });
}

// Any of the option's names counts, alias or long, over the full list OptionsOf gives, shared
// options included.
bool Takes(const CliCommand& c, const std::string& name) {
    for (const CliOption& o : OptionsOf(c)) {
        if (std::find(o.names.begin(), o.names.end(), name) != o.names.end()) {
            return true;
        }
    }
    return false;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += i + 1 == items.size() ? " and " : ", ";
        }
        out += items[i];
    }
    return out;
}

// What is wrong with an option the command does not take: another command's
// option is named with the commands that take it (those of the same group
// first), anything else is unknown.
std::string UnknownOption(const CliCommand& command, const std::string& name) {
    // Only an empty group keeps commands without a group out of sameGroup, since GroupOf returns
    // "" for them.
    std::vector<std::string> sameGroup, others;
    const std::string group = GroupOf(command);
    for (const CliCommand& c : CliCommands()) {
        if (Takes(c, name)) {
            (!group.empty() && GroupOf(c) == group ? sameGroup : others).push_back(c.path);
        }
    }
    const std::vector<std::string>& users = sameGroup.empty() ? others : sameGroup;
    if (users.empty()) {
        return "unknown option '" + Spelled(name) + "'";
    }
    // More than four takers gives a short message instead of a long list.
    if (users.size() > 4) {
        return Spelled(name) + " is not an option of " + command.path;
    }
    return Spelled(name) + " is only for " + Listed(users) + ", not for " + command.path;
}

// Qt's own wording of the value errors, in the tool's words.
std::string ValueError(const QString& qtText) {
    // quoted() takes what lies between the first and the last single quote; with none it yields an
    // empty string.
    const std::string text = Latin1(qtText);
    const auto quoted = [&text]() {
        const auto a = text.find('\'');
        const auto b = text.rfind('\'');
        return a != std::string::npos && b > a ? text.substr(a + 1, b - a - 1) : std::string();
    };
    if (text.rfind("Missing value after", 0) == 0) {
        return quoted() + " needs a value";
    }
    // The text after '=' is dropped: a quoted "--hex=1" reports "--hex takes no value".
    if (text.rfind("Unexpected value after", 0) == 0) {
        std::string option = quoted();
        option = option.substr(0, option.find('='));
        return option + " takes no value";
    }
    return text;
}

// Word-wraps text at kHelpWidth, continuation lines indented by `indent`.
std::string Wrapped(const std::string& text, std::size_t start, std::size_t indent) {
    std::string out;
    std::size_t column = start;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find(' ', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(at, end - at);
        if (column > indent && column + 1 + word.size() > kHelpWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > start || (column == start && !out.empty())) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        at = end + 1;
    }
    return out;
}

// Left column: two spaces, "-x, " for an alias or four spaces, then "--name" and the value name,
// so long names line up whether there is an alias or not.
std::string OptionLines(const std::vector<CliOption>& options) {
    std::vector<std::string> lefts;
    std::size_t width = 0;
    for (const CliOption& o : options) {
        std::string left = "  ";
        left += o.names.size() > 1 ? "-" + o.names[1] + ", " : "    ";
        left += "--" + LongName(o);
        if (!o.valueName.empty()) {
            left += " " + o.valueName;
        }
        width = std::max(width, left.size());
        lefts.push_back(left);
    }
    // Help starts two columns past the widest left part, at most column 30; a left part of 20
    // gives column 22.
    width = std::min<std::size_t>(width + 2, 30);
    std::string out;
    for (std::size_t i = 0; i < options.size(); ++i) {
        std::string line = lefts[i];
        // A left part too wide for the help column puts the help on the next line, indented to it.
        if (line.size() + 2 > width) {
            line += "\n" + std::string(width, ' ');
        } else {
            line.append(width - line.size(), ' ');
        }
        out += line + Wrapped(options[i].help, width, width) + "\n";
    }
    return out;
}

// A required --port is shown plainly before the command, an optional one in brackets.
std::string UsageLine(const CliCommand& c) {
    std::string line = "Usage: tavin-cli ";
    if (c.port) {
        line += "--port N|DEVICE ";
    } else if (c.portOptional) {
        line += "[--port N|DEVICE] ";
    }
    line += c.path;
    if (!c.args.empty()) {
        line += " " + c.args;
    }
    return line + " [options]\n";
}

std::string CommandList(const std::vector<const CliCommand*>& commands) {
    std::size_t width = 0;
    for (const CliCommand* c : commands) {
        width = std::max(width, c->path.size() + (c->args.empty() ? 0 : c->args.size() + 1));
    }
    // As for options, but four columns of gap and at most column 28.
    width = std::min<std::size_t>(width + 4, 28);
    std::string out;
    for (const CliCommand* c : commands) {
        std::string left = "  " + c->path + (c->args.empty() ? "" : " " + c->args);
        if (left.size() + 2 > width) {
            left += "\n" + std::string(width, ' ');
        } else {
            left.append(width - left.size(), ' ');
        }
        out += left + Wrapped(c->summary, width, width) + "\n";
    }
    return out;
}

} // namespace

// "config diff" gives "config"; a one-word path gives an empty group.
std::string GroupOf(const CliCommand& command) {
    const auto space = command.path.find(' ');
    return space == std::string::npos ? std::string() : command.path.substr(0, space);
}

// Order: the command's own options, --port, --ini, --progress, then the global ones; this is both
// the order of the help and of the second pass's registration. --progress comes only with --port.
std::vector<CliOption> OptionsOf(const CliCommand& command) {
    std::vector<CliOption> options = command.options;
    const bool port = command.port || command.portOptional;
    if (port) {
        options.push_back(PortOption());
    }
    if (command.prefs) {
        options.push_back(IniOption());
    }
    if (port) {
        options.push_back(ProgressOption());
    }
    for (const CliOption& o : GlobalOptions()) {
        options.push_back(o);
    }
    return options;
}

std::string VersionText() {
    return std::string("tavin-cli ") + TAVIN_VERSION + "\n";
}

std::string CommandHelp(const CliCommand& c) {
    std::string summary = c.summary;
    // The table's summaries begin lower case for the command list; the help begins it as a
    // sentence.
    summary[0] = UpperChar(summary[0]);
    std::string out = UsageLine(c) + "\n" + Wrapped(summary, 0, 0) + ".\n";
    if (!c.details.empty()) {
        // The details' own line breaks end sentences; the rest is filled.
        std::string flowed = c.details;
        std::replace(flowed.begin(), flowed.end(), '\n', ' ');
        out += Wrapped(flowed, 0, 0) + "\n";
    }
    out += "\nOptions:\n" + OptionLines(OptionsOf(c));
    out += "\nOptions take their value as --name VALUE or --name=VALUE";
    out += c.port || c.portOptional ? "; --port may come\nbefore or after the command.\n" : ".\n";
    return out + kExitCodesHelp;
}

std::string GroupHelp(const std::string& group) {
    std::vector<const CliCommand*> members;
    for (const CliCommand& c : CliCommands()) {
        if (GroupOf(c) == group) {
            members.push_back(&c);
        }
    }
    return "Usage: tavin-cli " + group + " COMMAND [options]\n\nCommands:\n" +
           CommandList(members) + "\nSee tavin-cli " + group +
           " COMMAND --help for the options of each.\n" + kExitCodesHelp;
}

std::string MainHelp() {
    struct Section {
        const char* title;
        std::vector<const CliCommand*> commands;
    };
    Section sections[] = {
        {"Talking to a transmitter (--port N|DEVICE before or after the command):", {}},
        {"The sensor log:", {}},
        {"Configuration files:", {}},
        {"The platform's assignment (a transmitter with --port, else a file):", {}},
        {"This computer:", {}},
    };
    for (const CliCommand& c : CliCommands()) {
        const std::string group = GroupOf(c);
        // A group decides the section before --port does; an ungrouped command goes to the first
        // section if it needs a port, else to the last.
        const int at = group == "log"          ? 1
                       : group == "config"     ? 2
                       : group == "assignment" ? 3
                       : c.port                ? 0
                                               : 4;
        sections[at].commands.push_back(&c);
    }
    std::string out = "Usage: tavin-cli [--port N|DEVICE] COMMAND [ARGS] [options]\n"
                      "\n"
                      "The TAVIN transmitter configuration utility without windows.\n";
    for (const Section& s : sections) {
        out += "\n" + Wrapped(s.title, 0, 2) + "\n" + CommandList(s.commands);
    }
    out +=
        "\nOptions:\n" + OptionLines({PortOption(),
                                      IniOption(),
                                      ProgressOption(),
                                      GlobalOptions().front(),
                                      {{"version"}, "", "show the program version and exit", ""}});
    out += "\nEvery command takes --help. Options take their value as --name VALUE or\n"
           "--name=VALUE. Results go to standard output, progress and messages to\n"
           "standard error. --json output is described in docs/tavin-cli.md.\n";
    return out + kExitCodesHelp;
}

// run is true only when a command was found, every option was accepted, the argument count fits
// and a required --port was given; otherwise the message is already printed and exitCode is what
// the program returns.
CliParseOutcome ParseCommandLine(const std::vector<std::string>& words, CliArgs& args) {
    // The words cross Qt's parser and come back byte for byte, Latin-1 both
    // ways, whatever their encoding: a file name stays in the system's, a
    // password reaches the transmitter as typed.
    QStringList qwords("tavin-cli");
    for (const std::string& w : words) {
        qwords << Latin1(w);
    }
    // First pass: every option of every command, to find the command's words
    // wherever the options stand.
    QCommandLineParser first;
    // "-abc" is read as -a -b -c, in both passes alike.
    first.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const CliOption& o : AllOptions()) {
        first.addOption(ToQt(o));
    }
    // The result is ignored: errors are left to the second pass, which knows the command.
    first.parse(qwords);
    std::vector<std::string> positional;
    for (const QString& p : first.positionalArguments()) {
        positional.push_back(Latin1(p));
    }
    const bool help = first.isSet("help");
    const CliWriter& w = args.Writer();

    // Without a command only --help or a lone --version succeed; anything else prints the main
    // help to standard error and exits with 3.
    if (positional.empty()) {
        if (help) {
            w.Out(MainHelp());
            return {false, kExitOk};
        }
        // Any unknown option beside --version turns it into a usage error.
        if (first.isSet("version") && first.unknownOptionNames().isEmpty()) {
            w.Out(VersionText());
            return {false, kExitOk};
        }
        w.Err(MainHelp());
        return {false, kExitBadInput};
    }
    std::string path = positional[0];
    std::size_t used = 1;
    // A first word that is no command must be a group whose second word completes the path, e.g.
    // "config" then "diff".
    if (FindCommand(path) == nullptr) {
        if (!IsGroup(path)) {
            w.BadInput("unknown command '" + path + "' (see tavin-cli --help)");
            return {false, kExitBadInput};
        }
        if (positional.size() < 2 && help) {
            w.Out(GroupHelp(path));
            return {false, kExitOk};
        }
        if (positional.size() < 2) {
            w.Err(GroupHelp(path));
            return {false, kExitBadInput};
        }
        if (FindCommand(path + " " + positional[1]) == nullptr) {
            w.BadInput("unknown " + path + " command '" + positional[1] + "' (see tavin-cli " +
                       path + " --help)");
            return {false, kExitBadInput};
        }
        path += " " + positional[1];
        used = 2;
    }
    const CliCommand& command = *FindCommand(path);
    // --help after a command wins over any option error the second pass would find.
    if (help) {
        w.Out(CommandHelp(command));
        return {false, kExitOk};
    }

    // Second pass: only what this command takes.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const std::vector<CliOption> options = OptionsOf(command);
    for (const CliOption& o : options) {
        parser.addOption(ToQt(o));
    }
    const std::string seeHelp = " (see tavin-cli " + path + " --help)";
    // Qt names unknown options separately; without one the failure is a missing or an unwanted
    // value.
    if (!parser.parse(qwords)) {
        const QStringList unknown = parser.unknownOptionNames();
        const std::string why = unknown.isEmpty() ? ValueError(parser.errorText())
                                                  : UnknownOption(command, Latin1(unknown.front()));
        w.BadInput(why + seeHelp);
        return {false, kExitBadInput};
    }
    // The one or two command words are dropped; what remains are the command's own arguments.
    positional.erase(positional.begin(), positional.begin() + static_cast<std::ptrdiff_t>(used));
    if (static_cast<int>(positional.size()) < command.minArgs) {
        w.BadInput(path + " needs " + command.args + seeHelp);
        return {false, kExitBadInput};
    }
    if (static_cast<int>(positional.size()) > command.maxArgs) {
        // positional[maxArgs] is the first argument past the allowed count.
        w.BadInput(path + ": too many arguments, '" + positional[command.maxArgs] +
                   "' is one too many" + seeHelp);
        return {false, kExitBadInput};
    }
    for (const CliOption& o : options) {
        // Values are looked up and stored by the long name; Qt returns those given under the alias
        // as well.
        if (parser.isSet(Latin1(LongName(o)))) {
            std::vector<std::string> values;
            for (const QString& v : parser.values(Latin1(LongName(o)))) {
                values.push_back(Latin1(v));
            }
            args.Add(LongName(o), std::move(values));
        }
    }
    // Only commands that require a port are refused here; a portOptional command runs on a file
    // without one.
    if (command.port && args.Port().empty()) {
        w.BadInput(path + " talks to a transmitter: tavin-cli --port N|DEVICE " + path);
        return {false, kExitBadInput};
    }
    args.SetCommand(&command);
    args.SetPositional(std::move(positional));
    return {true, kExitOk};
}

// The ini default and the terminal flag go into CliArgs before parsing, so the command and the
// writer see them.
int RunCli(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
           const std::string& defaultIni, bool stderrIsTerminal) {
    CliArgs args(out, err);
    args.SetDefaultIni(defaultIni);
    args.SetStderrIsTerminal(stderrIsTerminal);
    const CliParseOutcome parsed = ParseCommandLine(words, args);
    if (!parsed.run) {
        return parsed.exitCode;
    }
    const int code = args.Command()->run(args);
    // Whatever the command buffered for standard output is written before its exit code is
    // returned.
    args.Writer().FlushOut();
    return code;
}

} // namespace tavin
