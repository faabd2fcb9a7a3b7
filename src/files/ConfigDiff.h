#pragma once
// Two configurations compared by what they put on the wire. Each side is
// first turned into the command lines a send or a saved file carries and read
// back through the same parsers; two models that send the same commands read
// back alike, so only what the transmitter would be told differently is
// reported (a tipping-bucket reset interval cleared as "0" and one read as
// "None" both send "TBA=0"). The differences are then named field by field on
// the model: the settings that changed with their old and new values, and the
// table rows added, removed or changed with the changed fields named, in the
// model's order. A row is there when it differs from the row of a cleared
// model.
//
// The command-line tool, the send preview and the station history share
// this; values are JSON texts so that every host can show or parse them.

#include "protocol/ParseContext.h"
#include "protocol/XmtrConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavin {

// One field of the model with its value as a JSON text ("95", "\"WIND\"",
// "true", "[true,false]"), in the model's own order.
struct ConfigField {
    std::string path;  // "TimedTx.Channel", "SDI12[3].Label"
    std::string table; // "SDI12" for a table row's field, else empty
    int row = -1;
    std::string name; // "Label"
    std::string value;
};

// Every field, in the order of the model's visitors (files/ConfigVisit.h).
std::vector<ConfigField> ConfigFields(const XmtrConfig& cfg);

struct FieldChange {
    std::string name;
    std::string oldValue; // JSON text; empty for an added row
    std::string newValue; // JSON text; empty for a removed row
};

struct ConfigDifference {
    enum class Kind { Changed, Added, Removed };
    Kind kind = Kind::Changed;
    std::string path;  // "TimedTx.Channel", or "SDI12[3]" for a row
    std::string table; // empty for a setting
    int row = -1;
    std::string oldValue, newValue;  // a setting, as JSON texts
    std::vector<FieldChange> fields; // a row: the fields that differ
    std::string page;                // the editor page that shows it: "SDI-12 Sensors"
};

struct DiffOptions {
    // A template carries no platform ids: they are not compared.
    bool skipPlatformIds = false;
};

// The editor page that shows the field or row at `path` ("TimedTx.Channel"
// -> "Transmission Setup").
std::string PageOfPath(const std::string& path);

// Field by field as the models hold them. a is the old side, b the new one;
// cleared is what an empty file loads as, which tells an unused row.
std::vector<ConfigDifference> DiffConfigs(const XmtrConfig& a, const XmtrConfig& b,
                                          const XmtrConfig& cleared, const DiffOptions& options);

// What an empty file loads as under ctx's preferences.
XmtrConfig ClearedConfig(const ParseContext& ctx);

// cfg as the transmitter would be left by it: its configuration lines (under
// ctx's feature switches and settings, in cfg's own transmission mode) read
// back into a cleared model.
XmtrConfig WireMeaning(const XmtrConfig& cfg, const ParseContext& ctx);

// a (old) and b (new) compared by meaning under ctx.
std::vector<ConfigDifference> DiffMeaning(const XmtrConfig& a, const XmtrConfig& b,
                                          const ParseContext& ctx, const DiffOptions& options = {});

// What a send clears on the unit without sending it again, cleared in cfg:
// the random triggers of a random transmission that is off, or does not
// take its data from the sensors.
void ClearWhatTheSendClears(XmtrConfig& cfg, const ParseContext& ctx);

// What a unit that holds `held` holds after a send of `next`: next, but for
// what the send leaves alone (see SendChanges), which keeps held's values.
XmtrConfig UnitAfterSend(const XmtrConfig& held, const XmtrConfig& next, const ParseContext& ctx);

// What a send of `next` changes on a unit that holds `held`: what the send
// leaves alone is no change (an advanced setting that was never read or
// typed is not sent; firmware from 1.15 on keeps its own GOES platform id
// when none is given).
std::vector<ConfigDifference> SendChanges(const XmtrConfig& held, const XmtrConfig& next,
                                          const ParseContext& ctx);

// A file holds a whole configuration when it carries every kind of line that
// saving what it loads as would write; otherwise it states only some
// settings.
bool IsWholeConfiguration(std::string_view text, const XmtrConfig& loaded, const ParseContext& ctx,
                          bool asTemplate);

// `base` with the settings that `text` states laid over it. A table the text
// names (a row, its count or its clearing) is stated whole; settings and
// tables it never names keep base's values.
XmtrConfig StatedOver(const XmtrConfig& base, std::string_view text, const ParseContext& ctx,
                      bool asTemplate);

// A golden file judged against what a unit holds: a whole configuration is
// compared whole, one that states only some settings only on those. The
// golden is the old side.
std::vector<ConfigDifference> VerifyAgainst(std::string_view goldenText, const XmtrConfig& held,
                                            const ParseContext& ctx, bool goldenTemplate);

// One line per difference:
//   TimedTx.Channel: 95 -> 96
//   SDI12[3] added: Label "WIND", Address "1"
//   SDI12[4] removed: Label "RAIN"
//   SDI12[2] changed: Label "LVL" -> "STG", Interval "00:15:00" -> "00:30:00"
std::string DiffText(const std::vector<ConfigDifference>& differences);

} // namespace tavin
