/*
 * Reads timed and random transmission settings from transmitter reply lines into an XmtrConfig,
 * and builds the set commands that send them back. ParseTxSetupFields hands lines starting with R
 * to the random parser and all others to the timed one. Each parser matches one set-form mnemonic
 * and stores its value only when it reads, so a malformed reply keeps the old setting. The
 * builders write into a CommandSink in the retrieve order of the mnemonics, and a disabled kind
 * sends only its channel as zero. On the random side, the parser picks fields by the config's
 * ArgosEnabled flag, while the builder goes by the context's mode.
 */
#include "protocol/TxSetup.h"

#include "protocol/CommandLine.h"
#include "protocol/ValueForms.h"
#include "protocol/Vocabulary.h"
#include "support/StringRoutines.h"

#include <cstdint>

namespace tavin {
namespace {

// Value k of a set-form line is word k+1 split at "=" and ",".
std::string Value(std::string_view line, int k) {
    // The parsers take the first value with k=1 and the second with k=2. A value the splitter may
    // have cut comes back empty.
    return ReplyValue(line, k);
}

void StoreChoice(std::string_view line, std::span<const std::string_view> words,
                 std::uint8_t& field) {
    // ChoiceIndex gives -1 for text that matches no list entry, and then field keeps its old
    // value.
    const int i = ChoiceIndex(Value(line, 1), words);
    if (i >= 0) {
        field = static_cast<std::uint8_t>(i);
    }
}

void StoreUnsigned(std::string_view line, std::int32_t& field) {
    std::int32_t v = 0;
    if (ReadUnsigned(Value(line, 1), v)) {
        field = v;
    }
}

// An ARGOS channel designation: the letters A, C, D, L, S with digits and "+".
bool HasArgosLetter(std::string_view text) {
    return text.find_first_of("ACDLS") != std::string_view::npos;
}
// Needs at least one of the letters and no character outside the set: "A2+" passes, "12" fails the
// letter test, and "A2-" fails the second test.
bool IsArgosChannel(std::string_view text) {
    return HasArgosLetter(text) &&
           text.find_first_not_of("ACDLS0123456789+") == std::string_view::npos;
}

void ParseTimed(std::string_view line, XmtrConfig& cfg, ParseContext& ctx) {
    TTimedTxParams& t = cfg.TimedTx;
    if (IsSetFormOf(line, mn::TCH)) {
        // TCH carries the channel, then the bit rate, which is stored as its index in kRates:
        // "1200" gives 2. A rate found in no entry leaves BitRate unchanged.
        StoreUnsigned(line, t.Channel);
        static constexpr std::string_view kRates[] = {"100", "300", "1200", "4800"};
        const std::string rate = Value(line, 2);
        for (int i = 0; i < 4; ++i) {
            if (rate == kRates[i]) {
                t.BitRate = static_cast<std::uint8_t>(i);
            }
        }
    } else if (IsSetFormOf(line, mn::TTI)) {
        const std::string v = Value(line, 1);
        if (IsIntervalShape(v)) {
            t.Interval = v;
            // IntervalRead.Text keeps the text as it was read, so the builder can send an
            // untouched interval back unchanged.
            t.IntervalRead.Text = v;
        }
    } else if (IsSetFormOf(line, mn::FTT)) {
        const std::string v = Value(line, 1);
        if (IsTimeShape(v)) {
            t.FirstTx = v;
        }
    } else if (IsSetFormOf(line, mn::TWL)) {
        StoreUnsigned(line, t.WindowLength);
    } else if (IsSetFormOf(line, mn::TOF)) {
        // On text that is not hex, ReadHexFlags returns false before touching OpFlags, so the
        // flags stay as they were.
        ReadHexFlags(Value(line, 1), t.OpFlags);
    } else if (IsSetFormOf(line, mn::TPR)) {
        StoreChoice(line, kPreambleWords, t.Preamble);
    } else if (IsSetFormOf(line, mn::TIL)) {
        StoreChoice(line, kInterleaverWords, t.Interleaver);
    } else if (IsSetFormOf(line, mn::TDF)) {
        StoreChoice(line, kTimedFormatWords, t.DataFormat);
    } else if (IsSetFormOf(line, mn::TDS)) {
        StoreChoice(line, kDataSourceWords, t.DataSource);
    } else if (IsSetFormOf(line, mn::TDO)) {
        StoreChoice(line, kDataOrderWords, t.DataOrder);
        // TDO is the last timed setting a retrieve asks for, so the message follows the whole
        // timed block.
        ctx.Post(kUMChannelLoadMessage);
    }
}

void ParseRandom(std::string_view line, XmtrConfig& cfg, ParseContext& ctx) {
    TRandomTxParams& r = cfg.RandomTx;
    if (IsSetFormOf(line, mn::RCH)) {
        const std::string channel = Value(line, 1);
        std::int32_t v = 0;
        // Any ARGOS letter makes this an ARGOS channel and zeroes the numeric one, while a plain
        // number clears the ARGOS text, so a successful read leaves only one of the two set. Text
        // such as "A2-" changes neither.
        if (HasArgosLetter(channel)) {
            if (IsArgosChannel(channel)) {
                r.ArgosChannel = channel;
                r.Channel = 0;
            }
        } else if (ReadUnsigned(channel, v)) {
            r.Channel = v;
            r.ArgosChannel.clear();
        }
        // Index 3 here is "400", the rate the ARGOS builder sends.
        static constexpr std::string_view kRates[] = {"100", "300", "1200", "400"};
        const std::string rate = Value(line, 2);
        for (int i = 0; i < 4; ++i) {
            if (rate == kRates[i]) {
                r.BitRate = static_cast<std::uint8_t>(i);
            }
        }
    } else if (IsSetFormOf(line, mn::RIN)) {
        // ArgosEnabled must already hold its value when RIN arrives, since it picks which interval
        // field receives the value; RRC below works the same way.
        StoreUnsigned(line, r.ArgosEnabled ? r.ArgosInterval : r.Interval);
    } else if (IsSetFormOf(line, mn::RPC)) {
        StoreUnsigned(line, r.Percent);
    } else if (IsSetFormOf(line, mn::RRC)) {
        StoreUnsigned(line, r.ArgosEnabled ? r.ArgosRepeatCount : r.RepeatCount);
    } else if (IsSetFormOf(line, mn::RIL)) {
        StoreChoice(line, kInterleaverWords, r.Interleaver);
    } else if (IsSetFormOf(line, mn::RDF)) {
        StoreChoice(line, kRandomFormatWords, r.DataFormat);
    } else if (IsSetFormOf(line, mn::RDS)) {
        StoreChoice(line, kDataSourceWords, r.DataSource);
        if (r.ArgosEnabled) {
            ctx.Queue(QueryCmd(mn::ADP)); // the data pack comes next
        }
    } else if (IsSetFormOf(line, mn::RDO)) {
        StoreChoice(line, kDataOrderWords, r.DataOrder);
    } else if (IsSetFormOf(line, mn::ROF)) {
        ReadHexFlags(Value(line, 1), r.OpFlags);
        // ROF is the last random setting in retrieve order, matching TDO for the timed block.
        ctx.Post(kUMChannelLoadMessage);
    }
}

// The word of an index, or empty when the index has none.
std::string_view WordOf(std::span<const std::string_view> words, std::uint8_t index) {
    return index < words.size() ? words[index] : std::string_view{};
}

void AddChoice(CommandSink& out, std::string_view mnemonic, std::span<const std::string_view> words,
               std::uint8_t index) {
    // An index past the list yields an empty word, and then no command goes out for this setting.
    const std::string_view w = WordOf(words, index);
    if (!w.empty()) {
        out.Add(SetCmd(mnemonic, {w}));
    }
}

} // namespace

void ParseTxSetupFields(std::string_view line, XmtrConfig& cfg, ParseContext& ctx) {
    if (line.starts_with('R')) {
        ParseRandom(line, cfg, ctx);
    } else {
        ParseTimed(line, cfg, ctx);
    }
}

void ConfigTimedTransmission(const XmtrConfig& cfg, const ParseContext&, CommandSink& out) {
    const TTimedTxParams& t = cfg.TimedTx;
    if (!cfg.TimedEnabled) {
        out.Add(SetCmd(mn::TCH, {"0"}));
        return;
    }
    // Only indexes 0 to 2 are looked up in kBitRateWords; at index 3 no TCH command goes out.
    if (t.BitRate <= 2) {
        out.Add(SetCmd(mn::TCH, {FormatInt(t.Channel), kBitRateWords[t.BitRate]}));
    }
    if (!t.Interval.empty()) {
        // An "hh:mm:ss" interval goes out in the day form, unless it is the
        // text it was read in: what the user left alone goes back as it came.
        const bool asRead = t.Interval == t.IntervalRead.Text;
        // Read as "01:00:00" and left untouched, it goes back unchanged. Edited to "02:00:00", it
        // goes as "00:02:00:00". A four-group value is longer than 8 characters and goes as is.
        out.Add(
            SetCmd(mn::TTI, {asRead || t.Interval.size() > 8 ? t.Interval : "00:" + t.Interval}));
    }
    if (!t.FirstTx.empty()) {
        out.Add(SetCmd(mn::FTT, {t.FirstTx}));
    }
    out.Add(SetCmd(mn::TWL, {FormatInt(t.WindowLength)}));
    out.Add(SetCmd(mn::TOF, {FormatHexFlags(t.OpFlags)}));
    // A preamble choice goes out only at bit rate index 0 on a channel HasShortPreamble accepts;
    // an interleaver goes out only at indexes 1 and 2.
    if (t.BitRate == 0 && HasShortPreamble(t.Channel)) {
        AddChoice(out, mn::TPR, kPreambleWords, t.Preamble);
    }
    if (t.BitRate == 1 || t.BitRate == 2) {
        AddChoice(out, mn::TIL, kInterleaverWords, t.Interleaver);
    }
    AddChoice(out, mn::TDF, kTimedFormatWords, t.DataFormat);
    AddChoice(out, mn::TDS, kDataSourceWords, t.DataSource);
    AddChoice(out, mn::TDO, kDataOrderWords, t.DataOrder);
}

void ConfigRandomTransmission(const XmtrConfig& cfg, const ParseContext& ctx, CommandSink& out) {
    const TRandomTxParams& r = cfg.RandomTx;
    if (!cfg.RandomEnabled) {
        out.Add(SetCmd(mn::RCH, {"0"}));
        return;
    }
    const bool argos = ctx.IsArgosMode();
    if (argos) {
        // The ARGOS form sends the fixed rate "400", percent "10" and interleaver "None", along
        // with the ARGOS interval and repeat count; Channel, Percent, RepeatCount and Interleaver
        // are not sent.
        out.Add(SetCmd(mn::RCH, {r.ArgosChannel, "400"}));
        out.Add(SetCmd(mn::RIN, {FormatInt(r.ArgosInterval)}));
        out.Add(SetCmd(mn::RPC, {"10"}));
        out.Add(SetCmd(mn::RRC, {FormatInt(r.ArgosRepeatCount)}));
        out.Add(SetCmd(mn::RIL, {"None"}));
    } else {
        if (r.BitRate <= 2) {
            out.Add(SetCmd(mn::RCH, {FormatInt(r.Channel), kBitRateWords[r.BitRate]}));
        }
        out.Add(SetCmd(mn::RIN, {FormatInt(r.Interval)}));
        out.Add(SetCmd(mn::RPC, {FormatInt(r.Percent)}));
        out.Add(SetCmd(mn::RRC, {FormatInt(r.RepeatCount)}));
        AddChoice(out, mn::RIL, kInterleaverWords, r.Interleaver);
    }
    AddChoice(out, mn::RDF, kRandomFormatWords, r.DataFormat);
    AddChoice(out, mn::RDS, kDataSourceWords, r.DataSource);
    if (argos && r.DataSource == 0) {
        out.Add(ClearCmd(mn::ADP)); // the pack rows follow from the send-all
    }
    AddChoice(out, mn::RDO, kDataOrderWords, r.DataOrder);
    out.Add(SetCmd(mn::ROF, {FormatHexFlags(r.OpFlags)}));
}

} // namespace tavin
