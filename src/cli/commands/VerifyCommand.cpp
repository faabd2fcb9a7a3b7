#include "VerifyCommand.h"

#include "cli/CliExit.h"
#include "cli/ConfigSession.h"
#include "cli/PortSteps.h"
#include "files/AtomicFile.h"
#include "files/ConfigDiff.h"
#include "files/ConfigFile.h"

namespace tavin {

namespace {

// Retrieves and judges the unit against the golden file by what each puts
// on the wire: a whole configuration on everything, a golden that states
// only some settings on those.
int Verify(CliPort& p, const CliArgs& args, const std::string& golden, bool goldenTemplate) {
    if (const int code = RetrieveAll(p); code != kExitOk) {
        return code;
    }
    std::string text;
    std::string why;
    if (!ReadWholeFile(golden, text, &why, nullptr, kMaxConfigFileBytes)) {
        p.Writer().BoxNote("cannot read '" + golden + "': " + why);
        return kExitFile;
    }
    return PrintConfigDiff(args, VerifyAgainst(text, p.Config(), p.Context(), goldenTemplate),
                           golden, "port " + args.Port());
}

} // namespace

Parsed<VerifyOptions> ParseVerifyOptions(const CliArgs& args) {
    VerifyOptions o;
    o.golden = args.Positional().at(0);
    o.asTemplate = args.Has("template") || IsTemplatePath(o.golden);
    return o;
}

int RunVerifyCommand(const CliArgs& args) {
    const VerifyOptions o = ParseVerifyOptions(args).options;
    if (const int code = CheckConfigFile(args.Writer(), o.golden, o.asTemplate); code != kExitOk) {
        return code;
    }
    return WithPort(args, [&](CliPort& p) { return Verify(p, args, o.golden, o.asTemplate); });
}

} // namespace tavin
