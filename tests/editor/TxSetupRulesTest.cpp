/*
 * Checks the transmitter setup page rules as free functions over XmtrConfig records and field
 * structs. Load functions copy a record into a working copy of fields, and Store functions write
 * it back. A store happens only while that transmission is enabled and the copy is not blank, and
 * a kNoChoice selection keeps the record's value. The ARGOS flag decides which record fields the
 * random page edits. Other functions derive the page view, the bit-rate reactions, the format
 * buttons, the field limits and the hint texts from plain inputs.
 */
#include "editor/TxSetupRules.h"
#include "editor/SetupPageTexts.h"

#include <gtest/gtest.h>

using namespace tavin;

// Without days the day part is dropped for display and stored back as "00". So "01:02:03:04" shows
// as "02:03:04" and is stored as "00:02:03:04", losing the day. A held three-part "01:00:00" is
// already short and gains only the day prefix.
TEST(TxSetupRules, IntervalWithoutDaysIsShownShortAndStoredInTheDayForm) {
    struct Case {
        const char* held;
        bool days;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"01:02:03:04", false, "02:03:04", "00:02:03:04"},
        {"01:02:03:04", true, "01:02:03:04", "01:02:03:04"},
        {"01:00:00", false, "01:00:00", "00:01:00:00"},
        {"00:00:00:00", false, "00:00:00", "00:00:00:00"},
    };
    for (const Case& c : cases) {
        const std::string shown = IntervalFieldText(c.held, c.days);
        EXPECT_EQ(shown, c.shown) << c.held;
        EXPECT_EQ(IntervalFromField(shown), c.stored) << c.held;
    }
}

TEST(TxSetupRules, TimedFieldsRoundTripAndStoreOnlyWhileEnabled) {
    XmtrConfig cfg;
    cfg.TimedTx.Channel = 95;
    cfg.TimedTx.Interval = "00:01:00:00";
    cfg.TimedTx.BitRate = 1;
    cfg.TimedTx.OpFlags[3] = true;
    // Loading with days off turns the stored "00:01:00:00" into the short "01:00:00".
    TimedTxFields f = LoadTimedTxFields(cfg.TimedTx, false);
    EXPECT_EQ(f.Interval, "01:00:00");
    EXPECT_EQ(f.BitRate, 1);
    f.Channel = 120;
    f.Preamble = kNoChoice; // no selection leaves the record's value
    cfg.TimedTx.Preamble = 1;

    StoreTimedTxFields(f, cfg);
    // Storing with TimedEnabled false changes nothing, so the edited channel 120 is not written.
    EXPECT_EQ(cfg.TimedTx.Channel, 95) << "timed transmissions are off";

    cfg.TimedEnabled = true;
    StoreTimedTxFields(f, cfg);
    EXPECT_EQ(cfg.TimedTx.Channel, 120);
    // The short interval from the field goes back into the record in its four-part day form.
    EXPECT_EQ(cfg.TimedTx.Interval, "00:01:00:00");
    EXPECT_EQ(cfg.TimedTx.Preamble, 1);
    // OpFlags[3] was not touched by the edit, and the store keeps it ticked.
    EXPECT_TRUE(cfg.TimedTx.OpFlags[3]);

    // A blank working copy never overwrites the record.
    StoreTimedTxFields(BlankTimedTxFields(), cfg);
    EXPECT_EQ(cfg.TimedTx.Channel, 120);
}

// Each case loads the same record in ARGOS and in GOES mode and then stores an ARGOS edit. This
// shows which record fields each mode reads and writes.
TEST(TxSetupRules, RandomFieldsFollowTheMode) {
    XmtrConfig cfg;
    cfg.RandomEnabled = true;
    TRandomTxParams& r = cfg.RandomTx;
    r.Channel = 7;
    r.Interval = 20;
    r.Percent = 30;
    r.RepeatCount = 4;
    r.BitRate = 3; // "400"
    r.ArgosChannel = "D17+S55";
    r.ArgosInterval = 120;
    r.ArgosRepeatCount = 9;
    r.OpFlags = {true, true, true, true, true, true, true, true};

    // In ARGOS mode the channel, interval and repeat count come from the Argos fields. Percent is
    // fixed at 10, and the bit rate shows no choice.
    const RandomTxFields argos = LoadRandomTxFields(r, true);
    EXPECT_EQ(argos.ArgosChannel, "D17+S55");
    EXPECT_EQ(argos.Interval, 120);
    EXPECT_EQ(argos.Percent, 10);
    EXPECT_EQ(argos.RepeatCount, 9);
    EXPECT_EQ(argos.BitRate, kNoChoice);
    // The flags the user cannot tick keep the values the unit holds.
    EXPECT_EQ(argos.OpFlags, r.OpFlags);

    const RandomTxFields goes = LoadRandomTxFields(r, false);
    EXPECT_EQ(goes.Channel, 7);
    EXPECT_EQ(goes.Percent, 30);
    EXPECT_EQ(goes.BitRate, kNoChoice) << "the 400 bps rate has no button";

    RandomTxFields edited = argos;
    edited.ArgosChannel = "D20+S10";
    edited.Interval = 200;
    edited.DataFormat = 0; // ASCII leaves the format in ARGOS operation
    r.DataFormat = 2;
    // The store writes ArgosInterval (200) and leaves the GOES Interval at 20. A DataFormat of 0
    // keeps the record's 2, and only 1 is written through.
    StoreRandomTxFields(edited, cfg, true);
    EXPECT_EQ(r.ArgosChannel, "D20+S10");
    EXPECT_EQ(r.ArgosInterval, 200);
    EXPECT_EQ(r.Interval, 20) << "the GOES interval is not the ARGOS one";
    EXPECT_EQ(r.DataFormat, 2);
    edited.DataFormat = 1;
    StoreRandomTxFields(edited, cfg, true);
    EXPECT_EQ(r.DataFormat, 1);
}

