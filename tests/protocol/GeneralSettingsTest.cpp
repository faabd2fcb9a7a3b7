/*
 * Checks the general transmitter settings in both directions: the parsers read one reply line into
 * XmtrConfig, and the builders turn XmtrConfig into command lines. Parser cases go through
 * RunParseCases, which compares the whole config, so a case fails if a line writes any field
 * beyond the expected ones. What the builders send depends on the Host's version code, the
 * context's advanced-settings flag and transmit mode, and which advanced fields AdvancedKnown
 * marks as read or typed. The last test feeds built lines back through both parsers and expects
 * the same general settings.
 */
#include "protocol/GeneralSettings.h"
#include "ConfigFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavin;
using namespace tavin::testing;

namespace {

// A reply line and the change it should make to the seeded config; an empty lambda means the line
// must be ignored.
struct ParseCase {
    const char* line;
    std::function<void(XmtrConfig&)> expect;
};

// Each case gets a fresh Host and a config seeded with non-default values, so clearing PIS or
// zeroing TZN shows up as a change; the expected config is that seed after the case's edit.
void RunParseCases(void (*parser)(std::string_view, XmtrConfig&, ParseContext&),
                   const std::vector<ParseCase>& cases) {
    for (const ParseCase& c : cases) {
        Host host;
        XmtrConfig cfg;
        cfg.General.TimeZoneOffset = 3;
        cfg.General.PlatformIdString = "OLD";
        cfg.General.PowerUpEnable = true;
        cfg.General.InvalidReplaceChar = '$';
        XmtrConfig want = cfg;
        c.expect(want);
        parser(c.line, cfg, host.Ctx);
        EXPECT_EQ(cfg, want) << c.line;
    }
}

} // namespace

TEST(ParseTxTimeSyncOscCalFields, StoresDigitsOnly) {
    // Only GTC, GOC and GTO set their bit in AdvancedKnown, and each case starts fresh, so the
    // expected mask is that one bit. Empty, signed, letter-O, overflowing and query lines change
    // nothing.
    RunParseCases(ParseTxTimeSyncOscCalFields,
                  {
                      {"GTS=12", [](XmtrConfig& c) { c.General.GpsTimeSync = 12; }},
                      {"GTC=45",
                       [](XmtrConfig& c) {
                           c.General.GpsTcxoCal = 45;
                           c.General.AdvancedKnown = kKnownGpsTcxo;
                       }},
                      {"GOC=0",
                       [](XmtrConfig& c) {
                           c.General.GpsOcxoCal = 0;
                           c.General.AdvancedKnown = kKnownGpsOcxo;
                       }},
                      {"GTO=20",
                       [](XmtrConfig& c) {
                           c.General.GpsSyncTimeout = 20;
                           c.General.AdvancedKnown = kKnownGpsTimeout;
                       }},
                      {"GTS=", [](XmtrConfig&) {}},
                      {"GTS=-1", [](XmtrConfig&) {}},
                      {"GTO=1O", [](XmtrConfig&) {}},
                      {"GTS=99999999999", [](XmtrConfig&) {}},
                      {"GTS?", [](XmtrConfig&) {}},
                  });
}

