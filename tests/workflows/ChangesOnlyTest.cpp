// A send of only the changes against the simulated transmitter on the
// virtual clock, as a property: for configurations and edits drawn from
// seeds, the unit after "Send Changes Only" holds exactly what it holds after
// a full send of the same configuration, and what went over the wire is the
// frame and the settings and tables that changed; a changed mode, and a read
// that is missing, send everything instead.
#include "workflows/ChangesOnly.h"
#include "SessionFixture.h"
#include "app_roundtrip/ConfigGenerator.h"
#include "common/SampleConfigs.h"
#include "protocol/Vocabulary.h"
#include "workflows/WorkflowTexts.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <random>
#include <sstream>

namespace tavin::test {
namespace {

using Groups = std::map<std::string, std::vector<std::string>>;

// A stored configuration's lines by the group a send puts them in.
Groups GroupsOfDump(const std::string& dump) {
    Groups out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && !IsSendFrame(line)) {
            out[SendGroupOf(line)].push_back(line);
        }
    }
    return out;
}

// A stored configuration as it means: a format row of a buffer sent as ASCII
// carries no flags, slope or offset that mean anything, and a full send made
// under another format may have left them ("TDP=0,S0,1,6,,0,0" means what
// "TDP=0,S0,1,6" means).
std::string Meaning(const std::string& dump) {
    const bool timedAscii = dump.find("TDF=ASCII\r") != std::string::npos;
    const bool randomAscii = dump.find("RDF=ASCII\r") != std::string::npos;
    std::istringstream in(dump);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const bool ascii =
            (line.starts_with("TDP=") && timedAscii) || (line.starts_with("RDP=") && randomAscii);
        if (ascii && line.find(",,0,0\r") != std::string::npos) {
            line.erase(line.find(",,0,0\r"), 5);
        }
        out += line + "\n";
    }
    return out;
}

std::set<std::string> ChangedGroups(const std::string& before, const std::string& after) {
    const Groups a = GroupsOfDump(before);
    const Groups b = GroupsOfDump(after);
    std::set<std::string> out;
    for (const Groups* g : {&a, &b}) {
        for (const auto& [group, lines] : *g) {
            const auto ia = a.find(group);
            const auto ib = b.find(group);
            if (ia == a.end() || ib == b.end() || ia->second != ib->second) {
                out.insert(group);
            }
        }
    }
    return out;
}

// Seeded edits of a retrieved configuration: settings, rows added, removed
// and changed in every table, labels and equations; a mode change when asked.
class Editor {
public:
    explicit Editor(std::uint32_t seed) : rng_(seed) {}

    void Edit(XmtrConfig& c, bool modeChange) {
        XmtrConfig cleared;
        cleared.ClearAll(TGlbIni{});
        if (Chance(2)) {
            c.General.PlatformIdString = "EDIT" + std::to_string(Pick(100));
        }
        if (Chance(3)) {
            c.General.GpsTimeSync = Pick(999);
        }
        if (Chance(3)) {
            c.General.PowerUpEnable = !c.General.PowerUpEnable;
        }
        if (c.TimedEnabled && Chance(3)) {
            c.TimedTx.WindowLength = 5 + Pick(200);
        }
        if (c.RandomEnabled && Chance(3)) {
            c.RandomTx.RepeatCount = Pick(99);
        }
        EditTable(c.SDI12, cleared.SDI12, [&](TSDI12Row& r) { r.Label = "L" + Num(); });
        EditTable(c.Internal, cleared.Internal, [&](TInternSensor& r) { r.Label = "I" + Num(); });
        EditTable(c.TimedData, cleared.TimedData,
                  [&](TDataFormatRow& r) { r.FieldWidth = 1 + Pick(3); });
        EditTable(c.RandomData, cleared.RandomData,
                  [&](TDataFormatRow& r) { r.FieldWidth = 1 + Pick(3); });
        EditTable(c.RandomTriggers, cleared.RandomTriggers,
                  [&](TRandomTrigger& r) { r.Limit = 1 + Pick(50); });
        EditTable(c.MinMaxAvg, cleared.MinMaxAvg, [](TSensorMMA&) {});
        if (!c.Equations.empty() && Chance(2)) {
            const std::size_t last = c.Equations.size() - 1;
            switch (Pick(3)) {
            case 0:
                c.Equations.pop_back();
                break;
            case 1:
                c.Equations.push_back(c.Equations[last]);
                break;
            default:
                std::swap(c.Equations[0], c.Equations[last]);
                break;
            }
        }
        if (modeChange) {
            // GOES and ARGOS swapped: the id, channels and formats follow.
            TRandomTxParams& r = c.RandomTx;
            r.ArgosEnabled = !r.ArgosEnabled;
            r.ScdEnabled = false;
            if (r.ArgosEnabled) {
                c.TimedEnabled = false;
                c.TimedTx.Channel = 0;
                if (c.RandomEnabled && r.ArgosChannel.empty()) {
                    r.ArgosChannel = "A2";
                }
            } else if (c.RandomEnabled && r.Channel <= 0) {
                r.Channel = 101;
            }
        }
    }

private:
    template <typename Row, std::size_t N, typename F>
    void EditTable(std::array<Row, N>& rows, const std::array<Row, N>& cleared, F change) {
        int used = 0;
        while (used < static_cast<int>(N) && IsUsed(rows[used])) {
            ++used;
        }
        if (used == 0 || !Chance(2)) {
            return;
        }
        switch (Pick(3)) {
        case 0: // the last row removed
            rows[used - 1] = cleared[used - 1];
            break;
        case 1: // a copy of the last row added after it
            if (used < static_cast<int>(N)) {
                rows[used] = rows[used - 1];
                break;
            }
            [[fallthrough]];
        default: // a row changed
            change(rows[Pick(used)]);
            break;
        }
    }
    static bool IsUsed(const TSDI12Row& r) { return r.IsDefined(); }
    static bool IsUsed(const TInternSensor& r) { return r.IsDefined(); }
    template <typename R> static bool IsUsed(const R& r) { return !r.IsFree(); }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int n) { return Pick(n) == 0; }
    std::string Num() { return std::to_string(Pick(1000)); }

    std::mt19937 rng_;
};

