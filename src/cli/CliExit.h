#pragma once
// The exit codes of tavin-cli: one set for every command. Scripts and fleets
// branch on them, so a code keeps its meaning across commands; the help of
// every command ends with kExitCodesHelp and docs/tavin-cli.md lists them.

namespace tavin {

enum CliExit : int {
    kExitOk = 0, // done; equal configurations
    // The answer is no: the transmitter refused, the local check found an
    // error, the configurations differ.
    kExitRefused = 1,
    kExitCheckFailed = kExitRefused,
    kExitDiffer = kExitRefused,
    // No answer or no port; a file that cannot be read or written,
    // whichever command it is (the preferences --ini names too).
    kExitNoAnswer = 2,
    kExitFile = kExitNoAnswer,
    // A bad command line or bad input: a file send refuses because the local
    // check finds an error in it, or that the firmware asked for would lose
    // settings of.
    kExitBadInput = 3,
    kExitInterrupted = 130, // Ctrl-C, as shells report it
};

inline constexpr char kExitCodesHelp[] =
    "Exit codes: 0 success; 1 the transmitter refused, the check found an error or\n"
    "the configurations differ; 2 no answer, no port, or a file that cannot be read\n"
    "or written; 3 a bad command line or bad input (send: the local check found an\n"
    "error in FILE; a firmware that would leave out what a file holds).\n";

} // namespace tavin