// An empty IRC stores the null character without marking it known, while IRC=ab is ignored. PIS=.
// means an empty id, and everything after the first = is kept, commas, spaces and = included. An
// unreadable TZN resets the offset to 0, where other bad values are ignored.
TEST(ParseGeneralTxConfiguration, Values) {
    RunParseCases(ParseGeneralTxConfiguration,
                  {
                      {"IRC=#",
                       [](XmtrConfig& c) {
                           c.General.InvalidReplaceChar = '#';
                           c.General.AdvancedKnown = kKnownInvalidReplace;
                       }},
                      {"IRC=", [](XmtrConfig& c) { c.General.InvalidReplaceChar = '\0'; }},
                      {"IRC=ab", [](XmtrConfig&) {}},
                      {"PUE=0", [](XmtrConfig& c) { c.General.PowerUpEnable = false; }},
                      {"PUE=yes", [](XmtrConfig&) {}},
                      {"PIS=.", [](XmtrConfig& c) { c.General.PlatformIdString = ""; }},
                      {"PIS=North, creek =2",
                       [](XmtrConfig& c) { c.General.PlatformIdString = "North, creek =2"; }},
                      {"PIS=ARG=1 SCD=1 PUE=0",
                       [](XmtrConfig& c) { c.General.PlatformIdString = "ARG=1 SCD=1 PUE=0"; }},
                      {"PB1=A", [](XmtrConfig& c) { c.General.PseudoBinaryHeader1 = 'A'; }},
                      {"PB2=B", [](XmtrConfig& c) { c.General.PseudoBinaryHeader2 = 'B'; }},
                      {"PB2=BB", [](XmtrConfig&) {}},
                      {"TXP=7.5,10,0.1",
                       [](XmtrConfig& c) {
                           c.General.TxPower100 = 7.5, c.General.TxPower300 = 10,
                           c.General.TxPower1200 = 0.1;
                           // Three TXP values are stored with the known bit; for x,1e3,5 the first
                           // two are rejected, and only 5 lands, without the bit.
                           c.General.AdvancedKnown = kKnownTxPower;
                       }},
                      {"TXP=7.5,10,0.1,2.5",
                       [](XmtrConfig& c) {
                           c.General.TxPower100 = 7.5, c.General.TxPower300 = 10,
                           c.General.TxPower1200 = 0.1;
                           // A fourth TXP value sets the Argos power and its own known bit.
                           c.General.AdvancedKnown = kKnownTxPower | kKnownArgosTxPower;
                           c.RandomTx.ArgosTxPower = 2.5;
                       }},
                      {"TXP=x,1e3,5", [](XmtrConfig& c) { c.General.TxPower1200 = 5; }},
                      {"TZN=-5", [](XmtrConfig& c) { c.General.TimeZoneOffset = -5; }},
                      {"TZN=+7", [](XmtrConfig& c) { c.General.TimeZoneOffset = 7; }},
                      {"TZN=x", [](XmtrConfig& c) { c.General.TimeZoneOffset = 0; }},
                      {"SFL=1", [](XmtrConfig& c) { c.General.SlashForNull = true; }},
                      {"LGM=1", [](XmtrConfig& c) { c.General.LoggerMode = true; }},
                      {"LGM=on", [](XmtrConfig&) {}},
                      {"PIS?", [](XmtrConfig&) {}},
                  });
}

TEST(ParseGeneralTxConfiguration, PlatformIdStringLongerThan40IsIgnored) {
    Host host;
    XmtrConfig cfg;
    // 40 characters are accepted; 41 are ignored, and the earlier value stays.
    ParseGeneralTxConfiguration("PIS=" + std::string(40, 'x'), cfg, host.Ctx);
    EXPECT_EQ(cfg.General.PlatformIdString, std::string(40, 'x'));
    ParseGeneralTxConfiguration("PIS=" + std::string(41, 'y'), cfg, host.Ctx);
    EXPECT_EQ(cfg.General.PlatformIdString, std::string(40, 'x'));
}

TEST(ParseGeneralTxConfiguration, ArgosAndScdFlagsRederiveTheMode) {
    struct Case {
        const char* line;
        // mode is the one mode change expected; 0 means none, and the flags stay as they were.
        bool argosBefore, scdBefore, argos, scd;
        int mode; // 0: no re-derivation
    };
    for (const Case& c : {
             // ARG=0 also clears SCD, and SCD=1 also sets ARG; the new mode follows from the pair:
             // Argos alone, Argos with SCD, or GOES.
             Case{"ARG=1", false, false, true, false, kTxModeArgos},
             Case{"ARG=1", false, true, true, true, kTxModeArgosScd},
             Case{"ARG=0", true, true, false, false, kTxModeGoes},
             Case{"SCD=1", false, false, true, true, kTxModeArgosScd},
             Case{"SCD=0", true, true, true, false, kTxModeArgos},
             Case{"ARG=x", true, true, true, true, 0},
             Case{"ARG?", false, false, false, false, 0},
         }) {
        Host host;
        XmtrConfig cfg;
        cfg.RandomTx.ArgosEnabled = c.argosBefore;
        cfg.RandomTx.ScdEnabled = c.scdBefore;
        ParseGeneralTxConfiguration(c.line, cfg, host.Ctx);
        EXPECT_EQ(cfg.RandomTx.ArgosEnabled, c.argos) << c.line;
        EXPECT_EQ(cfg.RandomTx.ScdEnabled, c.scd) << c.line;
        if (c.mode) {
            // Exactly one mode change is reported, and the context holds it.
            EXPECT_EQ(host.ModeChanges, std::vector<int>{c.mode}) << c.line;
            EXPECT_EQ(host.Ctx.TxMode, c.mode) << c.line;
        } else {
            EXPECT_TRUE(host.ModeChanges.empty()) << c.line;
        }
    }
}

