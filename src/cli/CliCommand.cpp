/*
 * Builds the table of tavin-cli commands and the options they take. Each entry carries a path of
 * one or two words, its usage text, how many positional arguments it takes, its options, its help
 * texts and the function that runs it. An option carries its names, its value name, its help and
 * what completion offers for its value. Command fills the common fields and Transmitter also sets
 * port; a few entries are then adjusted through c.back() right after push_back. The commands are
 * made once, on the first call of CliCommands, and the port, ini, progress and help options are
 * kept as separate function-local statics.
 */
#include "CliCommand.h"

#include "commands/AssignmentCheckCommand.h"
#include "commands/AssignmentImportCommand.h"
#include "commands/CheckConfigCommand.h"
#include "commands/ClockCommand.h"
#include "commands/CompletionCommand.h"
#include "commands/ConfigCheckCommand.h"
#include "commands/ConfigDiffCommand.h"
#include "commands/ConfigJsonCommand.h"
#include "commands/ConfigStatsCommand.h"
#include "commands/ConfigWriteCommand.h"
#include "commands/DisableCommand.h"
#include "commands/EnableCommand.h"
#include "commands/EnableLoggerCommand.h"
#include "commands/LogClearCommand.h"
#include "commands/LogDecodeCommand.h"
#include "commands/LogDumpCommand.h"
#include "commands/PortsCommand.h"
#include "commands/ReportCommand.h"
#include "commands/RetrieveCommand.h"
#include "commands/SendCommand.h"
#include "commands/StatusCommand.h"
#include "commands/UtcCommand.h"
#include "commands/VerifyCommand.h"

