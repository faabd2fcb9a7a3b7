#include "RetrieveCommand.h"

#include "cli/CliExit.h"
#include "cli/PortSteps.h"
#include "files/ConfigFile.h"

#include <QFileInfo>

namespace tavin {

namespace {

int Retrieve(CliPort& p, const CliArgs& args, const std::string& file) {
    if (const int code = RetrieveAll(p); code != kExitOk) {
        return code;
    }
    KeepInHistory(p, args, HistoryKind::Retrieved, p.Config());
    const ConfigFileResult saved = SaveConfigFile(file, p.Config(), p.Context());
    if (!saved.Ok) {
        return p.Writer().BoxBadInput("cannot write '" + file + "': " + saved.Error);
    }
    p.Writer().OutLine("Configuration retrieved into " + file);
    return kExitOk;
}

} // namespace

int RunRetrieveCommand(const CliArgs& args) {
    const std::string file = args.Value("output").value_or(std::string());
    if (file.empty()) {
        return args.Writer().BoxBadInput("retrieve needs -o FILE");
    }
    const QFileInfo target(QString::fromStdString(file));
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        return args.Writer().BoxBadInput("cannot write into the folder of '" + file + "'");
    }
    return WithPort(args, [&](CliPort& p) { return Retrieve(p, args, file); });
}

} // namespace tavin
