/*
 * Runs the config subcommands on files alone. The options are copied out of the parsed arguments,
 * a Session is opened from the preferences and the firmware version, and RunConfigCommand passes
 * it to one handler per subcommand. Every handler that reads a file starts from a freshly cleared
 * model through Load. Results go to standard output through the writer, problems go to standard
 * error as notes, and each handler returns one of the CliExit codes.
 */
#include "ConfigCommand.h"

#include "CliExit.h"
#include "CliParser.h"
#include "ConfigDiff.h"
#include "ConfigJson.h"
#include "editor/BufferStats.h"
#include "editor/LocalValidation.h"
#include "editor/MessageStats.h"
#include "files/AtomicFile.h"
#include "files/ConfigFile.h"
#include "files/Preferences.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <clocale>
#include <cstdio>
#include <optional>

namespace tavin {
namespace {

// A JSON document larger than this is not a configuration.
constexpr std::size_t kMaxJsonBytes = 64u << 20;

// The command-line values one subcommand needs, copied once so the handlers do not ask the parser
// again; file2 stays empty unless a second positional word is given.
struct Options {
    std::string command;
    std::string file;
    std::string file2; // the second file of diff
    std::string output;
    std::string ini;
    bool iniGiven = false;
    std::optional<std::string> firmware;
    bool asTemplate = false;
    bool advanced = false;
    bool json = false;
};

// Everything a command needs besides the file: the preferences, the feature
// switches and the parser context over them.
struct Session {
    TGlbIni Ini;
    TUtilityControl Utility;
    ParseContext Ctx;

    Session() = default;
    // After OpenSession, Ctx holds pointers to this Session's own Utility and Ini, so a copy's
    // context would still point into the original.
    Session(const Session&) = delete;

