#include "ConfigWriteCommand.h"

#include "cli/CliExit.h"
#include "cli/ConfigJson.h"
#include "cli/ConfigSession.h"
#include "files/AtomicFile.h"
#include "files/ConfigFile.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace tavin {

namespace {

// A JSON document larger than this is not a configuration.
constexpr std::size_t kMaxJsonBytes = 64u << 20;

int WriteFromJson(const ConfigOptions& o, ConfigSession& s, const CliWriter& w) {
    std::string text;
    std::string why;
    if (!ReadWholeFile(o.file, text, &why, nullptr, kMaxJsonBytes)) {
        w.Note(why);
        return kExitFile;
    }
    QJsonParseError parse{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size())), &parse);
    if (parse.error != QJsonParseError::NoError) {
        w.Note(o.file + " is not a JSON document: " + parse.errorString().toStdString() +
               " at offset " + std::to_string(parse.offset));
        return kExitFile;
    }
    if (!doc.isObject()) {
        w.Note(o.file + ": a JSON object is expected");
        return kExitFile;
    }
    XmtrConfig cfg = s.NewModel();
    QString bad;
    if (!ConfigFromJson(doc.object(), cfg, bad)) {
        w.Note(o.file + ": " + bad.toStdString());
        return kExitFile;
    }
    // The document's ARGOS and SCD flags say which mode the file is written in.
    s.Ctx.RederiveTxMode(cfg);
    // The document holds no firmware: the file is written for the lowest
    // that keeps all it holds, or refused under a --firmware that does not.
    if (!KeepsEverything(s, cfg, o.file, o.asTemplate, w)) {
        return kExitBadInput;
    }
    const ConfigFileResult r = SaveConfigFile(o.output, cfg, s.Ctx, o.asTemplate);
    if (!r.Ok) {
        w.Note(r.Error);
        return kExitFile;
    }
    return kExitOk;
}

} // namespace

int RunConfigWriteCommand(const CliArgs& args) {
    return WithConfigSession(args, WriteFromJson);
}

} // namespace tavin
