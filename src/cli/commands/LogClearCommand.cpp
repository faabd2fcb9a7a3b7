#include "LogClearCommand.h"

#include "cli/CliExit.h"
#include "cli/CliLog.h"
#include "datalog/DataLogTexts.h"
#include "support/StringRoutines.h"

#include <iostream>

namespace tavin {

namespace {

// The erase question on the terminal: only an explicit yes erases.
bool AskOnStdin(const std::string& question, const CliWriter& w) {
    w.Err(BoxText(question) + " [y/N] ");
    std::string answer;
    if (!std::getline(std::cin, answer)) {
        w.Err("\n");
        return false;
    }
    const auto first = answer.find_first_not_of(" \t\r");
    const auto last = answer.find_last_not_of(" \t\r");
    const std::string word =
        first == std::string::npos ? std::string() : answer.substr(first, last - first + 1);
    return SameText(word, "y") || SameText(word, "yes");
}

} // namespace

int RunLogClearCommand(const CliArgs& args) {
    const CliWriter& w = args.Writer();
    // Everything that can be checked is checked before the port is touched.
    if (const int code = CheckPreferencesFile(args); code != kExitOk) {
        return code;
    }
    if (!args.Has("yes") && !AskOnStdin(std::string(logtext::kEraseQuestion), w)) {
        w.BoxNote(std::string(logtext::kEraseCancelled));
        return kExitBadInput;
    }
    return WithPort(
        args, [&](CliPort& p) { return RunLogOperation(p, LogOperation{}, args.Progress()); });
}

} // namespace tavin