    // A model as the utility starts with: cleared, presence from the preferences.
    XmtrConfig NewModel() {
        XmtrConfig cfg;
        cfg.ClearAll(Ini);
        cfg.InitPresence(Ini);
        Ctx.RederiveTxMode(cfg);
        return cfg;
    }
};

Options OptionsFrom(const CliArgs& args) {
    Options o;
    // The subcommand is the text after the first space of the command path, e.g. "config check"
    // gives "check"; with no space, npos + 1 wraps to 0 and the whole path is kept. at(0) needs at
    // least one positional word.
    o.command = args.Command()->path.substr(args.Command()->path.find(' ') + 1);
    o.file = args.Positional().at(0);
    if (args.Positional().size() > 1) {
        o.file2 = args.Positional()[1];
    }
    o.output = args.Value("output").value_or(std::string());
    o.ini = args.Ini();
    o.iniGiven = args.IniGiven();
    o.firmware = args.Value("firmware");
    o.asTemplate = args.Has("template");
    o.advanced = args.Has("advanced");
    o.json = args.Has("json");
    return o;
}

// The preferences, the firmware and the switches. Returns an exit code
// when it cannot.
std::optional<int> OpenSession(const Options& o, Session& s, const CliWriter& w) {
    const std::string& iniPath = o.ini;
    // The defaults are built first, relative to the preferences' folder, so a file that cannot be
    // loaded still leaves a complete set to use.
    s.Ini = DefaultGlbIni(FolderOfFile(iniPath));
    if (!iniPath.empty()) {
        std::string why;
        const auto loaded = LoadGlbIni(iniPath, FolderOfFile(iniPath), s.Ini, &why);
        // A failed load stops the command only for a file named with --ini. Otherwise an
        // unreadable file gets a note, and any other failed result goes on silently with the
        // defaults.
        if (loaded != IniFile::LoadResult::Loaded && o.iniGiven) {
            w.Note("cannot read the preferences: " + why);
            return kExitFile;
        }
        if (loaded == IniFile::LoadResult::Unreadable) {
            w.Note("preferences not read, using the defaults: " + why);
        }
    }
    // The firmware comes from the preferences unless --firmware names one, whose text must parse
    // (e.g. "1.30"); otherwise the command stops with kExitBadInput before any file is read.
    int code = VersionCodeFromDouble(s.Ini.TAVINVersion);
    if (o.firmware) {
        bool ok = false;
        code = VersionCodeFromText(*o.firmware, &ok);
        if (!ok) {
            w.Note("'" + *o.firmware + "' is not a firmware version (like 1.30)");
            return kExitBadInput;
        }
    }
    s.Utility.SetVersionCode(code, s.Ini, true);
    // From here on, loading and checking see the chosen firmware and preferences through the
    // context.
    s.Ctx.Utility = &s.Utility;
    s.Ctx.Ini = &s.Ini;
    s.Ctx.AdvancedSettings = o.advanced;
    return std::nullopt;
}

bool Load(const std::string& file, bool asTemplate, Session& s, XmtrConfig& cfg,
          const CliWriter& w) {
    // The model is rebuilt before each load, so the second file of Diff never inherits values from
    // the first.
    cfg = s.NewModel();
    const ConfigFileResult r = LoadConfigFile(file, cfg, s.Ctx, asTemplate);
    if (!r.Ok) {
        w.Note(r.Error);
    }
    return r.Ok;
}

int PrintJson(const Options& o, Session& s, const CliWriter& w) {
    XmtrConfig cfg;
    if (!Load(o.file, o.asTemplate, s, cfg, w)) {
        return kExitFile;
    }
    w.JsonIndented(ConfigToJson(cfg));
    return kExitOk;
}

int WriteFromJson(const Options& o, Session& s, const CliWriter& w) {
    std::string text;
    std::string why;
    // The kMaxJsonBytes cap (64 MiB) keeps a larger document from being read in.
    if (!ReadWholeFile(o.file, text, &why, nullptr, kMaxJsonBytes)) {
        w.Note(why);
        return kExitFile;
    }
    QJsonParseError parse{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size())), &parse);
    // A parse error is reported with Qt's message and the byte offset where parsing stopped. A
    // valid document whose top level is not an object is rejected next.
    if (parse.error != QJsonParseError::NoError) {
        w.Note(o.file + " is not a JSON document: " + parse.errorString().toStdString() +
               " at offset " + std::to_string(parse.offset));
        return kExitFile;
    }
    if (!doc.isObject()) {
        w.Note(o.file + ": a JSON object is expected");
        return kExitFile;
    }
    // The JSON fills a freshly cleared model, so keys the document leaves out keep the values
    // NewModel gave them.
    XmtrConfig cfg = s.NewModel();
    QString bad;
    if (!ConfigFromJson(doc.object(), cfg, bad)) {
        w.Note(o.file + ": " + bad.toStdString());
        return kExitFile;
    }
    // The document's ARGOS and SCD flags say which mode the file is written in.
    s.Ctx.RederiveTxMode(cfg);
    // Nothing is written unless the whole document converted, so a conversion error leaves
    // o.output untouched.
    const ConfigFileResult r = SaveConfigFile(o.output, cfg, s.Ctx, o.asTemplate);
    if (!r.Ok) {
        w.Note(r.Error);
        return kExitFile;
    }
    return kExitOk;
}

