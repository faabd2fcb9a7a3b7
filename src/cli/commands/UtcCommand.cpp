/*
 * Reads or presets the transmitter's UTC correction. ParseUtcOptions checks --set before the port
 * opens. Utc then does one of two things. It stores the text on the port, issues SetUTC and waits
 * for the result. Or it clears the shown correction and the info messages, issues ReadUTC, runs
 * the session until idle, and reports what is left in ShownUTC, UTCSource and Infos.
 */
#include "UtcCommand.h"

#include "cli/CliExit.h"
#include "cli/PortSteps.h"
#include "support/StringRoutines.h"
#include "workflows/SupervisionTexts.h"

#include <QJsonArray>

namespace tavin {

namespace {

int Utc(CliPort& p, const UtcOptions& o) {
    StateCommands& state = p.Session().State();
    if (o.set) {
        p.UTCText = o.text;
        state.SetUTC();
        const int code = AwaitResult(p, false, o.json);
        // In text mode a refusal also shows the transmitter's last result text; in JSON mode only
        // the exit code reports it.
        if (code == kExitRefused && !o.json) {
            p.Writer().BoxNote(state.LastResult().Text);
        }
        return code;
    }
    // Both are cleared so that a value or message left by an earlier exchange is not reported as
    // this read's.
    p.ShownUTC.reset();
    p.Infos.clear();
    state.ReadUTC();
    if (!p.RunUntilIdle()) {
        return TimedOutExit(p.Writer());
    }
    QJsonArray messages;
    for (const std::string& info : p.Infos) {
        // The "manual UTC not available" message ends the read at once with the refused code,
        // dropping the messages already collected and any correction.
        if (info == texts::kManualUTCNotAvailable) {
            if (o.json) {
                p.Writer().Json({{"available", false}, {"messages", QJsonArray{JsonText(info)}}});
            } else {
                p.Writer().BoxNote(info);
            }
            return kExitRefused;
        }
        messages.append(JsonText(info));
        if (!o.json) {
            p.Writer().OutLine(BoxText(info));
        }
    }
    if (o.json) {
        QJsonObject doc{{"available", true}, {"messages", messages}};
        // Without a shown correction, "correction" is written as JSON null rather than left out.
        doc["correction"] = p.ShownUTC ? QJsonValue(*p.ShownUTC) : QJsonValue();
        doc["source"] = JsonText(p.UTCSource);
        p.Writer().Json(doc);
    } else if (p.ShownUTC) {
        const std::string source = p.UTCSource.empty() ? "" : " (" + p.UTCSource + ")";
        p.Writer().OutLine(std::to_string(*p.ShownUTC) + source);
    }
    return kExitOk;
}

} // namespace

Parsed<UtcOptions> ParseUtcOptions(const CliArgs& args) {
    UtcOptions o;
    o.json = args.Has("json");
    const auto value = args.Value("set");
    if (!value) {
        return o;
    }
    std::int32_t n = 0;
    o.set = true;
    o.text = *value;
    // The value must pass the text check, parse as a 32-bit integer and lie within ±255: "-12" is
    // accepted, while "300" parses but fails the range and gets the option error.
    if (IsUTCCorrectionText(o.text) && TextToInt32(o.text, n) && n >= -255 && n <= 255) {
        return o;
    }
    return OptionError{"--set takes a whole number from -255 to 255, not '" + o.text + "'"};
}

int RunUtcCommand(const CliArgs& args) {
    return WithPort(args, ParseUtcOptions, Utc);
}

} // namespace tavin
