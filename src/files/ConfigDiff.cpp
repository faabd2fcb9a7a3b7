/*
 * Compares transmitter configurations field by field, and as the unit would understand them.
 * ConfigFields flattens a model through the VisitTop visitor into ConfigField entries, each with a
 * dotted path, a table and row, and its value written as JSON text. DiffConfigs pairs two such
 * lists by position: plain fields are reported one by one, and table rows as whole rows, judged
 * Added, Removed or Changed against a cleared configuration. WireMeaning passes a model through
 * its generated config text into a cleared model, so DiffMeaning compares only what a send
 * carries. UnitAfterSend predicts the unit after a send, SendChanges lists the resulting changes,
 * VerifyAgainst checks a held unit against a whole or partial golden text, and DiffText writes the
 * differences as lines.
 */
#include "files/ConfigDiff.h"

#include "files/ConfigFile.h"
#include "files/ConfigVisit.h"
#include "protocol/GlbIni.h"
#include "protocol/PlatformId.h"
#include "protocol/TableLine.h"
#include "protocol/UtilityControl.h"
#include "protocol/Vocabulary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace tavin {

namespace {

// --- Values as JSON texts ---------------------------------------------------------

// The single-byte text as a JSON string: UTF-8, with the escapes JSON needs.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                static const char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else if (c < 0x80) {
                out += ch;
            } else {
                // Bytes from 0x80 up are taken as Latin-1 and written as two UTF-8 bytes: 0xE9
                // becomes 0xC3 0xA9.
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }
    return out + "\"";
}

