/*
 * Reads the transmitter's general, power and GPS-timing replies into the config's general settings
 * and random-transmit parameters, and builds the set commands that send them back. A parser sets a
 * bit in AdvancedKnown only when it reads a value fully. The builders send an advanced value only
 * when advanced settings are on and its bit is set, so a default never overwrites what the unit
 * holds. The platform id string is free text: a PIS line is kept out of every other key's branch.
 */
#include "protocol/GeneralSettings.h"

#include "protocol/CommandLine.h"
#include "protocol/UtilityControl.h"
#include "protocol/ValueForms.h"
#include "protocol/Vocabulary.h"
#include "support/StringRoutines.h"

#include <vector>

namespace tavin {
namespace {

// Longest platform id string that is stored; a longer value leaves the old id in place.
inline constexpr std::size_t kMaxPlatformIdString = 40;

// The k-th value of a reply line as ReplyValue reads it; TXP below reads fields 1 to 4.
std::string Value(std::string_view line, int k) {
    return ReplyValue(line, k);
}

// A one-character field from the whole text after "=": empty clears it, a
// longer text is not a character and is ignored.
// True when the value was taken.
bool StoreChar(std::string_view line, char& field) {
    const std::string_view v = AfterFirst(line, '=');
    // Example: "PB1=#" stores '#', "PB1=" stores '\0' and returns true, "PB1=ab" changes nothing
    // and returns false.
    if (v.size() > 1) {
        return false;
    }
    field = v.empty() ? '\0' : v.front();
    return true;
}

// "1" or "0"; anything else leaves the switch as it was.
void StoreSwitch(std::string_view line, bool& field) {
    const std::string v = Value(line, 1);
    // Example: "PUE=2" and an empty value leave the switch unchanged.
    if (v == "1" || v == "0") {
        field = v == "1";
    }
}

// The field is written only after a successful read, so a bad value keeps the old number; the
// result tells the TXP branch whether every power was read.
bool StoreReal(std::string_view text, double& field) {
    double v = 0;
    if (!ReadPlainReal(text, v)) {
        return false;
    }
    field = v;
    return true;
}

// The reverse of StoreChar: '\0' becomes empty text and any other character becomes a
// one-character string.
std::string CharText(char c) {
    return c == '\0' ? std::string{} : std::string(1, c);
}

} // namespace

// The value after the first '=' must read as unsigned, or nothing changes. Keys are matched by
// substring, and only the first match in the order GTS, GTC, GOC, GTO is taken.
void ParseTxTimeSyncOscCalFields(std::string_view line, XmtrConfig& cfg, ParseContext&) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return;
    }
    std::int32_t v = 0;
    if (!ReadUnsigned(line.substr(eq + 1), v)) {
        return;
    }
    TGeneralSettings& g = cfg.General;
    // GTS sets no known bit because ConfigTimeSyncOscCal sends it in every case.
    if (Contains(line, "GTS=")) {
        g.GpsTimeSync = v;
    } else if (Contains(line, "GTC=")) {
        g.GpsTcxoCal = v;
        g.AdvancedKnown |= kKnownGpsTcxo;
    } else if (Contains(line, "GOC=")) {
        g.GpsOcxoCal = v;
        g.AdvancedKnown |= kKnownGpsOcxo;
    } else if (Contains(line, "GTO=")) {
        g.GpsSyncTimeout = v;
        g.AdvancedKnown |= kKnownGpsTimeout;
    }
}

void ParseGeneralTxConfiguration(std::string_view line, XmtrConfig& cfg, ParseContext& ctx) {
    TRandomTxParams& r = cfg.RandomTx;
    TGeneralSettings& g = cfg.General;
    // The platform id string is free text: a station named "ARG=1" must not
    // switch ARGOS on.
    const bool freeText = IsSetFormOf(line, mn::PIS);
    // Contains looks anywhere in the line, so "=1" or "=0" decides the switch. Turning ARGOS off
    // also turns SCD off, and each change rederives the mode through the context.
    if (!freeText && Contains(line, "ARG=")) {
        if (Contains(line, "=1")) {
            r.ArgosEnabled = true;
            ctx.RederiveTxMode(cfg);
        } else if (Contains(line, "=0")) {
            r.ArgosEnabled = false;
            r.ScdEnabled = false;
            ctx.RederiveTxMode(cfg);
        }
    }
    // SCD needs ARGOS: switching SCD on switches ARGOS on too. A line holding both keys runs both
    // blocks in order.
    if (!freeText && Contains(line, "SCD=")) {
        if (Contains(line, "=1")) {
            r.ArgosEnabled = true;
            r.ScdEnabled = true;
            ctx.RederiveTxMode(cfg);
        } else if (Contains(line, "=0")) {
            r.ScdEnabled = false;
            ctx.RederiveTxMode(cfg);
        }
    }

    // At most one branch below takes the line. PUE and every later key are skipped for a PIS line
    // because freeText is tested first.
    if (IsSetFormOf(line, mn::IRC)) {
        // An empty character is no value to send back.
        if (StoreChar(line, g.InvalidReplaceChar) && g.InvalidReplaceChar != '\0') {
            g.AdvancedKnown |= kKnownInvalidReplace;
        }
    } else if (Contains(line, "PUE=") && !freeText) {
        StoreSwitch(line, g.PowerUpEnable);
    } else if (freeText) {
        const std::string_view v = AfterFirst(line, '=');
        // A lone "." means an empty id, the same form ConfigGeneralTxSettings sends for one. A
        // value over kMaxPlatformIdString characters keeps the old id.
        if (v == ".") {
            g.PlatformIdString.clear();
        } else if (v.size() <= kMaxPlatformIdString) {
            g.PlatformIdString = std::string(v);
        }
    } else if (IsSetFormOf(line, mn::PB1)) {
        // Empty clears the header, and a text longer than one character leaves it unchanged.
        StoreChar(line, g.PseudoBinaryHeader1);
    } else if (IsSetFormOf(line, mn::PB2)) {
        StoreChar(line, g.PseudoBinaryHeader2);
    } else if (IsSetFormOf(line, mn::TXP)) {
        // Known only when all three powers were read: a partial answer
        // would send defaults for the others.
        const bool p100 = StoreReal(Value(line, 1), g.TxPower100);
        const bool p300 = StoreReal(Value(line, 2), g.TxPower300);
        const bool p1200 = StoreReal(Value(line, 3), g.TxPower1200);
        if (p100 && p300 && p1200) {
            g.AdvancedKnown |= kKnownTxPower;
        }
        // An optional fourth value is the ARGOS power. An empty or unreadable one leaves
        // kKnownArgosTxPower as it was.
        const std::string argos = Value(line, 4);
        if (!argos.empty() && StoreReal(argos, r.ArgosTxPower)) {
            g.AdvancedKnown |= kKnownArgosTxPower;
        }
    } else if (IsSetFormOf(line, mn::TZN)) {
        // The transmitter's own rule: no number means no offset.
        std::vector<ScanValue> v;
        // Example: "TZN=-5" scans one integer and stores -5, while "TZN=" or "TZN=abc" scans none
        // and stores 0.
        g.TimeZoneOffset = ScanFormatted(AfterFirst(line, '='), "%d", v, 0) == 1 ? v[0].integer : 0;
    } else if (IsSetFormOf(line, mn::SFL)) {
        StoreSwitch(line, g.SlashForNull);
    } else if (IsSetFormOf(line, mn::LGM)) {
        StoreSwitch(line, g.LoggerMode);
    }
}