class ChangesOnly : public SessionFixture {
protected:
    ChangesOnly() {
        UseFirmware("1.53");
        Connect();
    }

    // Sends the model; the lines the unit received, and whether the send
    // went out as only its changes.
    std::vector<std::string> SendModel(Answer button, const char* what = "") {
        SCOPED_TRACE(what);
        sim.ResetCounts();
        host.platformIdField = PlatformIdOfMode(cfg);
        host.choices.push_back(button);
        session.Transfer().SendConfiguration();
        EXPECT_TRUE(RunUntilBoxClosed());
        EXPECT_EQ(session.Transfer().Outcome(), TransferOutcome::Completed)
            << session.Transfer().FailedCommand() << session.Transfer().InvalidCommand();
        int received = 0;
        for (const auto& [m, n] : sim.ReceivedCounts()) {
            received += n;
        }
        const auto& all = sim.ReceivedLines();
        return {all.end() - std::min<int>(received, static_cast<int>(all.size())), all.end()};
    }
};

TEST_F(ChangesOnly, LeavesTheUnitAsAFullSendWouldAndSendsOnlyWhatChanged) {
    int changesOnlySends = 0;
    int fallbacks = 0;
    const std::string factory = sim.DumpConfiguration();
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(sim.LoadConfiguration(factory));
        ini.TdfTabVisible = true;
        ini.RdfTabVisible = true;
        ConfigGenerator gen(seed);
        ConfigGenerator::Drawn drawn = gen.Draw();
        ctx.AdvancedSettings = drawn.advancedAtSend;
        // The unit starts with the drawn configuration, read back as a
        // retrieve reads it.
        cfg = drawn.cfg;
        ctx.RederiveTxMode(cfg);
        host.unitHeld.reset();
        SendModel(Answer::Yes, "the drawn configuration");
        Retrieve();
        const std::string before = sim.DumpConfiguration();
        host.unitHeld = cfg;
        // Now and then a format page is hidden after the read: its rows are
        // then not sent.
        ini.TdfTabVisible = seed % 5 != 1;
        ini.RdfTabVisible = seed % 7 != 2;

        Editor editor(seed * 7919u);
        const bool modeChange = seed % 6 == 0;
        editor.Edit(cfg, modeChange);
        ctx.RederiveTxMode(cfg);
        const XmtrConfig edited = cfg;

        host.infos.clear();
        const std::vector<std::string> sent = SendModel(Answer::Alternative, "changes only");
        const bool onlyChanges = session.Transfer().SentChangesOnly();
        const std::string afterChanges = sim.DumpConfiguration();

        ASSERT_TRUE(sim.LoadConfiguration(before));
        cfg = edited;
        ctx.RederiveTxMode(cfg);
        SendModel(Answer::Yes, "full");
        EXPECT_FALSE(session.Transfer().SentChangesOnly());
        const std::string afterFull = sim.DumpConfiguration();

        ASSERT_EQ(Meaning(afterChanges), Meaning(afterFull));
        if (!onlyChanges) {
            ++fallbacks;
            EXPECT_THAT(host.infos, ::testing::ElementsAre(texts::kWholeSendModeChanged));
            continue;
        }
        ++changesOnlySends;
        EXPECT_TRUE(host.infos.empty());
        // What went out: the frame, and the groups the full send changed on
        // the unit; the triggers and the data pack, which a read of a unit
        // without a random channel does not ask for, go out whenever a full
        // send carries them.
        std::set<std::string> allowed = ChangedGroups(Meaning(before), Meaning(afterFull));
        const XmtrConfig& read = *host.unitHeld;
        if (read.RandomTx.Channel <= 0 || read.RandomTx.DataSource == 0) {
            allowed.insert("RandomTriggers");
            allowed.insert("ArgosDataPack");
        }
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "DTX");
        EXPECT_EQ(sent.back(), "CFS");
        for (const std::string& line : sent) {
            if (!IsSendFrame(line)) {
                EXPECT_TRUE(allowed.count(SendGroupOf(line)) > 0) << line;
            }
        }
    }
    // Both ways are taken by the seeds.
    EXPECT_GT(changesOnlySends, 10);
    EXPECT_GT(fallbacks, 0);
}

