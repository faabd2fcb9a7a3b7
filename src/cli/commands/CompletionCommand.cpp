/*
 * Prints the bash completion script on standard output; any other shell name is refused as bad
 * input.
 */
#include "CompletionCommand.h"

#include "cli/BashCompletion.h"
#include "cli/CliExit.h"

namespace tavin {

int RunCompletionCommand(const CliArgs& args) {
    const std::string& shell = args.Positional().at(0);
    if (shell != "bash") {
        return args.Writer().BadInput("completion is made for bash, not '" + shell + "'");
    }
    args.Writer().Out(BashCompletionScript());
    return kExitOk;
}

} // namespace tavin