namespace tavin {

namespace {

// Options several commands share, spelled once.
const CliOption kJson{
    {"json"}, "", "print the result as one JSON object (see docs/tavin-cli.md)", ""};
// An empty value name marks a switch that takes no value. The last field is what completion offers
// for a value, and it is empty when nothing is offered.
const CliOption kTemplate{
    {"template"}, "", "read or write a template instead of a configuration file", ""};
// The last field is a space-separated word list that the completion offers for the value.
const CliOption kFirmware{{"firmware"},
                          "X.YY",
                          "firmware version for the feature switches (default: the one the "
                          "file's lines are written for, or the TAVINVersion preference when "
                          "newer); a firmware that would leave out what a file holds is an "
                          "error (exit 3)",
                          "1.15 1.25 1.30 1.35 1.53"};
// A switch like kJson, shared by the config commands, so its help reads the same on each.
const CliOption kAdvanced{{"advanced"},
                          "",
                          "advanced settings on (transmit powers, GPS calibration, invalid "
                          "character replacement)",
                          ""};

const CliOption kNoHistory{
    {"no-history"}, "", "do not keep the configuration in the station history", ""};
// "file" makes the completion offer file names for the value of --visit.
const CliOption kVisit{{"visit"},
                       "FILE",
                       "add what the command does to the site-visit record FILE (JSON; continued "
                       "when it exists, written after every event)",
                       "file"};

// Added at the end of the details of the commands that keep the configuration in the history.
constexpr char kHistoryDetails[] =
    "The configuration is kept in the station history (the KeepHistory and HistoryFolder "
    "preferences of [HISTORY]; by default under $XDG_DATA_HOME/tavin-utility).";

using Runner = int (*)(const CliArgs&);

// A command with `args` positional arguments (files, when there are any).
CliCommand Command(std::string path, std::string usage, int args, std::string summary,
                   std::vector<CliOption> options, std::string details, Runner run) {
    CliCommand c;
    c.path = std::move(path);
    c.args = std::move(usage);
    // minArgs and maxArgs start equal, so the count is exact; an entry that takes an optional
    // argument raises maxArgs after push_back.
    c.minArgs = c.maxArgs = args;
    c.summary = std::move(summary);
    c.details = std::move(details);
    c.options = std::move(options);
    // prefs starts on; commands that read no preferences turn it off after push_back, as log
    // decode, report and completion do.
    c.prefs = true;
    // Positional arguments complete as files; an entry that takes other words, or takes its
    // argument optionally, sets complete itself afterwards.
    c.complete = args > 0 ? "file" : "";
    c.run = run;
    return c;
}

// A command that talks to a transmitter.
CliCommand Transmitter(std::string path, std::string usage, int args, std::string summary,
                       std::vector<CliOption> options, std::string details, Runner run) {
    CliCommand c = Command(std::move(path), std::move(usage), args, std::move(summary),
                           std::move(options), std::move(details), run);
    // The one field that sets a transmitter command apart from a plain one.
    c.port = true;
    return c;
}

// Every --output also answers to -o and completes as a file; only the help differs between
// commands.
CliOption Output(const char* help) {
    return {{"output", "o"}, "FILE", help, "file"};
}

// The order of push_back is the order of CliCommands, and with it the order of the first words in
// the completion script.
std::vector<CliCommand> MakeCommands() {
    std::vector<CliCommand> c;

    // --- Talking to a transmitter ---
    c.push_back(
        Transmitter("retrieve", "-o FILE", 0, "read the whole configuration into FILE",
                    {Output("the configuration file to write (required)"), kNoHistory, kVisit},
                    kHistoryDetails, RunRetrieveCommand));
    // The details are literals joined with kHistoryDetails. It is wrapped in std::string so that +
    // concatenates text and does not try to add two character arrays.
    c.push_back(Transmitter(
        "send", "FILE", 1, "write the whole configuration held in FILE",
        {{{"password"}, "TEXT", "the password, when the transmitter asks for one", ""},
         {{"dry-run"},
          "",
          "read the transmitter and print what the send would change; send nothing",
          ""},
         {{"force"}, "", "send even when the local check finds an error in FILE", ""},
         {{"changes-only"},
          "",
          "read the transmitter first and send only the settings and tables that differ",
          ""},
         kJson,
         kNoHistory,
         kVisit},
        "FILE is first run through the local check of config check; on an error nothing is "
        "sent (exit 3) unless --force is given.\n"
        "The transmitter is disabled while the configuration goes in and stored at the end.\n"
        "--dry-run prints the changes as config diff does (the transmitter first, FILE second); "
        "exit 0 when nothing would change, 1 when something would, 3 when the local check "
        "finds an error (printed as config check prints it; the transmitter is not read).\n"
        "--changes-only reads the transmitter, then sends DTX (and the password), each setting "
        "that differs, each table that differs whole, and CFS. When the transmission mode, a "
        "channel with its bit rate or a data source changes, the whole configuration is sent "
        "and a note says why; the output line ends \"(changes only)\" when only the changes "
        "went.\n" +
            std::string(kHistoryDetails),
        RunSendCommand));
    // Commands with no arguments and no options take nothing but the shared options.
    c.push_back(Transmitter("enable", "", 0, "enable transmissions", {}, "", RunEnableCommand));
    c.push_back(Transmitter("enable-logger", "", 0, "enable the logger only", {}, "",
                            RunEnableLoggerCommand));
    c.push_back(Transmitter("disable", "", 0, "disable transmissions and the logger", {}, "",
                            RunDisableCommand));
    c.push_back(Transmitter("check-config", "", 0, "let the transmitter check its configuration",
                            {kJson}, "", RunCheckConfigCommand));
    c.push_back(Transmitter(
        "clock", "", 0, "read or set the transmitter's clock",
        {{{"set"}, "TIME [DATE]", "set the clock to hh:mm:ss mm/dd/yyyy", ""},
         {{"set-pc"}, "", "set the clock to this computer's UTC (the unit keeps UTC)", ""},
         kJson,
         kVisit},
        "--set takes the time and the date as one argument (\"hh:mm:ss mm/dd/yyyy\") or as two "
        "(--set hh:mm:ss mm/dd/yyyy).",
        RunClockCommand));
    c.back().maxArgs = 1; // the date of --set
    c.push_back(Transmitter(
        "utc", "", 0, "read or preset the UTC correction",
        {{{"set"}, "N", "preset the correction to N hours, a whole number from -255 to 255", ""},
         kJson},
        "", RunUtcCommand));
    c.push_back(Transmitter("status", "", 0, "identity, firmware, state and next transmissions",
                            {kJson, kVisit}, "", RunStatusCommand));
    // The --template here has its own help, which tells that a .tpl file is read as a template by
    // default.
    c.push_back(Transmitter(
        "verify", "GOLDEN", 1, "retrieve the configuration and compare it with GOLDEN",
        {{{"template"}, "", "read GOLDEN as a template (the default for a .tpl file)", ""}, kJson},
        "Prints the differences as config diff does (GOLDEN first, the transmitter second).\n"
        "Exit 0 when they are equal, 1 when they differ: a drift check for a fleet.",
        RunVerifyCommand));

    // --- The sensor log ---
    c.push_back(Transmitter(
        "log dump", "", 0, "retrieve the sensor log and print its records",
        {Output("write the records to FILE instead of standard output (only when the whole log "
                "has arrived)"),
         {{"hex"}, "", "the raw hex lines instead of decoded records (log decode reads them)", ""},
         {{"before"}, "mm/dd/yyyy[,hh:mm:ss]", "records at or before this time", ""},
         {{"after"}, "mm/dd/yyyy[,hh:mm:ss]", "records at or after this time", ""},
         {{"type"}, "Data|Event", "sensor records only, or events only", "Data Event"},
         {{"sdi12"}, "LIST", "the SDI-12 sensors whose records are shown", "all"},
         {{"internal"}, "LIST", "the internal sensors whose records are shown", "all"},
         {{"labels"},
          "FILE",
          "sensor labels and tipping-bucket settings from a configuration file instead of the "
          "transmitter",
          "file"},
         kVisit},
        "With any filter only the records that pass it are shown.\n"
        "LIST is items n or a-b joined by \",\" (0-2,4), or all; with only one of --sdi12 and "
        "--internal no sensor of the other kind is shown (events always are). Ctrl-C stops the "
        "retrieval (exit 130).",
        RunLogDumpCommand));
    // --yes also answers to -y; without it the command asks on standard input before erasing.
    c.push_back(Transmitter("log clear", "", 0, "erase the sensor log",
                            {{{"yes", "y"}, "", "erase without asking", ""}},
                            "Asks on standard input first; an erase not confirmed exits with 3.",
                            RunLogClearCommand));
    // log decode is a plain Command: it reads a saved hex file, so it does not set port.
    c.push_back(Command(
        "log decode", "HEXFILE", 1, "decode a raw hex log saved by the utility",
        {{{"labels"},
          "FILE",
          "take the sensor labels and the tipping-bucket multiplier from a configuration file",
          "file"}},
        "Reads the size line, then the hex lines, and prints the record lines the data log "
        "window shows, as it reads.",
        RunLogDecodeCommand));
    // It reads no preferences either, so prefs is turned off.
    c.back().prefs = false;

    // --- Site visits ---
    c.push_back(
        Command("report", "VISIT.json", 1, "render a kept site-visit record as its PDF report",
                {Output("the PDF to write (default: VISIT with .pdf for .json)")},
                "VISIT.json is a record written by the utility or by --visit.", RunReportCommand));
    // report renders a saved record and reads no preferences either.
    c.back().prefs = false;

    // --- Configuration files ---
    c.push_back(Command("config json", "FILE", 1, "print the configuration held in FILE as JSON",
                        {kTemplate, kFirmware, kAdvanced}, "", RunConfigJsonCommand));
    // One positional argument, the JSON document; the file written comes through -o, which the
    // usage text shows beside it.
    c.push_back(Command(
        "config write", "JSON -o FILE", 1, "write a configuration file from a JSON document",
        {Output("the file to create or replace (required)"), kTemplate, kFirmware, kAdvanced},
        "Keys left out keep their cleared values.", RunConfigWriteCommand));
    // kJson and the firmware and advanced switches are shared with the other config commands, so
    // their help reads the same.
    c.push_back(Command("config check", "FILE", 1,
                        "run the local check; exit 1 when it finds an error",
                        {kTemplate, kFirmware, kAdvanced, kJson},
                        "Errors name the page, the control and, for a table, the row as the "
                        "file's commands number it (from 0).",
                        RunConfigCheckCommand));
    c.push_back(Command("config stats", "FILE", 1, "message buffer sizes, lengths and durations",
                        {kTemplate, kFirmware, kAdvanced, kJson},
                        "The timed, random and ARGOS messages.", RunConfigStatsCommand));
    // Exactly two arguments, A and B. This --template has its own help because it applies to both
    // files.
    c.push_back(Command(
        "config diff", "A B", 2, "compare two configuration files or templates",
        {{{"template"}, "", "read both files as templates", ""}, kFirmware, kAdvanced, kJson},
        "Compares the settings field by field: changed settings with the old (A) and new (B) "
        "values, table rows added, removed or changed with the changed fields named, in the "
        "order of the configuration. A .tpl file is read as a template, and platform ids are "
        "not compared with a template.\nExit 0 when equal, 1 when different.",
        RunConfigDiffCommand));

    // --- The platform's assignment ---
    const CliOption table{{"table"},
                          "FILE",
                          "the operator's platform table: the whole table or one line of it",
                          "file"};
    // table and line are spelled once here and given to both assignment commands below.
    const CliOption line{
        {"line"}, "N", "the line of the table to take when the id is on several", ""};
    // Zero positional arguments: the table, the id and the output all come as options, which the
    // usage text names.
    c.push_back(Command(
        "assignment import", "--table FILE --id ID -o FILE", 0,
        "take a platform's assignment from the operator's table",
        {table,
         {{"id"}, "ID", "the platform's NESDIS id (8 hexadecimal digits)", ""},
         line,
         Output("the assignment file to write"),
         {{"keep"},
          "",
          "also keep the assignment with the station history, where assignment check finds it",
          ""},
         {{"no-history"}, "", "do not touch the station history (not with --keep)", ""}},
        "Prints the line found and writes the record. An id on several lines lists them and "
        "exits with 3 unless --line picks one; an id not found, a short line, a non-hexadecimal "
        "id or a non-numeric field is an error naming the line and the column (exit 3), and "
        "nothing is written.\n"
        "Needs -o FILE or --keep, or both. --keep keeps it in the folder of the station history "
        "(the HistoryFolder preference of [HISTORY]; by default under "
        "$XDG_DATA_HOME/tavin-utility), under the platform id.",
        RunAssignmentImportCommand));
    c.push_back(Command(
        "assignment check", "[CONFIG-FILE]", 0,
        "check the unit or a configuration file against the platform's assignment",
        {table,
         {{"id"}, "ID", "the id to look for in the table (default: the unit's GOES id)", ""},
         line,
         {{"assignment"}, "FILE", "an assignment file written by assignment import", "file"},
         kJson},
        "With --port, the unit's configuration is retrieved and its clock read against this "
        "computer's UTC; with CONFIG-FILE, the file's configuration is checked, without the "
        "clock.\n"
        "The assignment is the table's line for the id, the file of --assignment, or else the "
        "one kept with the station history for the unit's platform id (assignment import "
        "--keep).\n"
        "Prints one row per check (setting, the unit, the assignment, verdict, why) and the "
        "overall verdict. Exit 0 when every check passes (warnings allowed), 1 when one fails, "
        "3 when no assignment is found (an id not in the table is never a pass).",
        RunAssignmentCheckCommand));
    // One optional CONFIG-FILE: maxArgs is raised to 1 while minArgs stays 0.
    c.back().maxArgs = 1;
    // portOptional is set on this entry only. The details say it reads the unit with --port and a
    // configuration file otherwise.
    c.back().portOptional = true;
    // Command left complete empty for zero arguments; it is set back to "file" so the optional
    // CONFIG-FILE completes as a file.
    c.back().complete = "file";

    // --- The machine ---
    c.push_back(Command("ports", "", 0, "the serial ports of this computer", {kJson},
                        "Device, description, manufacturer, serial number, USB vendor and product "
                        "id, and the utility's port numbers (key Port<N> of section [COMM]) that "
                        "name each device.",
                        RunPortsCommand));
    c.push_back(Command("completion", "SHELL", 1, "print the shell completion script (bash)", {},
                        "source <(tavin-cli completion bash)", RunCompletionCommand));
    // completion only prints a script, so it reads no preferences.
    c.back().prefs = false;
    // Its argument is offered from the word list "bash", the one shell the script is made for.
    c.back().complete = "bash";
    return c;
}

} // namespace

// Built on the first call and then shared. A device path as its value is why it completes as a
// file.
const CliOption& PortOption() {
    static const CliOption o{{"port"},
                             "N|DEVICE",
                             "the transmitter's serial port: a number as the utility numbers "
                             "ports (key Port<N> of [COMM] in the preferences, else "
                             "/dev/ttyS<N-1>) or a device path",
                             "file"};
    return o;
}

// Like PortOption, a single static object; the value completes as a file.
const CliOption& IniOption() {
    static const CliOption o{{"ini"},
                             "FILE",
                             "the preferences file (default: tavin-utility.ini beside the program)",
                             "file"};
    return o;
}

// A switch with no value, so it has no completion kind.
const CliOption& ProgressOption() {
    static const CliOption o{
        {"progress"}, "", "show the progress even when standard error is not a terminal", ""};
    return o;
}

// The options listed here are not part of any command's own list; the list holds --help with its
// short -h.
const std::vector<CliOption>& GlobalOptions() {
    static const std::vector<CliOption> options = {
        {{"help", "h"}, "", "show the help of the command and exit", ""},
    };
    return options;
}

const std::vector<CliCommand>& CliCommands() {
    // A function-local static, so MakeCommands runs once, on first use, and the table lasts for
    // the rest of the program; C++ initialises such a static once even when threads call at the
    // same time.
    static const std::vector<CliCommand> commands = MakeCommands();
    return commands;
}

} // namespace tavin