// JSON has no NaN or infinity, so those become null. to_chars writes the shortest text that reads
// back to the same double, so 0.1 gives "0.1".
std::string JsonNumber(double d) {
    if (!std::isfinite(d)) {
        return "null";
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// The visitor that flattens a model. Each overload adds one field with its value as JSON text.
// Table rows get the path prefix "key[i]." along with their table name and row number, so field
// Address of row 2 of SDI12 has the path "SDI12[2].Address". Record extends the prefix too, but
// its fields carry no table and row -1.
class Lister {
public:
    Lister(std::vector<ConfigField>& out, std::string prefix, std::string table, int row)
        : out_(out), prefix_(std::move(prefix)), table_(std::move(table)), row_(row) {}

    void operator()(const char* key, bool& b) { Add(key, b ? "true" : "false"); }
    void operator()(const char* key, std::int32_t& i) { Add(key, std::to_string(i)); }
    void operator()(const char* key, std::uint8_t& i) { Add(key, std::to_string(int(i))); }
    void operator()(const char* key, double& d) { Add(key, JsonNumber(d)); }
    void operator()(const char* key, std::string& s) { Add(key, JsonString(s)); }
    // A NUL character is listed as the empty string "" rather than a one-character string.
    void operator()(const char* key, char& c) {
        Add(key, JsonString(c == '\0' ? std::string() : std::string(1, c)));
    }
    void operator()(const char* key, OpFlagSet& flags) {
        Add(key, List(flags, [](bool f) { return std::string(f ? "true" : "false"); }));
    }
    void operator()(const char* key, std::array<std::uint8_t, kArgosDataPackSize>& pack) {
        Add(key, List(pack, [](std::uint8_t w) { return std::to_string(int(w)); }));
    }
    void operator()(const char* key, std::vector<std::string>& list) {
        Add(key, List(list, [](const std::string& s) { return JsonString(s); }));
    }
    template <typename R, typename F> void Record(const char* key, R& r, F visit) {
        Lister sub(out_, prefix_ + key + ".", std::string(), -1);
        visit(r, sub);
    }
    template <typename R, std::size_t N> void Table(const char* key, std::array<R, N>& rows) {
        for (std::size_t i = 0; i < N; ++i) {
            Lister sub(out_, prefix_ + key + "[" + std::to_string(i) + "].", key, int(i));
            VisitRow(rows[i], sub);
        }
    }

private:
    template <typename C, typename F> static std::string List(const C& items, F shown) {
        std::string out = "[";
        for (const auto& item : items) {
            // A comma goes before every item except the first, since out holds only "[" until
            // then.
            out += (out.size() > 1 ? "," : "") + shown(item);
        }
        return out + "]";
    }
    void Add(const char* key, std::string value) {
        out_.push_back({prefix_ + key, table_, row_, key, std::move(value)});
    }

    std::vector<ConfigField>& out_;
    std::string prefix_;
    std::string table_;
    int row_;
};

// --- Field comparison -----------------------------------------------------------

// Editor bookkeeping rather than settings: whether the editor holds changes
// not yet copied back, whether a grid row may be edited (the row after the
// last defined one may), and which advanced settings were read or typed
// (their values are compared themselves).
bool IsBookkeeping(const ConfigField& f) {
    return f.path == "TimedTx.Modified" || f.path == "RandomTx.Modified" ||
           f.path == "General.AdvancedKnown" || (f.table == "SDI12" && f.name == "Enabled");
}

// The fields that are compared.
std::vector<ConfigField> Compared(const XmtrConfig& cfg, const DiffOptions& options) {
    // skipPlatformIds drops both platform ids from the comparison, whatever their values.
    std::vector<ConfigField> fields = ConfigFields(cfg);
    std::erase_if(fields, [&](const ConfigField& f) {
        return IsBookkeeping(f) || (options.skipPlatformIds &&
                                    (f.path == "PlatformIdGoes" || f.path == "PlatformIdArgos"));
    });
    return fields;
}

using Row = std::vector<const ConfigField*>;

// The fields of every row, by table and row, in the model's order.
std::map<std::pair<std::string, int>, Row> RowsOf(const std::vector<ConfigField>& fields) {
    // Plain fields have an empty table and are left out. Row fields are grouped under (table,
    // row), each group keeping the visitor's field order.
    std::map<std::pair<std::string, int>, Row> rows;
    for (const ConfigField& f : fields) {
        if (!f.table.empty()) {
            rows[{f.table, f.row}].push_back(&f);
        }
    }
    return rows;
}

// Compares field by field, in order. Rows of different lengths are never the same.
bool SameRow(const Row& x, const Row& y) {
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (x[i]->value != y[i]->value) {
            return false;
        }
    }
    return x.size() == y.size();
}

// --- Meaning ----------------------------------------------------------------------

int VersionCode(const ParseContext& ctx) {
    // Without a utility control the version is 0, so rules that start at some version do not
    // apply.
    return ctx.Utility != nullptr ? ctx.Utility->VersionCode() : 0;
}

// Splits at each CR or LF. The empty piece between CR and LF, and any blank line, are skipped:
// "A\r\n\r\nB" calls fn with "A" and "B" only.
template <typename F> void ForEachTextLine(std::string_view text, F fn) {
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (!line.empty()) {
            fn(line);
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

// The leading mnemonic of each line; repeated mnemonics count once.
std::set<std::string> MnemonicsOf(const std::vector<std::string>& lines) {
    std::set<std::string> out;
    for (const std::string& line : lines) {
        out.emplace(LeadingMnemonic(line));
    }
    return out;
}

} // namespace

std::vector<ConfigField> ConfigFields(const XmtrConfig& cfg) {
    // The visitors take the fields by non-const reference, so they walk a copy and cfg stays
    // untouched.
    XmtrConfig copy = cfg; // the visitors take the fields by reference
    std::vector<ConfigField> fields;
    Lister lister(fields, std::string(), std::string(), -1);
    VisitTop(copy, lister);
    return fields;
}

std::string PageOfPath(const std::string& path) {
    // The top name runs up to the first "." or "[": "SDI12[3].Address" gives "SDI12".
    // "TimedTx.Channel" gives "TimedTx", which is not in the map, so it falls to "Transmission
    // Setup".
    const std::string top = path.substr(0, path.find_first_of(".["));
    static const std::map<std::string, std::string> kPages = {
        {"General", "General Setup"},
        {"Equations", "Equations"},
        {"SDI12", "SDI-12 Sensors"},
        {"SensorCountSDI12", "SDI-12 Sensors"},
        {"SDI12Present", "SDI-12 Sensors"},
        {"Internal", "Internal Sensors"},
        {"SensorCountInternal", "Internal Sensors"},
        {"InternalPresent", "Internal Sensors"},
        {"TippingBucket", "Internal Sensors"},
        {"MinMaxAvg", "Sensor Min Max Avg"},
        {"TimedData", "Timed Data Buffer"},
        {"RandomData", "Random Data Buffer"},
        {"RandomTriggers", "Random Triggers"},
    };
    // Checked before the map lookup, since every other RandomTx path belongs to the Transmission
    // Setup page.
    if (path == "RandomTx.ArgosDataPack") {
        return "ARGOS/SCD Data Pack";
    }
    // The platform id is typed on the start page; the ARGOS power sits with
    // the other transmit powers, and the transmission type is chosen there too.
    if (path == "PlatformIdGoes" || path == "PlatformIdArgos") {
        return "Configuration Options";
    }
    if (path == "RandomTx.ArgosTxPower" || path == "RandomTx.ArgosEnabled" ||
        path == "RandomTx.ScdEnabled") {
        return "General Setup";
    }
    const auto it = kPages.find(top);
    return it != kPages.end() ? it->second : "Transmission Setup";
}

std::vector<ConfigDifference> DiffConfigs(const XmtrConfig& a, const XmtrConfig& b,
                                          const XmtrConfig& cleared, const DiffOptions& options) {
    // The three lists are paired by index below. They come from the same visitor with the same
    // options, so they name the same fields in the same order.
    const std::vector<ConfigField> fa = Compared(a, options);
    const std::vector<ConfigField> fb = Compared(b, options);
    const std::vector<ConfigField> fc = Compared(cleared, options);
    auto rowsA = RowsOf(fa);
    auto rowsB = RowsOf(fb);
    auto rowsC = RowsOf(fc);

    std::vector<ConfigDifference> out;
    for (std::size_t i = 0; i < fa.size() && i < fb.size(); ++i) {
        const ConfigField& x = fa[i];
        if (x.table.empty()) {
            if (x.value != fb[i].value) {
                ConfigDifference d;
                d.path = x.path;
                d.oldValue = x.value;
                d.newValue = fb[i].value;
                d.page = PageOfPath(d.path);
                out.push_back(std::move(d));
            }
            continue;
        }
        // Every field of a row reaches this point, so only the row's first field opens the
        // comparison and the rest are skipped.
        if (x.name != rowsA[{x.table, x.row}].front()->name) {
            continue; // a row is compared once, at its first field
        }
        const Row& ra = rowsA[{x.table, x.row}];
        const Row& rb = rowsB[{x.table, x.row}];
        const Row& rc = rowsC[{x.table, x.row}];
        if (SameRow(ra, rb)) {
            continue;
        }
        ConfigDifference d;
        d.path = x.table + "[" + std::to_string(x.row) + "]";
        d.table = x.table;
        d.row = x.row;
        d.page = PageOfPath(d.path);
        // A row counts as present where it differs from the cleared one. If it differs in both a
        // and b, it is Changed; if only in b, it is Added; otherwise it is Removed. A row blank in
        // a and filled in b is Added, and lists only b's fields that differ from the cleared ones.
        const bool inA = !SameRow(ra, rc);
        const bool inB = !SameRow(rb, rc);
        d.kind = inA && inB ? ConfigDifference::Kind::Changed
                 : inB      ? ConfigDifference::Kind::Added
                            : ConfigDifference::Kind::Removed;
        for (std::size_t k = 0; k < ra.size() && k < rb.size() && k < rc.size(); ++k) {
            switch (d.kind) {
            case ConfigDifference::Kind::Changed:
                if (ra[k]->value != rb[k]->value) {
                    d.fields.push_back({ra[k]->name, ra[k]->value, rb[k]->value});
                }
                break;
            case ConfigDifference::Kind::Added:
                if (rb[k]->value != rc[k]->value) {
                    d.fields.push_back({rb[k]->name, std::string(), rb[k]->value});
                }
                break;
            case ConfigDifference::Kind::Removed:
                if (ra[k]->value != rc[k]->value) {
                    d.fields.push_back({ra[k]->name, ra[k]->value, std::string()});
                }
                break;
            }
        }
        out.push_back(std::move(d));
    }
    return out;
}

XmtrConfig ClearedConfig(const ParseContext& ctx) {
    // Without an ini, the clearing uses a default-constructed TGlbIni.
    const TGlbIni defaults;
    const TGlbIni& ini = ctx.Ini != nullptr ? *ctx.Ini : defaults;
    XmtrConfig cfg;
    cfg.ClearAll(ini);
    cfg.InitPresence(ini);
    // The empty text still goes through the loader, so the cleared model has passed the same
    // loading as every model it is compared with. The host's callbacks are removed.
    ParseContext quiet = ctx;
    quiet.TxModeChanged = nullptr;
    quiet.PostMessage = nullptr;
    LoadConfigText("", cfg, quiet, false);
    return cfg;
}

XmtrConfig WireMeaning(const XmtrConfig& cfg, const ParseContext& ctx) {
    // The host's callbacks are not told about a comparison.
    ParseContext own = ctx;
    own.TxModeChanged = nullptr;
    own.PostMessage = nullptr;
    // The mode is derived from cfg itself, so the text is generated as cfg's own mode would send
    // it.
    own.RederiveTxMode(cfg);
    const std::string text = JoinConfigLines(CreateConfigData(cfg, own));
    // Loading into a cleared model brings back every field the text does not carry as cleared, so
    // differences in fields that are never sent drop out.
    XmtrConfig out = ClearedConfig(own);
    LoadConfigText(text, out, own, false);
    return out;
}

std::vector<ConfigDifference> DiffMeaning(const XmtrConfig& a, const XmtrConfig& b,
                                          const ParseContext& ctx, const DiffOptions& options) {
    // The cleared model takes the same round trip, so all three models are compared on the same
    // terms.
    return DiffConfigs(WireMeaning(a, ctx), WireMeaning(b, ctx),
                       WireMeaning(ClearedConfig(ctx), ctx), options);
}

void ClearWhatTheSendClears(XmtrConfig& cfg, const ParseContext& ctx) {
    // The triggers are cleared and sent only for a random transmission that
    // takes its data from the sensors, with the triggers' page shown.
    if (!cfg.RandomEnabled || cfg.RandomTx.DataSource != 1 || !PrefsOf(ctx).RdfTabVisible) {
        cfg.ClearRandomTriggers();
    }
}

// held is what the unit holds now and next is the model being sent; the result is what the unit
// should hold afterwards.
XmtrConfig UnitAfterSend(const XmtrConfig& held, const XmtrConfig& next, const ParseContext& ctx) {
    XmtrConfig sent = next;
    ClearWhatTheSendClears(sent, ctx);
    // A transmission switched off goes out as its channel 0 alone: the unit
    // keeps the rest of its setup as it held it.
    if (!next.TimedEnabled) {
        sent.TimedTx = held.TimedTx;
        // "TCH=0" names no bit rate: it reads back as the first.
        sent.TimedTx.Channel = 0;
        sent.TimedTx.BitRate = 0;
        // Modified is editor bookkeeping, so it follows next rather than the unit.
        sent.TimedTx.Modified = next.TimedTx.Modified;
    }
    if (!next.RandomEnabled) {
        // The mode, the ARGOS channel, data pack and power go out whatever
        // the random transmission's state; "RCH=0" reads back with the
        // first bit rate.
        const TRandomTxParams& own = next.RandomTx;
        TRandomTxParams r = held.RandomTx;
        r.Modified = own.Modified;
        r.Channel = 0;
        r.BitRate = 0;
        r.ArgosEnabled = own.ArgosEnabled;
        r.ScdEnabled = own.ScdEnabled;
        r.ArgosChannel = own.ArgosChannel;
        r.ArgosDataPack = own.ArgosDataPack;
        r.ArgosTxPower = own.ArgosTxPower;
        sent.RandomTx = std::move(r);
    }
    // The advanced settings go out only where they were read or typed; the
    // others stay as the unit holds them.
    const std::uint8_t unsent = held.General.AdvancedKnown & ~sent.General.AdvancedKnown;
    TGeneralSettings& g = sent.General;
    const TGeneralSettings& h = held.General;
    if (unsent & kKnownInvalidReplace) {
        g.InvalidReplaceChar = h.InvalidReplaceChar;
    }
    if (unsent & kKnownTxPower) {
        g.TxPower100 = h.TxPower100;
        g.TxPower300 = h.TxPower300;
        g.TxPower1200 = h.TxPower1200;
    }
    if (unsent & kKnownGpsTcxo) {
        g.GpsTcxoCal = h.GpsTcxoCal;
    }
    if (unsent & kKnownGpsOcxo) {
        g.GpsOcxoCal = h.GpsOcxoCal;
    }
    if (unsent & kKnownGpsTimeout) {
        g.GpsSyncTimeout = h.GpsSyncTimeout;
    }
    if (unsent & kKnownArgosTxPower) {
        sent.RandomTx.ArgosTxPower = held.RandomTx.ArgosTxPower;
    }
    // Afterwards the unit's values count as known for every bit known on either side.
    g.AdvancedKnown |= unsent;
    // A non-ARGOS send with an empty GOES id leaves a unit at kKeepsOwnIdVersion or later with its
    // own id.
    if (!sent.RandomTx.ArgosEnabled && sent.PlatformIdGoes.empty() &&
        VersionCode(ctx) >= kKeepsOwnIdVersion) {
        sent.PlatformIdGoes = held.PlatformIdGoes;
    }
    return sent;
}

std::vector<ConfigDifference> SendChanges(const XmtrConfig& held, const XmtrConfig& next,
                                          const ParseContext& ctx) {
    return DiffMeaning(held, UnitAfterSend(held, next, ctx), ctx);
}

// True when the text states every mnemonic that the generated config or template for loaded would
// contain. Blank mnemonics and the storing command are not required.
bool IsWholeConfiguration(std::string_view text, const XmtrConfig& loaded, const ParseContext& ctx,
                          bool asTemplate) {
    ParseContext own = ctx;
    own.TxModeChanged = nullptr;
    own.RederiveTxMode(loaded);
    std::set<std::string> saved =
        MnemonicsOf(asTemplate ? CreateTemplateData(loaded, own) : CreateConfigData(loaded, own));
    // Storing is no setting, and a file need not end with it.
    saved.erase(std::string(mn::CFS));
    saved.erase(std::string());
    std::vector<std::string> lines;
    ForEachTextLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    const std::set<std::string> stated = MnemonicsOf(lines);
    // std::includes needs both ranges sorted, which the std::set ordering gives.
    return std::includes(stated.begin(), stated.end(), saved.begin(), saved.end());
}

// Applies a partial text over base. Every table the text names is cleared first, so rows it does
// not state come out empty. Tables it does not name, and other settings, keep base's values unless
// the text sets them.
XmtrConfig StatedOver(const XmtrConfig& base, std::string_view text, const ParseContext& ctx,
                      bool asTemplate) {
    std::set<std::string> tables;
    ForEachTextLine(text, [&](std::string_view line) {
        if (std::string t = TableOfLine(line); !t.empty()) {
            tables.insert(std::move(t));
        }
    });
    XmtrConfig out = base;
    const auto named = [&](const char* table) { return tables.count(table) > 0; };
    if (named("SDI12")) {
        out.ClearSDI12();
    }
    if (named("Internal")) {
        // Clearing Internal would also clear the tipping bucket, so the bucket is saved and put
        // back.
        const TTippingBucket bucket = out.TippingBucket; // a setting of its own
        out.ClearInternal();
        out.TippingBucket = bucket;
    }
    if (named("TimedData")) {
        out.ClearTimedData();
    }
    if (named("RandomData")) {
        out.ClearRandomData();
    }
    if (named("RandomTriggers")) {
        out.ClearRandomTriggers();
    }
    if (named("MinMaxAvg")) {
        out.ClearMinMaxAvg();
    }
    if (named("Equations")) {
        out.ClearEquations();
    }
    if (named("ArgosDataPack")) {
        out.RandomTx.ArgosDataPack.fill(0);
    }
    ParseContext own = ctx;
    own.TxModeChanged = nullptr;
    own.PostMessage = nullptr;
    own.RederiveTxMode(out);
    ParseFileData(text, out, own, asTemplate);
    // The enable flags are derived as after any load, for the mode set from out.
    out.DeriveEnabledAfterLoad(own.IsArgosMode());
    return out;
}

std::vector<ConfigDifference> VerifyAgainst(std::string_view goldenText, const XmtrConfig& held,
                                            const ParseContext& ctx, bool goldenTemplate) {
    ParseContext own = ctx;
    own.TxModeChanged = nullptr;
    own.PostMessage = nullptr;
    // The golden text is loaded into a cleared model, so anything it does not state reads as
    // cleared.
    XmtrConfig golden = ClearedConfig(own);
    LoadConfigText(goldenText, golden, own, goldenTemplate);
    const XmtrConfig heldMeaning = WireMeaning(held, ctx);
    // A whole golden text is expected exactly as loaded. A partial one is expected as the unit's
    // held setup with the stated parts laid over it.
    const XmtrConfig expected = IsWholeConfiguration(goldenText, golden, ctx, goldenTemplate)
                                    ? golden
                                    : StatedOver(heldMeaning, goldenText, ctx, goldenTemplate);
    DiffOptions options;
    options.skipPlatformIds = goldenTemplate;
    // expected is passed first, so each difference's old value is the golden one and its new value
    // the unit's.
    return DiffMeaning(expected, heldMeaning, ctx, options);
}

// A plain field gives "TimedTx.Channel: 5 -> 7". A row gives "SDI12[0] changed: Address \"0\" ->
// \"1\"", with strings in their JSON quotes. Added rows show only new values, and removed rows
// only old ones.
std::string DiffText(const std::vector<ConfigDifference>& differences) {
    std::string out;
    for (const ConfigDifference& d : differences) {
        if (d.table.empty()) {
            out += d.path + ": " + d.oldValue + " -> " + d.newValue + "\n";
            continue;
        }
        const char* kind = d.kind == ConfigDifference::Kind::Added     ? " added: "
                           : d.kind == ConfigDifference::Kind::Removed ? " removed: "
                                                                       : " changed: ";
        out += d.path + kind;
        for (std::size_t i = 0; i < d.fields.size(); ++i) {
            const FieldChange& f = d.fields[i];
            out += (i > 0 ? ", " : "") + f.name + " ";
            switch (d.kind) {
            case ConfigDifference::Kind::Added:
                out += f.newValue;
                break;
            case ConfigDifference::Kind::Removed:
                out += f.oldValue;
                break;
            case ConfigDifference::Kind::Changed:
                out += f.oldValue + " -> " + f.newValue;
                break;
            }
        }
        out += "\n";
    }
    return out;
}

} // namespace tavin