int Check(const Options& o, Session& s, const CliWriter& w) {
    XmtrConfig cfg;
    if (!Load(o.file, o.asTemplate, s, cfg, w)) {
        return kExitFile;
    }
    TConfigCheckError e = CheckLocalSetup(cfg, EditorValuesFromModel(cfg, o.advanced), s.Utility);
    std::string error = GetErrorString(e);
    // A row number means something only when the failing control is a grid, which ErrorGridColumn
    // shows by returning a column of 0 or more.
    bool hasRow = e.ErrorCode != kErrNone && ErrorGridColumn(e.ErrorControl, e.ErrorCode) >= 0;
    // Rows in use after an empty row would never be sent: the window's check
    // says so after its own checks pass, and so does this one.
    bool gap = false;
    // Gaps are looked for only when the local check passed. The first gap found supplies the
    // message, the page, the control and the empty row's number.
    if (e.ErrorCode == kErrNone) {
        if (const auto gaps = FindTableGaps(cfg, s.Utility); !gaps.empty()) {
            gap = true;
            error = GapText(gaps.front());
            e.ErrorPage = gaps.front().Page;
            e.ErrorControl = gaps.front().Control;
            e.ErrorRow = gaps.front().EmptyRow;
            hasRow = true;
        }
    }
    // A message longer than its window is worth knowing, but not a check error.
    const std::string windowWarning = TimedWindowWarning(cfg);
    // The template check says "Template" where the local check says
    // "Local Configuration".
    const bool ok = e.ErrorCode == kErrNone && !gap;
    // ok needs both no check error and no gap, e.g. a failing template check gives "Template
    // Error".
    const std::string verdict =
        std::string(o.asTemplate ? "Template" : "Local Configuration") + (ok ? " OK" : " Error");
    // JSON output carries the error details only on failure and the row only when hasRow is set.
    // The window warning appears whether or not the check passed, and the exit codes are the same
    // as for text.
    if (o.json) {
        QJsonObject doc;
        doc["ok"] = ok;
        doc["result"] = QString::fromStdString(verdict);
        if (!ok) {
            doc["error"] = QString::fromStdString(error);
            doc["page"] = QString::fromStdString(e.ErrorPage);
            doc["control"] = QString::fromStdString(e.ErrorControl);
            if (hasRow) {
                doc["row"] = e.ErrorRow;
            }
        }
        if (!windowWarning.empty()) {
            doc["warning"] = QString::fromStdString(windowWarning);
        }
        w.Json(doc);
        return ok ? kExitOk : kExitCheckFailed;
    }
    // The verdict line comes first, then the error and whichever of page, control and row are
    // known, each on its own line, with the warning last.
    w.OutLine(verdict);
    if (ok) {
        if (!windowWarning.empty()) {
            w.OutLine("Warning: " + windowWarning);
        }
        return kExitOk;
    }
    w.OutLine(error);
    if (!e.ErrorPage.empty()) {
        w.OutLine("Page: " + e.ErrorPage);
    }
    if (!e.ErrorControl.empty()) {
        w.OutLine("Control: " + e.ErrorControl);
    }
    if (hasRow) {
        w.OutLine("Row: " + std::to_string(e.ErrorRow));
    }
    if (!windowWarning.empty()) {
        w.OutLine("Warning: " + windowWarning);
    }
    return kExitCheckFailed;
}

int Diff(const Options& o, Session& s, const CliArgs& args) {
    // A file counts as a template when --template is given or its suffix is .tpl, decided for each
    // file. Platform identifiers are left out of the comparison if either side is a template.
    const bool templateA = o.asTemplate || IsTemplatePath(o.file);
    const bool templateB = o.asTemplate || IsTemplatePath(o.file2);
    XmtrConfig a, b;
    // Both files share one session, so they are read under the same preferences and firmware. A
    // failure to load either one stops with kExitFile after its note.
    if (!Load(o.file, templateA, s, a, args.Writer()) ||
        !Load(o.file2, templateB, s, b, args.Writer())) {
        return kExitFile;
    }
    DiffOptions options;
    options.skipPlatformIds = templateA || templateB;
    return PrintConfigDiff(args, DiffMeaning(a, b, s.Ctx, options), o.file, o.file2);
}