TEST(TxSetupRules, BlankingRandomUnticksFlagsOneAndTwoOnly) {
    RandomTxFields f;
    f.OpFlags = {false, true, true, true, true, false, false, false};
    // Blanking sets Blank and clears OpFlags[1] and [2], while [3] and [4] stay ticked. For
    // example, {F,T,T,T,T,...} becomes {F,F,F,T,T,...}.
    const RandomTxFields blank = BlankRandomTxFields(f);
    EXPECT_TRUE(blank.Blank);
    EXPECT_EQ(blank.OpFlags, (OpFlagSet{false, false, false, true, true, false, false, false}));
}

TEST(TxSetupRules, BitRateReactions) {
    struct Case {
        bool random;
        int rate;
        int channel;
        int max;
        int after;
        const char* message;
        bool preamble;
        bool preambleLong;
        bool interleaver;
    };
    // Timed at 100 bps: the preamble is enabled up to channel 200, and from 201 it is long
    // instead. 300 bps enables the interleaver. 1200 bps caps the channel at 133, so 150 is
    // clamped with a message. Random at 100 bps caps at 200 with its own message and never offers
    // a preamble. kNoChoice leaves the channel and the 266 maximum alone.
    const Case cases[] = {
        {false, kRate100, 150, 266, 150, "", true, false, false},
        {false, kRate100, 201, 266, 201, "", false, true, false},
        {false, kRate100, 200, 266, 200, "", true, false, false},
        {false, kRate300, 250, 266, 250, "", false, false, true},
        {false, kRate1200, 150, 133, 133, texts::kChannelOutOfRange1200, false, false, true},
        {false, kRate1200, 133, 133, 133, "", false, false, true},
        {true, kRate100, 250, 200, 200, texts::kChannelOutOfRange100, false, false, false},
        {true, kRate100, 200, 200, 200, "", false, false, false},
        {true, kRate300, 250, 266, 250, "", false, false, true},
        {true, kRate1200, 150, 133, 133, texts::kChannelOutOfRange1200, false, false, true},
        {true, kNoChoice, 250, 266, 250, "", false, false, false},
    };
    for (const Case& c : cases) {
        const BitRateReaction r = c.random ? RandomBitRateReaction(c.rate, c.channel)
                                           : TimedBitRateReaction(c.rate, c.channel);
        SCOPED_TRACE(testing::Message()
                     << (c.random ? "random " : "timed ") << c.rate << " at " << c.channel);
        EXPECT_EQ(r.MaxChannel, c.max);
        EXPECT_EQ(r.Channel, c.after);
        EXPECT_EQ(r.Message, c.message);
        EXPECT_EQ(r.PreambleEnabled, c.preamble);
        EXPECT_EQ(r.PreambleLong, c.preambleLong);
        EXPECT_EQ(r.InterleaverEnabled, c.interleaver);
    }
    // This agrees with the table: true at 100 bps on channel 200, false at 201, and false at 300
    // bps even on a low channel.
    EXPECT_TRUE(TimedPreambleEnabled(kRate100, 200));
    EXPECT_FALSE(TimedPreambleEnabled(kRate100, 201));
    EXPECT_FALSE(TimedPreambleEnabled(kRate300, 10));
}

TEST(TxSetupRules, EnteringThePageFollowsModeAndEnableState) {
    TxSetupInputs goes;
    goes.TimedEnabled = true;
    goes.RandomEnabled = true;
    // With both transmissions enabled in GOES mode, neither caption is greyed. The random setup
    // adapts to the mode, with an interval of 5 to 99 and an editable percent.
    TxSetupView v = TabTxSetupView(goes);
    EXPECT_FALSE(v.TimedCaptionGreyed);
    EXPECT_TRUE(v.AdaptRandom);
    EXPECT_EQ(v.IntervalMin, 5);
    EXPECT_EQ(v.IntervalMax, 99);
    EXPECT_TRUE(v.PercentEnabled);

    TxSetupInputs argos = goes;
    argos.ArgosMode = true;
    // ARGOS mode fixes the percent at 10 and widens the interval to 35..300. It also disables the
    // bit rate and clears its choices.
    v = TabTxSetupView(argos);
    EXPECT_FALSE(v.PercentEnabled);
    EXPECT_EQ(v.FixedPercent, 10);
    EXPECT_EQ(v.IntervalMin, 35);
    EXPECT_EQ(v.IntervalMax, 300);
    EXPECT_FALSE(v.BitRateEnabled);
    EXPECT_TRUE(v.ClearRateChoices);

    // The unary plus turns each captureless lambda into a plain function pointer, so the braced
    // list has one element type for the range-for. Each change alone must grey the random caption.
    for (auto change : {+[](TxSetupInputs& in) { in.MonitorMode = true; },
                        +[](TxSetupInputs& in) { in.TemplateLocked = true; },
                        +[](TxSetupInputs& in) { in.RandomEnabled = false; }}) {
        TxSetupInputs in = goes;
        change(in);
        v = TabTxSetupView(in);
        EXPECT_TRUE(v.RandomCaptionGreyed);
        EXPECT_FALSE(v.AdaptRandom) << "a greyed random setup is left as it is";
    }
}