// Order of commands: TXP and IRC only with advanced settings and a known value, then PUE and PIS
// always, PB1 and PB2 when set, then LGM, SFL and TZN when a utility control exists and enables
// each.
void ConfigGeneralTxSettings(const XmtrConfig& cfg, const ParseContext& ctx, CommandSink& out) {
    const TGeneralSettings& g = cfg.General;
    if (ctx.AdvancedSettings) {
        if (g.AdvancedKnown & kKnownTxPower) {
            // The three band powers are sent together, in the order 100, 300, 1200.
            std::vector<std::string> powers = {FormatReal(g.TxPower100), FormatReal(g.TxPower300),
                                               FormatReal(g.TxPower1200)};
            // The ARGOS power only when the unit or the user gave one: a
            // default would overwrite what the unit holds.
            if (ctx.IsArgosMode() && (g.AdvancedKnown & kKnownArgosTxPower)) {
                powers.push_back(FormatReal(cfg.RandomTx.ArgosTxPower));
            }
            out.Add(SetCmd(mn::TXP, powers));
        }
        // "IRC=" would set no character; an empty one is simply not sent.
        if ((g.AdvancedKnown & kKnownInvalidReplace) && g.InvalidReplaceChar != '\0') {
            out.Add(SetCmd(mn::IRC, {CharText(g.InvalidReplaceChar)}));
        }
    }
    out.Add(SetCmd(mn::PUE, {g.PowerUpEnable ? "1" : "0"}));
    // An empty id goes out as ".", which ParseGeneralTxConfiguration reads back as empty.
    out.Add(SetCmd(mn::PIS, {g.PlatformIdString.empty() ? "." : g.PlatformIdString}));
    // A cleared header ('\0') is not sent, so the unit keeps its own.
    if (g.PseudoBinaryHeader1 != '\0') {
        out.Add(SetCmd(mn::PB1, {CharText(g.PseudoBinaryHeader1)}));
    }
    if (g.PseudoBinaryHeader2 != '\0') {
        out.Add(SetCmd(mn::PB2, {CharText(g.PseudoBinaryHeader2)}));
    }
    // Without a utility control, none of the three optional commands below is sent.
    const TUtilityControl* u = ctx.Utility;
    if (u && u->LoggerModeEnabled()) {
        out.Add(SetCmd(mn::LGM, {g.LoggerMode ? "1" : "0"}));
    }
    if (u && u->SlashFillEnabled()) {
        out.Add(SetCmd(mn::SFL, {g.SlashForNull ? "1" : "0"}));
    }
    if (u && u->TimeZoneEnabled()) {
        out.Add(SetCmd(mn::TZN, {FormatInt(g.TimeZoneOffset)}));
    }
}

// GTS is always sent. GTC, GOC and GTO need advanced settings and a value read from the unit.
void ConfigTimeSyncOscCal(const XmtrConfig& cfg, const ParseContext& ctx, CommandSink& out) {
    const TGeneralSettings& g = cfg.General;
    out.Add(SetCmd(mn::GTS, {FormatInt(g.GpsTimeSync)}));
    if (ctx.AdvancedSettings) {
        if (g.AdvancedKnown & kKnownGpsTcxo) {
            out.Add(SetCmd(mn::GTC, {FormatInt(g.GpsTcxoCal)}));
        }
        if (g.AdvancedKnown & kKnownGpsOcxo) {
            out.Add(SetCmd(mn::GOC, {FormatInt(g.GpsOcxoCal)}));
        }
        if (g.AdvancedKnown & kKnownGpsTimeout) {
            out.Add(SetCmd(mn::GTO, {FormatInt(g.GpsSyncTimeout)}));
        }
    }
}

} // namespace tavin
