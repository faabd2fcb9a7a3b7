#include "ConfigDiffCommand.h"

#include "cli/CliExit.h"
#include "cli/ConfigSession.h"
#include "files/ConfigDiff.h"

namespace tavin {

namespace {

int Diff(const ConfigOptions& o, ConfigSession& s, const CliArgs& args) {
    const bool templateA = o.asTemplate || IsTemplatePath(o.file);
    const bool templateB = o.asTemplate || IsTemplatePath(o.file2);
    // Both are read and compared under the firmware the newer of them needs.
    FirmwareForFiles(s, {o.file, o.file2});
    XmtrConfig a, b;
    if (!LoadConfig(o.file, templateA, s, a, args.Writer()) ||
        !LoadConfig(o.file2, templateB, s, b, args.Writer())) {
        return kExitFile;
    }
    // Two files that differ only in what the firmware leaves out would
    // compare equal: the drift would go unseen.
    if (!KeepsEverything(s, a, o.file, templateA, args.Writer()) ||
        !KeepsEverything(s, b, o.file2, templateB, args.Writer())) {
        return kExitBadInput;
    }
    DiffOptions options;
    options.skipPlatformIds = templateA || templateB;
    return PrintConfigDiff(args, DiffMeaning(a, b, s.Ctx, options), o.file, o.file2);
}

} // namespace

int RunConfigDiffCommand(const CliArgs& args) {
    return WithConfigSession(args, [&args](const ConfigOptions& o, ConfigSession& s,
                                           const CliWriter&) { return Diff(o, s, args); });
}

} // namespace tavin