TEST(ConfigGeneralTxSettings, FollowsAdvancedSettingsModeAndSwitches) {
    XmtrConfig cfg;
    auto& g = cfg.General;
    g.TxPower100 = 7.5;
    g.TxPower300 = 10;
    g.TxPower1200 = 0.1;
    g.InvalidReplaceChar = '$';
    g.PowerUpEnable = true;
    g.TimeZoneOffset = -5;
    g.SlashForNull = true;
    cfg.RandomTx.ArgosTxPower = 4;
    g.AdvancedKnown = kKnownAllAdvanced; // as read from the unit or a file

    // At version 114 without advanced settings there is no TXP or IRC and no LGM, SFL or TZN,
    // while an empty platform id goes out as a dot.
    Host old(114); // no logger, slash or time zone switches
    EXPECT_EQ(Build(ConfigGeneralTxSettings, cfg, old.Ctx),
              (std::vector<std::string>{"PUE=1", "PIS=.", "PB1=@", "PB2=@"}));

    Host host(130);
    host.Ctx.AdvancedSettings = true;
    g.PlatformIdString = "CREEK, NORTH";
    // A null PB2 header is left out of the list, as is a null IRC below.
    g.PseudoBinaryHeader2 = '\0';
    EXPECT_EQ(Build(ConfigGeneralTxSettings, cfg, host.Ctx),
              (std::vector<std::string>{"TXP=7.5,10,0.1", "IRC=$", "PUE=1", "PIS=CREEK, NORTH",
                                        "PB1=@", "SFL=1", "TZN=-5"}));
    // In Argos mode TXP gains the Argos power as a fourth value, and LGM appears once the logger
    // is shown and the version is set again.
    host.Ctx.TxMode = kTxModeArgos;
    host.Ini.ShowEnableLogger = true;
    host.Utility.SetVersionCode(130, host.Ini, true);
    g.InvalidReplaceChar = '\0';
    EXPECT_EQ(Build(ConfigGeneralTxSettings, cfg, host.Ctx),
              (std::vector<std::string>{"TXP=7.5,10,0.1,4", "PUE=1", "PIS=CREEK, NORTH", "PB1=@",
                                        "LGM=0", "SFL=1", "TZN=-5"}));
}

TEST(ConfigTimeSyncOscCal, AdvancedSettingsAddTheCalibrations) {
    XmtrConfig cfg;
    cfg.General.GpsTimeSync = 12;
    Host host;
    EXPECT_EQ(Build(ConfigTimeSyncOscCal, cfg, host.Ctx), std::vector<std::string>{"GTS=12"});
    host.Ctx.AdvancedSettings = true;
    // Values never read or typed are not sent: the defaults would overwrite
    // what the unit holds.
    EXPECT_EQ(Build(ConfigTimeSyncOscCal, cfg, host.Ctx), std::vector<std::string>{"GTS=12"});
    cfg.General.AdvancedKnown = kKnownGpsOcxo;
    // Marking only GOC as known adds just GOC, with the config's default value.
    EXPECT_EQ(Build(ConfigTimeSyncOscCal, cfg, host.Ctx),
              (std::vector<std::string>{"GTS=12", "GOC=30"}));
    cfg.General.AdvancedKnown = kKnownAllAdvanced;
    // With all advanced fields known, every calibration is sent, in the order GTC, GOC, GTO.
    EXPECT_EQ(Build(ConfigTimeSyncOscCal, cfg, host.Ctx),
              (std::vector<std::string>{"GTS=12", "GTC=90", "GOC=30", "GTO=15"}));
}

TEST(GeneralSettings, BuiltLinesParseBack) {
    Host host(153);
    host.Ctx.AdvancedSettings = true;
    host.Ctx.TxMode = kTxModeArgos;
    host.Ini.ShowEnableLogger = true;
    host.Utility.SetVersionCode(153, host.Ini, true);
    XmtrConfig cfg;
    auto& g = cfg.General;
    // The brace list fills General in declaration order; the platform id holds quotes, a comma and
    // an equals sign, which the built PIS line must carry back intact.
    g = {true, "A, \"B\" =C", '#', '%', '*', 1.5, 22.25, 99.9, 12, true, true, 999, 1, 2, 30};
    g.AdvancedKnown = kKnownAllAdvanced;
    cfg.RandomTx.ArgosTxPower = 0.5;
    XmtrConfig back;
    // LoggerMode is set explicitly, so the comparison depends on the parsed lines and not on a
    // default.
    back.General.LoggerMode = false;
    CommandList out;
    ConfigGeneralTxSettings(cfg, host.Ctx, out);
    ConfigTimeSyncOscCal(cfg, host.Ctx, out);
    for (const auto& l : out.Lines) {
        // Every line goes to both parsers, so the comparison requires each to leave the other's
        // keys alone.
        ParseGeneralTxConfiguration(l, back, host.Ctx);
        ParseTxTimeSyncOscCalFields(l, back, host.Ctx);
    }
    EXPECT_EQ(back.General, cfg.General);
    EXPECT_EQ(back.RandomTx.ArgosTxPower, 0.5);
}