TEST(TxSetupRules, RandomFormatButtons) {
    struct Case {
        int model;
        int source;
        bool argos;
        bool ascii, pseudo, binary;
        int checked;
    };
    // With ARGOS off, model 1 enables every format and checks 1, while model 3 checks nothing.
    // With ARGOS on, source 1 disables every button and checks 2. Source 0 disables only ASCII,
    // checking 1 for model 0 and 2 for model 2.
    const Case cases[] = {
        {1, 0, false, true, true, true, 1},   {3, 0, false, true, true, true, kNoChoice},
        {0, 1, true, false, false, false, 2}, {0, 0, true, false, true, true, 1},
        {2, 0, true, false, true, true, 2},
    };
    for (const Case& c : cases) {
        const RandomFormatButtons b = RefreshRandomDataFormat(c.model, c.source, c.argos);
        EXPECT_EQ(b.AsciiEnabled, c.ascii);
        EXPECT_EQ(b.PseudoEnabled, c.pseudo);
        EXPECT_EQ(b.BinaryEnabled, c.binary);
        EXPECT_EQ(b.Checked, c.checked) << c.model << " " << c.source << " " << c.argos;
    }
}

TEST(TxSetupRules, FieldLimitsHoldTheClearedValues) {
    // The cleared records' values lie within the fields' limits, except the
    // timed channel (0: no timed transmission) and the ARGOS interval, which
    // only a read fills.
    XmtrConfig cleared;
    cleared.ClearTimed();
    cleared.ClearRandom();
    const TTimedTxParams& t = cleared.TimedTx;
    const TRandomTxParams& r = cleared.RandomTx;
    struct Case {
        const char* field;
        IntLimits limits;
        IntLimits expected;
        int cleared;
    };
    // For each field, the limits must equal the expected pair and contain the cleared value. One
    // past either end must fall outside, so for 5..240 the values 4 and 241 are rejected.
    const Case cases[] = {
        {"timed window", kTimedWindowLimits, {5, 240}, t.WindowLength},
        {"random interval", RandomIntervalLimits(false), {5, 99}, r.Interval},
        {"random percent", kRandomPercentLimits, {5, 99}, r.Percent},
        {"random repeat count", kRandomRepeatLimits, {0, 99}, r.RepeatCount},
        {"ARGOS repeat count", kRandomRepeatLimits, {0, 99}, r.ArgosRepeatCount},
        {"random channel, off", {RandomChannelMinimum(false), kMaxChannel}, {0, 266}, r.Channel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.limits, c.expected) << c.field;
        EXPECT_TRUE(c.limits.Contains(c.cleared)) << c.field;
        EXPECT_FALSE(c.limits.Contains(c.expected.Min - 1) || c.limits.Contains(c.expected.Max + 1))
            << c.field;
    }
    EXPECT_EQ(kTimedChannelLimits, (IntLimits{1, 266}));
    EXPECT_FALSE(kTimedChannelLimits.Contains(t.Channel));
    // This is the same 35..300 range that the ARGOS page view uses for the interval.
    EXPECT_EQ(RandomIntervalLimits(true), (IntLimits{35, 300}));
}

// The hints are the system's own texts: the numbers a description puts in
// are its limits, and a hint without marks stays as written.
TEST(TxSetupRules, NumberFieldHintsCarryTheirLimits) {
    struct Case {
        std::string hint;
        const char* expected;
    };
    // The two channel hints carry no numbers. The other four give their ranges as the texts spell
    // them, not formatted from the limit constants.
    const Case cases[] = {
        {HintOf(kTimedChannelField), "Enter Timed Transmission Channel"},
        {HintOf(kTimedWindowField), "Enter Timed Transmission Window Length (5 -> 240)"},
        {HintOf(kRandomChannelField), "Enter Random Transmission Channel"},
        {HintOf(kRandomIntervalField), "Enter Random Interval (5->99 Minutes)"},
        {HintOf(kRandomPercentField), "Enter Percent Randomization (10%->%55)"},
        {HintOf(kRandomRepeatField), "Random Transmission Repeat Count (0->99)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hint, c.expected);
    }
    // The numbers follow the limits wherever they stand.
    EXPECT_EQ(HintWithLimits("(%max down to %min, %max)", {3, 40}), "(40 down to 3, 40)");
}
