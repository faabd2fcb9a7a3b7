/*
 * Decodes a saved hex log file line by line into record lines on standard output, with sensor
 * labels applied first when --labels names a label file. After the last line it reports, as notes,
 * how the log was shaped: empty, without a size line, ending early, holding stray bytes or ending
 * in a cut record. A file that cannot be read and a file that holds no hex give different exit
 * codes.
 */
#include "LogDecodeCommand.h"

#include "cli/CliExit.h"
#include "cli/CliLog.h"
#include "datalog/ConfigLabels.h"
#include "datalog/SavedHexLog.h"
#include "datalog/TLOG_REC.h"

#include <fstream>

namespace tavin {

int RunLogDecodeCommand(const CliArgs& args) {
    // at(0) throws std::out_of_range when no positional argument is present.
    const std::string& hexFile = args.Positional().at(0);
    const CliWriter& w = args.Writer();
    TLOG_REC rec;
    if (const auto labelFile = args.Value("labels")) {
        XmtrConfig cfg;
        if (!LoadLabelFile(*labelFile, cfg, w)) {
            return kExitFile;
        }
        // Labels go into the record decoder before any line is read, so every printed record
        // already carries them.
        ApplyConfigLabels(cfg, rec);
    }
    std::ifstream in(hexFile, std::ios::binary);
    if (!in) {
        w.Note("cannot read '" + hexFile + "'");
        return kExitFile;
    }
    // Each record is printed as soon as it is whole, so that a log of any
    // size is decoded in the same little memory.
    SavedHexLogReader reader(rec);
    const auto print = [&w](const std::string& record) { w.OutLine(record); };
    std::string line;
    while (std::getline(in, line)) {
        reader.AddLine(line, print);
    }
    // bad() catches a read error; reaching the end of the file sets only eof and fail, which end
    // the loop normally.
    if (in.bad()) {
        w.FlushOut();
        w.Note("cannot read '" + hexFile + "'");
        return kExitFile;
    }
    reader.Finish(print);
    w.FlushOut();
    const SavedHexLogResult& result = reader.Result();
    // No hex at all is bad input rather than an empty log, so a wrong file does not end in
    // success.
    if (!result.anyHex) {
        return w.BadInput("'" + hexFile + "' holds no hex log");
    }
    if (result.empty) {
        w.Note("the log is empty");
    }
    if (!result.hasSizeLine) {
        w.Note("no size line; every line was read as data");
    } else if (result.dataLines < result.expectedLines) {
        w.Note(Formatted("the log ends early: %d of %d lines", static_cast<int>(result.dataLines),
                         static_cast<int>(result.expectedLines)));
    }
    if (result.skippedBytes > 0) {
        w.Note(Formatted("%lld byte(s) were not part of any record",
                         static_cast<long long>(result.skippedBytes)));
    }
    if (result.truncated) {
        w.Note("the last record is cut short and was skipped");
    }
    return kExitOk;
}

} // namespace tavin
