/*
 * Holds the steps shared by config commands that work on files. WithConfigSession parses the
 * options, fixes the numeric locale and opens a session of preferences and firmware before it runs
 * a command, and WithConfigFile also reads the one input file into a model. Unless --firmware was
 * given, the firmware version only goes up: first to what the file texts need, then to the lowest
 * version that keeps the whole loaded model. With keepAll, a model that the chosen firmware would
 * still cut short stops the command, and the settings it would drop are listed.
 */
#include "ConfigSession.h"

#include "CliExit.h"
#include "CliParser.h"
#include "ConfigDiff.h"
#include "files/AtomicFile.h"
#include "files/ConfigFile.h"
#include "files/FileFirmware.h"
#include "files/Preferences.h"

#include <QFileInfo>

#include <algorithm>
#include <clocale>
#include <sstream>

namespace tavin {

std::optional<int> OpenConfigSession(const ConfigOptions& o, ConfigSession& s, const CliWriter& w) {
    const std::string& iniPath = o.ini;
    s.Ini = DefaultGlbIni(FolderOfFile(iniPath));
    if (!iniPath.empty()) {
        std::string why;
        const auto loaded = LoadGlbIni(iniPath, FolderOfFile(iniPath), s.Ini, &why);
        if (loaded != IniFile::LoadResult::Loaded && o.iniGiven) {
            w.Note("cannot read the preferences: " + why);
            return kExitFile;
        }
        if (loaded == IniFile::LoadResult::Unreadable) {
            w.Note("preferences not read, using the defaults: " + why);
        }
    }
    int code = VersionCodeFromDouble(s.Ini.TAVINVersion);
    if (o.firmware) {
        bool ok = false;
        code = VersionCodeFromText(*o.firmware, &ok);
        if (!ok) {
            w.Note("'" + *o.firmware + "' is not a firmware version (like 1.30)");
            return kExitBadInput;
        }
        // FirmwareGiven records an explicit --firmware, so the later steps leave the version
        // alone.
        s.FirmwareGiven = true;
    }
    s.Utility.SetVersionCode(code, s.Ini, true);
    s.Ctx.Utility = &s.Utility;
    s.Ctx.Ini = &s.Ini;
    s.Ctx.AdvancedSettings = o.advanced;
    return std::nullopt;
}

void FirmwareForFiles(ConfigSession& s, const std::vector<std::string>& files) {
    if (s.FirmwareGiven) {
        return;
    }
    // The highest need among the files wins, e.g. files needing 1.20 and 1.30 raise a session at
    // 1.10 to 1.30. Files that cannot be read count as needing nothing, and the version is never
    // lowered.
    int need = 0;
    for (const std::string& file : files) {
        std::string text;
        if (ReadWholeFile(file, text, nullptr, nullptr, kMaxConfigFileBytes)) {
            need = std::max(need, FirmwareNeededByText(text).code);
        }
    }
    if (need > s.Utility.VersionCode()) {
        s.Utility.SetVersionCode(need, s.Ini, true);
    }
}

bool KeepsEverything(ConfigSession& s, const XmtrConfig& cfg, const std::string& name,
                     bool asTemplate, const CliWriter& w) {
    DiffOptions options;
    // For a template, platform identifiers do not count as dropped.
    options.skipPlatformIds = asTemplate;
    const int now = s.Utility.VersionCode();
    if (!s.FirmwareGiven) {
        // Lines the text scan does not tell apart still decide: the lowest
        // firmware that keeps the whole model.
        if (const int keeping = LowestFirmwareKeeping(cfg, s.Ctx, now, options); keeping > now) {
            s.Utility.SetVersionCode(keeping, s.Ini, true);
        }
    }
    const std::vector<ConfigDifference> dropped = DroppedByFirmware(cfg, s.Ctx, options);
    if (dropped.empty()) {
        return true;
    }
    w.Note(name + " holds settings that firmware " + FirmwareText(s.Utility.VersionCode()) +
           " would leave out (as they are held -> as they would be left):");
    // The dropped settings are printed one indented line each on standard error, so standard
    // output stays empty when nothing is done.
    std::istringstream lines(DiffText(dropped));
    for (std::string line; std::getline(lines, line);) {
        w.Err("  " + line + "\n");
    }
    // The lowest keeping version is asked for again from the starting version. A result above 0 is
    // offered as the --firmware to use; otherwise only "nothing was done" is said.
    if (const int keeping = LowestFirmwareKeeping(cfg, s.Ctx, now, options); keeping > 0) {
        w.Note("nothing was done; --firmware " + FirmwareText(keeping) + " or newer keeps them");
    } else {
        w.Note("nothing was done");
    }
    return false;
}

Parsed<ConfigOptions> ParseConfigOptions(const CliArgs& args) {
    ConfigOptions o;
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
    // Here the whole command path is compared, so only "config write" requires -o.
    if (args.Command()->path == "config write" && o.output.empty()) {
        return OptionError{"config write needs -o FILE"};
    }
    return o;
}

int WithConfigSession(
    const CliArgs& args,
    const std::function<int(const ConfigOptions&, ConfigSession&, const CliWriter&)>& run) {
    const Parsed<ConfigOptions> parsed = ParseConfigOptions(args);
    // An option error is reported as bad input before the locale or the preferences are touched.
    if (!parsed.Ok()) {
        return args.Writer().BadInput(parsed.error);
    }
    const ConfigOptions& o = parsed.options;
    // QCoreApplication adopts the environment's locale for the C library;
    // durations and powers are written with "." whatever it says.
    std::setlocale(LC_NUMERIC, "C");
    ConfigSession s;
    if (const auto failed = OpenConfigSession(o, s, args.Writer())) {
        return *failed;
    }
    return run(o, s, args.Writer());
}

int ReadConfigFile(const ConfigOptions& o, ConfigSession& s, XmtrConfig& cfg, const CliWriter& w,
                   bool keepAll) {
    // The firmware is raised from the file's text before loading, so the load runs under the
    // raised version.
    FirmwareForFiles(s, {o.file});
    if (!LoadConfig(o.file, o.asTemplate, s, cfg, w)) {
        return kExitFile;
    }
    // keepAll refuses a model the firmware would cut short with kExitBadInput rather than
    // kExitFile, since the file itself was read.
    if (keepAll && !KeepsEverything(s, cfg, o.file, o.asTemplate, w)) {
        return kExitBadInput;
    }
    return kExitOk;
}

int WithConfigFile(const CliArgs& args,
                   const std::function<int(const ConfigOptions&, ConfigSession&, const XmtrConfig&,
                                           const CliWriter&)>& run,
                   bool keepAll) {
    return WithConfigSession(
        args, [&run, keepAll](const ConfigOptions& o, ConfigSession& s, const CliWriter& w) {
            XmtrConfig cfg;
            if (const int code = ReadConfigFile(o, s, cfg, w, keepAll); code != kExitOk) {
                return code;
            }
            return run(o, s, cfg, w);
        });
}

bool LoadConfig(const std::string& file, bool asTemplate, ConfigSession& s, XmtrConfig& cfg,
                const CliWriter& w) {
    // Each load starts from a cleared model, so nothing of an earlier file carries over.
    cfg = s.NewModel();
    const ConfigFileResult r = LoadConfigFile(file, cfg, s.Ctx, asTemplate);
    if (!r.Ok) {
        w.Note(r.Error);
    }
    return r.Ok;
}

bool IsTemplatePath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).suffix().compare("tpl", Qt::CaseInsensitive) ==
           0;
}

int PrintConfigDiff(const CliArgs& args, const std::vector<ConfigDifference>& differences,
                    const std::string& nameA, const std::string& nameB, const QJsonObject& extra) {
    const CliWriter& w = args.Writer();
    if (args.Has("json")) {
        QJsonObject doc = DiffJson(differences, nameA, nameB);
        // Keys of extra are inserted after the difference document and replace any of the same
        // name. In text mode extra is not printed.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            doc.insert(it.key(), it.value());
        }
        w.JsonIndented(doc);
    } else {
        w.Out(DiffText(differences));
    }
    w.FlushOut();
    return differences.empty() ? kExitOk : kExitDiffer;
}

int RunConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& defaultIni) {
    std::vector<std::string> words = {"config"};
    words.insert(words.end(), args.begin(), args.end());
    return RunCli(words, out, err, defaultIni, false);
}

} // namespace tavin