TEST_F(ChangesOnly, OneSettingOfTheFullExtendedConfigurationIsOneCommandInItsFrame) {
    cfg = SampleConfig();
    ctx.RederiveTxMode(cfg);
    SendModel(Answer::Yes);
    Retrieve();
    host.unitHeld = cfg;
    cfg.General.PlatformIdString = "RIVER GAUGE 7";
    const std::vector<std::string> sent = SendModel(Answer::Alternative);
    EXPECT_TRUE(session.Transfer().SentChangesOnly());
    // The protection is part of the frame, as in a full send.
    EXPECT_THAT(sent, ::testing::ElementsAre("DTX", "CFB", "PIS=RIVER GAUGE 7", "CFS"));
    Retrieve();
    EXPECT_EQ(cfg.General.PlatformIdString, "RIVER GAUGE 7");
}

TEST_F(ChangesOnly, WithoutARead_TheWholeConfigurationGoesOutAndSaysSo) {
    cfg = SampleConfig();
    ctx.RederiveTxMode(cfg);
    host.unitHeld.reset(); // no read, or one older than the link's last loss
    cfg.General.PlatformIdString = "RIVER GAUGE 7";
    const std::vector<std::string> sent = SendModel(Answer::Alternative);
    EXPECT_FALSE(session.Transfer().SentChangesOnly());
    EXPECT_THAT(host.infos, ::testing::ElementsAre(texts::kWholeSendNoRead));
    EXPECT_THAT(host.alternatives, ::testing::ElementsAre(texts::kSendChangesOnly));
    EXPECT_GT(sent.size(), 500u);
}

TEST_F(ChangesOnly, ARefusalEndsItAsItEndsAFullSend) {
    cfg = SampleConfig();
    ctx.RederiveTxMode(cfg);
    SendModel(Answer::Yes);
    Retrieve();
    host.unitHeld = cfg;
    cfg.General.PlatformIdString = "RIVER GAUGE 7";
    sim.Inject(sim::ErrOn{"PIS=", 1});
    sim.ResetCounts();
    host.platformIdField = PlatformIdOfMode(cfg);
    host.choices.push_back(Answer::Alternative);
    session.Transfer().SendConfiguration();
    ASSERT_TRUE(RunUntilBoxClosed());
    EXPECT_EQ(session.Transfer().Outcome(), TransferOutcome::Refused);
    EXPECT_EQ(session.Transfer().FailedCommand(), "PIS=RIVER GAUGE 7");
    EXPECT_EQ(sim.ReceivedCount("CFS"), 0);
}

// Rows on a page that is not shown are not sent, and a full send leaves the
// unit without them: a send of only the changes clears them too.
TEST_F(ChangesOnly, RowsOfAHiddenPageAreClearedAsAFullSendClearsThem) {
    cfg = SampleConfig({4, 2, 4, 2, 1, 1, 1});
    ctx.RederiveTxMode(cfg);
    SendModel(Answer::Yes);
    Retrieve();
    ASSERT_NE(sim.DumpConfiguration().find("TDP=0,"), std::string::npos);
    host.unitHeld = cfg;
    ini.TdfTabVisible = false;
    cfg.General.PlatformIdString = "RIVER GAUGE 7";
    const std::vector<std::string> sent = SendModel(Answer::Alternative);
    EXPECT_TRUE(session.Transfer().SentChangesOnly());
    EXPECT_THAT(sent, ::testing::Contains("TDP=CLEAR"));
    EXPECT_EQ(sim.DumpConfiguration().find("TDP=0,"), std::string::npos);
}

// A command lost on the way restarts the sequence as a full send restarts
// it, with the changes only; the send after it is whole again.
TEST_F(ChangesOnly, ALostCommandRestartsWithTheChangesOnly) {
    cfg = SampleConfig();
    ctx.RederiveTxMode(cfg);
    SendModel(Answer::Yes);
    Retrieve();
    host.unitHeld = cfg;
    cfg.General.PlatformIdString = "RIVER GAUGE 7";
    sim.Inject(sim::NoAnswer{1});
    const std::vector<std::string> sent = SendModel(Answer::Alternative);
    EXPECT_TRUE(session.Transfer().SentChangesOnly());
    EXPECT_THAT(sent, ::testing::Not(::testing::Contains("SS*=CLEAR")));
    EXPECT_THAT(sent, ::testing::Contains("PIS=RIVER GAUGE 7"));
    EXPECT_EQ(sim.ReceivedCount("CFS"), 1);

    EXPECT_GT(SendModel(Answer::Yes).size(), 500u);
    EXPECT_FALSE(session.Transfer().SentChangesOnly());
}

} // namespace
} // namespace tavin::test
