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

// Runs a config command in a session opened from its options: the
// preferences, the firmware and the switches. The exit code of a session
// that cannot be opened (the message has been printed), or run()'s.
int WithConfigSession(
    const CliArgs& args,
    const std::function<int(const ConfigOptions&, ConfigSession&, const CliWriter&)>& run);

// The same for a command on the configuration file of its first argument:
// run() gets it loaded into a new model; kExitFile when it cannot be read.
int WithConfigFile(const CliArgs& args,
                   const std::function<int(const ConfigOptions&, ConfigSession&, const XmtrConfig&,
                                           const CliWriter&)>& run);

// Loads FILE into a new model of the session; false, with the reason on
// standard error, when it cannot be read.
bool LoadConfig(const std::string& file, bool asTemplate, ConfigSession& s, XmtrConfig& cfg,
                const CliWriter& w);

// A file whose name ends in ".tpl" holds a template.
bool IsTemplatePath(const std::string& path);

// Prints the differences (files/ConfigDiff.h) of nameA (old) and nameB (new)
// as text or, with --json, as JSON. 0 when there are none, 1 when there are.
int PrintConfigDiff(const CliArgs& args, const std::vector<ConfigDifference>& differences,
                    const std::string& nameA, const std::string& nameB);

// Runs "config ..." from the words after "config", through the whole
// parser, with defaultIni as the preferences file without --ini.
int RunConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& defaultIni);

} // namespace tavin
