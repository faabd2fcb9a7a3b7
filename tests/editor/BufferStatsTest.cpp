// What the buffer pages' statistics groups show, the window-budget warning
// and the data source reactions.

#include "editor/BufferStats.h"
#include "editor/BufferSourceRules.h"

#include "BufferGridFixture.h"

#include <gmock/gmock.h>

using namespace tavin;

namespace {

// Each TEST_F gets a fresh fixture, so every test changes its own cfg, ctx and ini directly before
// calling the functions under test.
class BufferStatsTest : public test::BufferGridFixture {};

TEST_F(BufferStatsTest, PagesShowTheirMessage) {
    // Channel 150 makes the timed transmission active; the window test shows that channel 0 turns
    // its warning off.
    cfg.TimedTx.Channel = 150;
    // Two rows of ten characters each give the 20 buffer bytes expected below.
    cfg.TimedData[0] = Row('T');
    cfg.TimedData[0].Text = "ABCDEFGHIJ";
    cfg.TimedData[1] = Row('T');
    cfg.TimedData[1].Text = "ABCDEFGHIJ";
    const BufferStatsView timed = BufferStats(cfg, ctx, StatsMessage::Timed);
    EXPECT_EQ(timed.Figures.BufferText, "20 bytes");
    EXPECT_EQ(timed.Figures.MsgText, "25 bytes");
    // This is the window test's 100 bit/s formula applied to the buffer bytes: 20 / 12.5 + 1.52 =
    // 3.12. The 25 message bytes would give 3.52.
    EXPECT_EQ(timed.Figures.DurationText, "3.120 sec");
    EXPECT_TRUE(timed.Labels.Visible);
    EXPECT_EQ(timed.Warning, "");

    // The page's message follows ctx.TxMode: the default mode gives Random and kTxModeArgos gives
    // Argos.
    EXPECT_EQ(MessageOfRandomPage(ctx), StatsMessage::Random);
    ctx.TxMode = kTxModeArgos;
    EXPECT_EQ(MessageOfRandomPage(ctx), StatsMessage::Argos);
    cfg.RandomTx.ArgosDataPack[0] = 32;
    cfg.PlatformIdArgos = "1234";
    // For ARGOS the figures are counted in bits, and the buffer figure is the first data pack
    // entry set just above.
    const BufferStatsView argos = BufferStats(cfg, ctx, StatsMessage::Argos);
    EXPECT_EQ(argos.Figures.BufferText, "32 Bits");
    EXPECT_EQ(argos.Figures.MsgText, "60 Bits");
    EXPECT_EQ(argos.Figures.DurationText, "0.380 sec");
}

TEST_F(BufferStatsTest, WarnsWhenTheTimedMessageOutlastsItsWindow) {
    // 100 bit/s, short preamble: B / 12.5 + 1.52 seconds.
    cfg.TimedTx.Channel = 150;
    cfg.TimedTx.WindowLength = 5;
    // 43 / 12.5 + 1.52 = 4.96 sec, under the 5 sec window.
    cfg.TimedData[0] = Row('S', 0, 43, 1); // 43 bytes: 4.96 sec, fits
    EXPECT_EQ(TimedWindowWarning(cfg), "");
    // 44 / 12.5 + 1.52 = 5.04 sec exceeds the window, and the message prints the duration to three
    // decimals.
    cfg.TimedData[0].ValueCount = 44; // 5.04 sec
    EXPECT_EQ(TimedWindowWarning(cfg),
              "The timed message takes 5.040 sec but its transmit window is 5 sec: shorten the "
              "message or lengthen the window.");
    // The Timed statistics view carries exactly this text, so the page and the standalone check
    // agree.
    EXPECT_EQ(BufferStats(cfg, ctx, StatsMessage::Timed).Warning, TimedWindowWarning(cfg));
    cfg.TimedTx.Channel = 0;
    EXPECT_EQ(TimedWindowWarning(cfg), "") << "no timed transmission";
    cfg.TimedTx.Channel = 150;
    // With ARGOS on, the warning is empty even though the channel is set again and the message
    // still takes 5.04 sec.
    cfg.RandomTx.ArgosEnabled = true;
    EXPECT_EQ(TimedWindowWarning(cfg), "") << "ARGOS sends no timed buffer";
}

TEST_F(BufferStatsTest, DataSourceReactions) {
    // Both flags are set so that the switch to a sensor source can be seen to clear them in the
    // record.
    cfg.TimedTx.OpFlags[6] = cfg.TimedTx.OpFlags[7] = true;
    ini.TdfTabVisible = false;
    // Source 1 shows the buffer page, enables data order, disables flags 6 and 7, clears both
    // flags and makes the timed data format tab visible.
    DataSourceEffects e = TimedDataSourceChanged(cfg, ini, 1);
    EXPECT_TRUE(e.ShowBufferPage && e.DataOrderEnabled && !e.OpFlags67Enabled);
    EXPECT_TRUE(ini.TdfTabVisible);
    EXPECT_FALSE(cfg.TimedTx.OpFlags[6] || cfg.TimedTx.OpFlags[7]);
    e = TimedDataSourceChanged(cfg, ini, 0);
    EXPECT_TRUE(!e.ShowBufferPage && !e.DataOrderEnabled && e.OpFlags67Enabled);

    ini.RdfTabVisible = false;
    e = RandomDataSourceChanged(cfg, ini, 1);
    EXPECT_TRUE(e.ShowBufferPage && e.ShowTriggerPage && e.DataOrderEnabled && ini.RdfTabVisible);
    // Source 0 asks for the trigger page to be hidden, not merely left unshown.
    e = RandomDataSourceChanged(cfg, ini, 0);
    EXPECT_TRUE(e.HideTriggerPage && !e.DataOrderEnabled && !e.ShowBufferPage);
}

// The transmission page applies these while its fields are a working copy:
// loading a sensor source must show the record as read, flags 6 and 7 and
// the format included, so only the preferences may change.
TEST_F(BufferStatsTest, DataSourceEffectsLeaveTheRecord) {
    cfg.TimedTx.OpFlags[6] = cfg.TimedTx.OpFlags[7] = true;
    cfg.TimedTx.DataSource = 0;
    cfg.RandomTx.DataSource = 0;
    cfg.RandomTx.DataFormat = 0;
    cfg.RandomEnabled = true;
    // These copies let the end of the test prove that the effect functions left both parameter
    // blocks untouched.
    const TTimedTxParams timed = cfg.TimedTx;
    const TRandomTxParams random = cfg.RandomTx;
    ini.TdfTabVisible = ini.RdfTabVisible = false;

    // Unlike TimedDataSourceChanged, this takes no record, so it reports the same page effects and
    // updates the preferences but cannot clear the flags.
    DataSourceEffects e = TimedDataSourceEffects(ini, 1);
    EXPECT_TRUE(e.ShowBufferPage && e.DataOrderEnabled && !e.OpFlags67Enabled);
    EXPECT_TRUE(ini.TdfTabVisible);
    e = RandomDataSourceEffects(ini, 1);
    EXPECT_TRUE(e.ShowBufferPage && e.ShowTriggerPage && !e.HideTriggerPage);
    EXPECT_TRUE(ini.RdfTabVisible);
    // The buttons for the source the page shows, not the record's.
    EXPECT_EQ(RandomDataFormatButtons(cfg, 1, true, true),
              (RandomFormatButtons{false, false, false, 2}));
    // The buttons follow the source passed in, not the record's source 0, and the record's format
    // stays 0.
    EXPECT_EQ(RandomDataFormatButtons(cfg, 0, true, false).Checked, 0);
    EXPECT_EQ(cfg.TimedTx, timed);
    EXPECT_EQ(cfg.RandomTx, random);

    cfg.RandomEnabled = false;
    EXPECT_EQ(RandomDataFormatButtons(cfg, 1, true, true).Checked, kNoChoice);
}

TEST_F(BufferStatsTest, RandomFormatButtonsByMode) {
    // Each case gives the ARGOS mode, the record's source and format, the buttons expected and the
    // format held afterwards.
    struct Case {
        bool argos;
        int source, format;
        RandomFormatButtons buttons;
        int formatAfter;
    } cases[] = {
        {false, 0, 1, {true, true, true, 1}, 1},   {false, 1, 7, {true, true, true, -1}, 7},
        {true, 1, 1, {false, false, false, 2}, 2}, {true, 0, 0, {false, true, true, 1}, 1},
        {true, 0, 2, {false, true, true, 2}, 2},
    };
    // Outside ARGOS the format is kept, even 7, which checks no button (-1). In ARGOS a sensor
    // source forces format 2 with every button disabled, and source 0 turns format 0 into 1 but
    // keeps 2.
    cfg.RandomEnabled = true;
    for (const Case& c : cases) {
        cfg.RandomTx.DataSource = static_cast<std::uint8_t>(c.source);
        cfg.RandomTx.DataFormat = static_cast<std::uint8_t>(c.format);
        // The two-argument call applies its result, so it may rewrite the record's format.
        EXPECT_EQ(RefreshRandomDataFormat(cfg, c.argos), c.buttons) << c.argos << c.source;
        EXPECT_EQ(cfg.RandomTx.DataFormat, c.formatAfter) << c.argos << c.source;
    }
    // Shown without applying (a refresh after loading), the model keeps its
    // format; with random transmissions off no format is shown at all.
    cfg.RandomTx.DataSource = 1;
    cfg.RandomTx.DataFormat = 1;
    // With the third argument false, the format 2 that ARGOS would force is not applied: the
    // checked button and the record both keep 1.
    EXPECT_EQ(RefreshRandomDataFormat(cfg, true, false).Checked, 1);
    EXPECT_EQ(cfg.RandomTx.DataFormat, 1);
    cfg.RandomEnabled = false;
    EXPECT_EQ(RefreshRandomDataFormat(cfg, true).Checked, kNoChoice);
    EXPECT_EQ(cfg.RandomTx.DataFormat, 1);
}

} // namespace
