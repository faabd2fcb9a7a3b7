/*
 * Reads the whole transmitter configuration and saves it to the file -o names. The option and the
 * folder's writability are checked before WithPort opens the port; Retrieve then reads everything,
 * keeps it in the history, lets an attached visit record it and writes the file.
 */
#include "RetrieveCommand.h"

#include "cli/CliExit.h"
#include "cli/CliVisit.h"
#include "cli/PortSteps.h"
#include "files/ConfigFile.h"

#include <QFileInfo>

namespace tavin {

namespace {

int Retrieve(CliPort& p, const CliArgs& args, const std::string& file) {
    if (const int code = RetrieveAll(p); code != kExitOk) {
        return code;
    }
    // History and the visit receive the configuration before the save, so they keep it even when
    // writing the file then fails.
    KeepInHistory(p, args, HistoryKind::Retrieved, p.Config());
    if (CliVisit* visit = p.Visit()) {
        visit->Read(p, args, "retrieve");
    }
    const ConfigFileResult saved = SaveConfigFile(file, p.Config(), p.Context());
    if (!saved.Ok) {
        p.Writer().BoxNote("cannot write '" + file + "': " + saved.Error);
        return kExitFile;
    }
    p.Writer().OutLine("Configuration retrieved into " + file);
    return kExitOk;
}

} // namespace

Parsed<RetrieveOptions> ParseRetrieveOptions(const CliArgs& args) {
    RetrieveOptions o;
    o.output = args.Value("output").value_or(std::string());
    if (o.output.empty()) {
        return OptionError{"retrieve needs -o FILE"};
    }
    return o;
}

int RunRetrieveCommand(const CliArgs& args) {
    const Parsed<RetrieveOptions> parsed = ParseRetrieveOptions(args);
    if (!parsed.Ok()) {
        return args.Writer().BoxBadInput(parsed.error);
    }
    const std::string& file = parsed.options.output;
    const QFileInfo target(QString::fromStdString(file));
    const QFileInfo folder(target.absolutePath());
    // Only the folder is checked here; whether a file already stands at the path is left to the
    // save.
    if (!folder.isDir() || !folder.isWritable()) {
        args.Writer().BoxNote("cannot write into the folder of '" + file + "'");
        return kExitFile;
    }
    return WithPort(args, [&](CliPort& p) { return Retrieve(p, args, file); });
}

} // namespace tavin
