#pragma once
// What the "config" commands share: their options, the session they read
// and write files in (the preferences, the firmware's feature switches and
// the parser context over them), and the printing of differences, which
// verify and send --dry-run use as well.

#include "CliArgs.h"
#include "CliWriter.h"
#include "files/ConfigDiff.h"
#include "protocol/GlbIni.h"
#include "protocol/ParseContext.h"
#include "protocol/UtilityControl.h"
#include "protocol/XmtrConfig.h"

#include <QJsonObject>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavin {

// The options of the config commands, as far as each takes them.
struct ConfigOptions {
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

// config write needs -o FILE; nothing else can be wrong before the files
// are read.
Parsed<ConfigOptions> ParseConfigOptions(const CliArgs& args);

// Everything a command needs besides the file: the preferences, the feature
// switches and the parser context over them.
struct ConfigSession {
    TGlbIni Ini;
    TUtilityControl Utility;
    ParseContext Ctx;
    // --firmware was given: the files are read and written under it and no
    // other, and what it would leave out is an error.
    bool FirmwareGiven = false;

    ConfigSession() = default;
    ConfigSession(const ConfigSession&) = delete;

    // A model as the utility starts with: cleared, presence from the preferences.
    XmtrConfig NewModel() {
        XmtrConfig cfg;
        cfg.ClearAll(Ini);
        cfg.InitPresence(Ini);
        Ctx.RederiveTxMode(cfg);
        return cfg;
    }
};

// Opens the session of the options: the preferences, the firmware (of
// --firmware, else of the preferences) and the switches. The exit code when
// it cannot (the message has been printed).
std::optional<int> OpenConfigSession(const ConfigOptions& o, ConfigSession& s, const CliWriter& w);

// Without --firmware, the session's firmware raised to what the files'
// lines need (files/FileFirmware.h): a file holds what it was written
// with, whatever firmware the preferences assume. A file that cannot be
// read is left to the load to report.
void FirmwareForFiles(ConfigSession& s, const std::vector<std::string>& files);

// Whether files written from cfg under the session's firmware keep all that
// cfg holds. Without --firmware, the firmware is first raised as far as
// that takes; with it, what it would leave out is named on standard error
// (name: the file it came from) and false returned: the command exits with
// kExitBadInput rather than lose it.
bool KeepsEverything(ConfigSession& s, const XmtrConfig& cfg, const std::string& name,
                     bool asTemplate, const CliWriter& w);

// The file of o (o.file, o.asTemplate) read into a new model of the
// session under the firmware its lines need (FirmwareForFiles, and with
// keepAll KeepsEverything): kExitOk, or the exit code of the failure, whose
// message has been printed. The file commands and send's local check read
// their file through this.
int ReadConfigFile(const ConfigOptions& o, ConfigSession& s, XmtrConfig& cfg, const CliWriter& w,
                   bool keepAll = true);

// Runs a config command in a session opened from its options: the
// preferences, the firmware and the switches. The exit code of a session
// that cannot be opened (the message has been printed), or run()'s.
int WithConfigSession(
    const CliArgs& args,
    const std::function<int(const ConfigOptions&, ConfigSession&, const CliWriter&)>& run);

// The same for a command on the configuration file of its first argument:
// run() gets it loaded into a new model, under the firmware its lines need;
// kExitFile when it cannot be read. keepAll: the command builds or checks
// from the model under the firmware, so that the firmware must keep
// everything the file holds (KeepsEverything).
int WithConfigFile(const CliArgs& args,
                   const std::function<int(const ConfigOptions&, ConfigSession&, const XmtrConfig&,
                                           const CliWriter&)>& run,
                   bool keepAll = true);

// Loads FILE into a new model of the session; false, with the reason on
// standard error, when it cannot be read.
bool LoadConfig(const std::string& file, bool asTemplate, ConfigSession& s, XmtrConfig& cfg,
                const CliWriter& w);

// A file whose name ends in ".tpl" holds a template.
bool IsTemplatePath(const std::string& path);

// Prints the differences (files/ConfigDiff.h) of nameA (old) and nameB (new)
// as text or, with --json, as JSON (with extra's members added). 0 when there
// are none, 1 when there are.
int PrintConfigDiff(const CliArgs& args, const std::vector<ConfigDifference>& differences,
                    const std::string& nameA, const std::string& nameB,
                    const QJsonObject& extra = {});

// Runs "config ..." from the words after "config", through the whole
// parser, with defaultIni as the preferences file without --ini.
int RunConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& defaultIni);

} // namespace tavin
