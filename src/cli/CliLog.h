#pragma once
// The sensor log commands' shared part: the labels a log is shown with, and
// the log read from or erased in a transmitter through the data log
// window's own logic, with the command line as its host.

#include "CliPort.h"
#include "CliWriter.h"
#include "protocol/XmtrConfig.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavin {

class DataLogController;

// Loads the configuration file whose labels and tipping-bucket settings a
// log is shown with (--labels FILE); false, with the reason on standard
// error, when it cannot be read.
bool LoadLabelFile(const std::string& path, XmtrConfig& cfg, const CliWriter& writer);

// A retrieval or an erase of the sensor log, as the command line asks for it.
struct LogOperation {
    bool dump = false;  // retrieve the log; else erase it
    std::string output; // dump: the file the records go to; empty: standard output
    bool hex = false;   // dump: the raw hex lines instead of records
    // dump: labels from a configuration file instead of the transmitter's.
    const XmtrConfig* labels = nullptr;
    // dump: sets the window's controls once the transmitter has told its
    // sensors; a message when they cannot be set.
    std::function<std::optional<std::string>(DataLogController&)> setControls;
};

// Runs the operation on the opened port, Ctrl-C standing for the box's
// abort; the messages are printed and the exit code returned.
int RunLogOperation(CliPort& port, const LogOperation& operation, bool progress);

} // namespace tavin