std::string Seconds(double s) {
    char buf[64];
    // Three decimals, e.g. 1.5 gives "1.500"; the "C" numeric locale set in RunConfigCommand makes
    // the separator a ".".
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

int Stats(const Options& o, Session& s, const CliWriter& w) {
    XmtrConfig cfg;
    if (!Load(o.file, o.asTemplate, s, cfg, w)) {
        return kExitFile;
    }
    const MessageFigures timed = TimedMessageFigures(cfg);
    const MessageFigures random = RandomMessageFigures(cfg);
    const MessageFigures argos = ARGOSMessageFigures(cfg, s.Utility.ExtendedTables());
    if (o.json) {
        // The JSON is assembled as text. Timed and Random figures are labelled as lengths, while
        // the ARGOS ones are labelled BufferBits and MsgBits.
        const auto bytes = [](const MessageFigures& f) {
            return "{\"BufferLength\":" + std::to_string(f.BufferLength) +
                   ",\"MsgLength\":" + std::to_string(f.MsgLength) +
                   ",\"Duration\":" + Seconds(f.Seconds) + "}";
        };
        w.OutLine("{\"Timed\":" + bytes(timed) + ",\"Random\":" + bytes(random) +
                  ",\"Argos\":{\"BufferBits\":" + std::to_string(argos.BufferLength) +
                  ",\"MsgBits\":" + std::to_string(argos.MsgLength) +
                  ",\"Duration\":" + Seconds(argos.Seconds) + "}}");
        return kExitOk;
    }
    // Text output uses the figures' own formatted texts, one group of three indented lines per
    // message kind.
    const auto group = [&](const char* name, const MessageFigures& f) {
        w.OutLine(name);
        w.OutLine("  Buffer Size: " + f.BufferText);
        w.OutLine("  Msg Length: " + f.MsgText);
        w.OutLine("  Duration: " + f.DurationText);
    };
    group("Timed", timed);
    group("Random", random);
    group("ARGOS", argos);
    return kExitOk;
}

} // namespace

bool IsTemplatePath(const std::string& path) {
    // QFileInfo's suffix is the text after the last dot, compared ignoring case: "site.TPL" is a
    // template, "site.tpl.bak" is not.
    return QFileInfo(QString::fromStdString(path)).suffix().compare("tpl", Qt::CaseInsensitive) ==
           0;
}

int PrintConfigDiff(const CliArgs& args, const std::vector<ConfigDifference>& differences,
                    const std::string& nameA, const std::string& nameB) {
    const CliWriter& w = args.Writer();
    if (args.Has("json")) {
        w.JsonIndented(DiffJson(differences, nameA, nameB));
    } else {
        w.Out(DiffText(differences));
    }
    // Results are otherwise buffered, so they are flushed before the exit code is returned; that
    // code is kExitDiffer whenever any difference exists.
    w.FlushOut();
    return differences.empty() ? kExitOk : kExitDiffer;
}

int RunConfigCommand(const CliArgs& args) {
    // QCoreApplication adopts the environment's locale for the C library;
    // durations and powers are written with "." whatever it says.
    std::setlocale(LC_NUMERIC, "C");
    const Options o = OptionsFrom(args);
    // A write without -o is rejected before the preferences are read, so no notes about them come
    // before the error.
    if (o.command == "write" && o.output.empty()) {
        return args.Writer().BadInput("config write needs -o FILE");
    }
    Session s;
    const CliWriter& w = args.Writer();
    if (const auto failed = OpenSession(o, s, w)) {
        return *failed;
    }
    if (o.command == "json") {
        return PrintJson(o, s, w);
    }
    if (o.command == "write") {
        return WriteFromJson(o, s, w);
    }
    if (o.command == "check") {
        return Check(o, s, w);
    }
    if (o.command == "diff") {
        return Diff(o, s, args);
    }
    // Any subcommand not matched above runs Stats.
    return Stats(o, s, w);
}

int RunConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& defaultIni) {
    // Prefixing "config" sends the words through RunCli, so they are parsed and dispatched as on
    // the command line, with defaultIni used when --ini is absent.
    std::vector<std::string> words = {"config"};
    words.insert(words.end(), args.begin(), args.end());
    return RunCli(words, out, err, defaultIni, false);
}

} // namespace tavin
