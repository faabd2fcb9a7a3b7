#include "UtcCommand.h"

#include "cli/CliExit.h"
#include "cli/PortSteps.h"
#include "support/StringRoutines.h"
#include "workflows/SupervisionTexts.h"

#include <QJsonArray>

namespace tavin {

namespace {

// What "utc" was asked to do, checked before the port opens.
struct UtcOptions {
    bool set = false;
    std::string text;
};

std::optional<std::string> ReadUtcOptions(const CliArgs& args, UtcOptions& o) {
    const auto value = args.Value("set");
    if (!value) {
        return std::nullopt;
    }
    std::int32_t n = 0;
    o.set = true;
    o.text = *value;
    if (IsUTCCorrectionText(o.text) && TextToInt32(o.text, n) && n >= -255 && n <= 255) {
        return std::nullopt;
    }
    return "--set takes a whole number from -255 to 255, not '" + o.text + "'";
}

int Utc(CliPort& p, const UtcOptions& o, bool json) {
    StateCommands& state = p.Session().State();
    if (o.set) {
        p.UTCText = o.text;
        state.BtnSetUTCClick();
        const int code = AwaitResult(p, false, json);
        if (code == kExitRefused && !json) {
            p.Writer().BoxNote(state.LastResult().Text);
        }
        return code;
    }
    p.ShownUTC.reset();
    p.Infos.clear();
    state.BtnReadUTCClick();
    if (!p.RunUntilIdle()) {
        return TimedOutExit(p.Writer());
    }
    QJsonArray messages;
    for (const std::string& info : p.Infos) {
        if (info == texts::kManualUTCNotAvailable) {
            if (json) {
                p.Writer().Json({{"available", false}, {"messages", QJsonArray{Q(info)}}});
            } else {
                p.Writer().BoxNote(info);
            }
            return kExitRefused;
        }
        messages.append(Q(info));
        if (!json) {
            p.Writer().OutLine(BoxText(info));
        }
    }
    if (json) {
        QJsonObject doc{{"available", true}, {"messages", messages}};
        doc["correction"] = p.ShownUTC ? QJsonValue(*p.ShownUTC) : QJsonValue();
        doc["source"] = Q(p.UTCSource);
        p.Writer().Json(doc);
    } else if (p.ShownUTC) {
        const std::string source = p.UTCSource.empty() ? "" : " (" + p.UTCSource + ")";
        p.Writer().OutLine(std::to_string(*p.ShownUTC) + source);
    }
    return kExitOk;
}

} // namespace

int RunUtcCommand(const CliArgs& args) {
    UtcOptions options;
    if (auto error = ReadUtcOptions(args, options)) {
        return args.Writer().BoxBadInput(*error);
    }
    const bool json = args.Has("json");
    return WithPort(args, [&](CliPort& p) { return Utc(p, options, json); });
}

} // namespace tavin
