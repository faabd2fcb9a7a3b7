// The window's operations without the window: a workspace on the virtual
// clock with the simulated transmitter at the far end.

#include "workspace/Workspace.h"
#include "common/SimPeer.h"
#include "common/VirtualClock.h"
#include "sim/SimTransmitter.h"
#include "workflows/SessionFixture.h"
#include "workflows/Supervision.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace tavin;
using namespace tavin::test;

namespace {

// The window's host answers the supervision's "Monitor mode?" from the mode
// buttons, that is from the workspace.
class WorkspaceHost : public ScriptHost {
public:
    using ScriptHost::ScriptHost;
    // Returns false until the fixture constructor attaches the workspace, so nothing built before
    // that point is ever told it is in Monitor mode.
    bool MonitorMode() const override {
        return workspace != nullptr && workspace->Mode() == OperatingMode::Monitor;
    }
    // Left null by the host itself and set once by the fixture after the workspace exists; the
    // host does not own it.
    const Workspace* workspace = nullptr;
};

// Members are built in declaration order: the peer from the simulator, the host from the clock,
// then the workspace from the clock's link, the clock and the host. Reordering these declarations
// would hand the constructors members that are not built yet.
class WorkspaceOnSim : public ::testing::Test {
protected:
    WorkspaceOnSim()
        : peer(sim), host(clock), ws(WorkspacePorts{clock.Link(), clock, host, host, nullptr}) {
        // The host can only reach the session and the workspace after the workspace is built, so
        // both are wired here rather than in the member initialisers.
        host.SetSession(&ws.Session());
        host.workspace = &ws;
        // Window messages posted through the clock are delivered to the session, as the window
        // procedure would deliver them.
        clock.onMessage = [this](const WindowMessage& m) {
            ws.Session().HandleWindowMessage(m.message, m.param);
        };
        // The peer is attached before the port is opened and the pump started, so the simulator is
        // ready to answer the first command.
        clock.AttachPeer(&peer);
        clock.OpenPort();
        clock.StartPump();
        // One exchange, so that the transmitter counts as answering.
        ws.Link().QueueCommand("");
        // An empty command makes one exchange; the wait allows up to 2000 virtual milliseconds for
        // the transmitter to answer and the queue to drain.
        EXPECT_TRUE(RunUntil([&] { return ws.Link().TransmitterAnswering() && Idle(); }, 2000));
    }

    // Sets the simulated unit's firmware and the workspace's version code from the same text, so
    // the tables the workspace asks for match what the simulator holds.
    void UseFirmware(const std::string& version) {
        ASSERT_TRUE(sim.SetFirmwareVersion(version));
        ws.Utility().SetVersionCode(VersionCodeFromText(version), ws.Ini(), true);
    }
    // Idle means nothing is waiting in the transmit list and no command is in flight.
    bool Idle() { return ws.Link().ListXmitCmd().empty() && ws.Link().CurrentCommand().empty(); }
    // Each step moves the virtual clock by one millisecond and, once a pending progress-box delay
    // is due, reports it to the session once; a delayDueMs of -1 means no delay is pending.
    void Step() {
        clock.AdvanceMs(1);
        if (host.delayDueMs >= 0 && clock.NowMs() >= host.delayDueMs) {
            host.delayDueMs = -1;
            ws.Session().ProgressBoxDelayElapsed();
        }
    }
    // Runs at most limitMs one-millisecond steps, checking the condition before each, and returns
    // the condition's final value, so a condition met on the last step still counts. With a limit
    // of 2000 the run covers at most two virtual seconds.
    bool RunUntil(const std::function<bool()>& done, std::int64_t limitMs) {
        for (std::int64_t i = 0; i < limitMs && !done(); ++i) {
            Step();
        }
        return done();
    }
    bool RunUntilBoxClosed() {
        // 120000 steps gives the box up to two virtual minutes to close.
        return RunUntil([&] { return ws.Session().ProgressBox() == nullptr; }, 120000);
    }
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        // Written in binary mode so the text's CRLF line ends reach the file unchanged on every
        // platform.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    sim::SimTransmitter sim;
    SimPeer peer;
    VirtualClock clock;
    WorkspaceHost host;
    Workspace ws;
    // The directory name joins the run's random seed with the test name, so every test gets its
    // own directory; it is created here and removed in the destructor.
    std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("tavin-workspace-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(d);
        return d;
    }();
    ~WorkspaceOnSim() override { std::filesystem::remove_all(dir); }
};

TEST_F(WorkspaceOnSim, MonitorIdentificationReadsTheUnitThenHandsOverToTheInspectPoll) {
    // The same identification runs once with each firmware: 1.53 makes the workspace ask with
    // SLX=*? and 1.20 with SL*?.
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended tables" : "short tables");
        UseFirmware(extended ? "1.53" : "1.20");
        // Clearing the recorded writes makes Written() cover only this pass.
        clock.writes.clear();
        bool done = false;
        ASSERT_TRUE(ws.StartMonitorIdentification("Gathering", [&] { done = true; }));
        EXPECT_EQ(ws.Mode(), OperatingMode::Monitor);
        EXPECT_TRUE(ws.Identifying());
        // The box is shown so that the wait below ends when the identification closes it.
        ws.Session().ShowProgressBox();
        ASSERT_TRUE(RunUntilBoxClosed());
        EXPECT_TRUE(done);
        EXPECT_FALSE(ws.Identifying());
        // After identification the supervisor's handler is the monitor inspect handler, not the
        // one used while identifying.
        EXPECT_EQ(ws.Session().Supervisor().InstalledHandler(),
                  PollHandler::MonitorInspectDataHandler);
        // The status names the unit by the id its answer gave.
        const std::string& caption = ws.Session().Supervisor().Status().PlatformIdCaption;
        EXPECT_EQ(caption, "Platform ID : " + sim.Value("NID"));
        const std::string written = clock.Written();
        EXPECT_NE(written.find(extended ? "SLX=*?" : "SL*?"), std::string::npos) << written;
        EXPECT_NE(written.find("NID?"), std::string::npos);
    }
}

TEST_F(WorkspaceOnSim, OperationsThatNeedTheLinkSayWhenItIsNotReady) {
    // With the port closed, both operations below refuse; each reports one error to the host,
    // which gives the count of 2.
    clock.ClosePort();
    EXPECT_FALSE(ws.StartMonitorIdentification("Gathering", nullptr));
    // A refused identification still leaves the workspace in Monitor mode, but starts nothing and
    // shows no box.
    EXPECT_EQ(ws.Mode(), OperatingMode::Monitor);
    EXPECT_FALSE(ws.Identifying());
    EXPECT_EQ(ws.Session().ProgressBox(), nullptr);
    EXPECT_FALSE(ws.QueueInternalSensorTest("TOT"));
    EXPECT_FALSE(ws.Session().Supervisor().TemperatureTestPressed());
    EXPECT_EQ(host.errors.size(), 2u);
    EXPECT_TRUE(ws.Link().ListXmitCmd().empty());
}

// The advanced settings are asked of the unit only where their fields show
// what it holds.
TEST_F(WorkspaceOnSim, AdvancedSettingsAreAskedInMonitorAndConfigureModesOnly) {
    // Only turning the settings on in Monitor or ConfigControl mode asks the unit; the context
    // flag follows the request in every case.
    const struct {
        OperatingMode mode;
        bool on;
        bool asked;
    } cases[] = {
        {OperatingMode::Monitor, true, true},         {OperatingMode::ConfigControl, true, true},
        {OperatingMode::CreateTemplate, true, false}, {OperatingMode::Idle, true, false},
        {OperatingMode::ConfigControl, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ws.SetMode(c.mode);
        // Resetting the known bits means the GPS timeout bit can only be set by an answer received
        // in this pass.
        ws.Config().General.AdvancedKnown = 0;
        clock.writes.clear();
        EXPECT_EQ(ws.SetAdvancedSettings(c.on), c.asked);
        EXPECT_EQ(ws.Context().AdvancedSettings, c.on);
        ASSERT_TRUE(RunUntil([&] { return Idle(); }, 5000));
        EXPECT_EQ(clock.Written().find("GTO?") != std::string::npos, c.asked);
        EXPECT_EQ((ws.Config().General.AdvancedKnown & kKnownGpsTimeout) != 0, c.asked);
    }
}

TEST_F(WorkspaceOnSim, TheInternalSensorTestTakesTheRepliesAndGivesThemBack) {
    // Switching the test on installs its own handler; switching it off below installs another one
    // and clears the pressed temperature button.
    ws.SetInternalSensorTest(true);
    EXPECT_TRUE(ws.Context().InternalSensorTestOn);
    EXPECT_EQ(ws.Session().Supervisor().InstalledHandler(), PollHandler::InternalSensorTestHandler);
    ASSERT_TRUE(ws.QueueInternalSensorTest("TOT"));
    EXPECT_TRUE(ws.Session().Supervisor().TemperatureTestPressed());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 5000));
    EXPECT_NE(clock.Written().find("TOT"), std::string::npos);
    ws.SetInternalSensorTest(false);
    EXPECT_FALSE(ws.Context().InternalSensorTestOn);
    EXPECT_FALSE(ws.Session().Supervisor().TemperatureTestPressed());
    EXPECT_NE(ws.Session().Supervisor().InstalledHandler(), PollHandler::InternalSensorTestHandler);
}

// Giving up the port drops whatever the link was doing.
TEST_F(WorkspaceOnSim, ChoosingNoPortDropsTheLinksWork) {
    // RetrieveAll fills the transmit list, which gives ChoosePort something to drop.
    ws.Session().Transfer().RetrieveAll();
    ASSERT_TRUE(ws.Link().RetrievingAll());
    ASSERT_FALSE(ws.Link().ListXmitCmd().empty());
    // Choosing port 0 returns 0, stops the retrieval, empties the queue and the current command,
    // and stores 0 in the settings.
    EXPECT_EQ(ws.ChoosePort(0), 0);
    EXPECT_FALSE(ws.Link().RetrievingAll());
    EXPECT_TRUE(ws.Link().ListXmitCmd().empty());
    EXPECT_TRUE(ws.Link().CurrentCommand().empty());
    EXPECT_EQ(ws.Ini().ComNum, 0);
}

TEST_F(WorkspaceOnSim, FilesOpenIntoTheModelAndATemplateNeverBringsAPlatformId) {
    UseFirmware("1.53");
    // The same three lines are written as a configuration and as a template, so the only
    // difference below comes from how each is opened.
    const std::string text = "NID=3A5C1E22\r\nPIS=WILLOW CREEK\r\nTCH=95,300\r\n";
    const std::string config = File("station.txt", text);
    const std::string templ = File("template.tpl", text);

    ASSERT_TRUE(ws.OpenConfiguration(config).Ok);
    EXPECT_EQ(ws.Config().PlatformIdGoes, "3A5C1E22");
    EXPECT_EQ(ws.Config().General.PlatformIdString, "WILLOW CREEK");
    EXPECT_EQ(ws.Config().TimedTx.Channel, 95);

    // The model is cleared first, so every value checked after opening the template came from the
    // template.
    ws.Config().ClearAll(ws.Ini());
    ASSERT_TRUE(ws.OpenTemplate(templ).Ok);
    EXPECT_TRUE(ws.Config().PlatformIdGoes.empty());
    EXPECT_EQ(ws.Config().TimedTx.Channel, 95);
    EXPECT_TRUE(ws.Config().TimedEnabled) << "derived at once, not when a message arrives";

    // A file that cannot be read leaves the model as it was.
    const XmtrConfig before = ws.Config();
    const ConfigFileResult missing = ws.OpenConfiguration((dir / "none.txt").string());
    EXPECT_FALSE(missing.Ok);
    EXPECT_FALSE(missing.Error.empty());
    EXPECT_EQ(ws.Config(), before);
}

} // namespace

namespace {

// Switching ARGOS off keeps the SCD choice for the next time it is on.
TEST_F(WorkspaceOnSim, PreferencesSetTheSwitchesAndTheArgosChoice) {
    // SCD is on before the preferences are applied; with ARGOS_SCD false, ARGOS goes off and SCD
    // stays on.
    ws.Config().RandomTx.ScdEnabled = true;
    TGlbIni prefs = ws.Ini();
    prefs.ARGOS_SCD = false;
    prefs.SCD = false;
    prefs.ShowFeedback = true;
    ws.ApplyPreferences(prefs, VersionCodeFromText("1.53"));
    EXPECT_FALSE(ws.Config().RandomTx.ArgosEnabled);
    EXPECT_TRUE(ws.Config().RandomTx.ScdEnabled);
    EXPECT_TRUE(ws.Utility().ExtendedTables());
    EXPECT_TRUE(ws.Link().ShowFeedback());

    // With ARGOS_SCD true, ARGOS comes back on and SCD goes off, and firmware 1.20 turns the
    // extended tables off.
    prefs.ARGOS_SCD = true;
    ws.ApplyPreferences(prefs, VersionCodeFromText("1.20"));
    EXPECT_TRUE(ws.Config().RandomTx.ArgosEnabled);
    EXPECT_FALSE(ws.Config().RandomTx.ScdEnabled);
    EXPECT_FALSE(ws.Utility().ExtendedTables());
    EXPECT_TRUE(ws.Ini().ARGOS_SCD);
}

} // namespace

namespace {

// The mode follows the model when asked with 0, the parse context follows
// it, and whoever shows it hears of real changes only.
TEST_F(WorkspaceOnSim, TheTransmissionModeFollowsTheModelAndCallsBackOncePerChange) {
    // Six calls to SetTxMode give three callbacks: the first 0 derives GOES from the model, the
    // repeated 0 and the repeated kArgos change nothing, and the ARGOS and SCD flags make the
    // third 0 give kArgosScd.
    std::vector<int> heard;
    ws.TxModeChanged = [&](TTAVINTXType& type) { heard.push_back(type.Mode()); };
    ws.SetTxMode(0);
    ws.SetTxMode(0);
    ws.Config().RandomTx.ArgosEnabled = true;
    ws.Config().RandomTx.ScdEnabled = true;
    ws.SetTxMode(0);
    EXPECT_EQ(ws.Context().TxMode, TTAVINTXType::kArgosScd);
    ws.SetTxMode(TTAVINTXType::kArgos);
    ws.SetTxMode(TTAVINTXType::kArgos);
    EXPECT_EQ(ws.TxType().Mode(), TTAVINTXType::kArgos);
    EXPECT_EQ(ws.Context().TxMode, TTAVINTXType::kArgos);
    EXPECT_EQ(heard, (std::vector<int>{TTAVINTXType::kGoes, TTAVINTXType::kArgosScd,
                                       TTAVINTXType::kArgos}));
}

} // namespace

// A mode is entered in one place: the link is checked where the mode talks to
// the unit (not offline), the pump runs, and idle polling is the mode's own,
// read from the workspace's mode as it is being entered.
TEST_F(WorkspaceOnSim, EnteringAModeChecksTheLinkWhereTheModeTalksToTheUnit) {
    // CreateTemplate is entered with the port closed; the other modes need an open port or offline
    // working, and every refusal reports one error.
    const struct {
        OperatingMode mode;
        bool portOpen;
        bool offline;
        bool entered;
    } cases[] = {
        {OperatingMode::CreateTemplate, true, false, true},
        {OperatingMode::CreateTemplate, false, false, true},
        {OperatingMode::ConfigFromTemplate, true, false, true},
        {OperatingMode::ConfigFromTemplate, false, false, false},
        {OperatingMode::ConfigFromTemplate, false, true, true},
        {OperatingMode::ConfigControl, true, false, true},
        {OperatingMode::ConfigControl, false, false, false},
        {OperatingMode::ConfigControl, false, true, true},
    };
    for (const auto& c : cases) {
        // The trace packs each case into one number: the mode times 100, plus 10 if the port is
        // open, plus 1 if offline.
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.portOpen * 10 + c.offline);
        // Leaving the mode and draining the queue makes each case start from no mode with nothing
        // queued.
        ws.LeaveMode();
        ASSERT_TRUE(RunUntil([&] { return Idle(); }, 2000));
        if (c.portOpen) {
            clock.OpenPort();
        } else {
            clock.ClosePort();
        }
        ws.Ini().WorkOffline = c.offline;
        // The Comm timer is switched off first, so its state after EnterMode shows whether
        // entering the mode started the pump.
        clock.EnableTimer(LinkTimer::Comm, false);
        const std::size_t errorsBefore = host.errors.size();

        EXPECT_EQ(ws.EnterMode(c.mode), c.entered);
        EXPECT_EQ(ws.Mode(), c.mode); // the caller leaves a refused mode
        EXPECT_EQ(host.errors.size(), errorsBefore + (c.entered ? 0 : 1));
        EXPECT_EQ(clock.TimerEnabled(LinkTimer::Comm), c.entered);
        if (c.entered) {
            // An entered mode installs the alive poll only when the port is open; offline with the
            // port closed installs no poll.
            EXPECT_EQ(ws.Session().Supervisor().InstalledProcedure(),
                      c.portOpen ? PollProcedure::TAVINAlivePoll : PollProcedure::None);
        }
    }
    // Restores the open port and online working that the cases changed, before the Monitor part
    // below.
    clock.OpenPort();
    ws.Ini().WorkOffline = false;

    // Leaving Monitor mode for an editing mode gives idle polling back to the
    // alive poll at once: the poll asks the mode being entered, not the one left.
    ASSERT_TRUE(ws.StartMonitorIdentification("Gathering", nullptr));
    ASSERT_TRUE(RunUntilBoxClosed());
    ASSERT_EQ(ws.Session().Supervisor().InstalledProcedure(), PollProcedure::MonitorInspectPoll);
    // Entering ConfigControl from Monitor swaps the monitor inspect poll for the alive poll at
    // once.
    ASSERT_TRUE(ws.EnterMode(OperatingMode::ConfigControl));
    EXPECT_EQ(ws.Session().Supervisor().InstalledProcedure(), PollProcedure::TAVINAlivePoll);

    // No mode: what was queued is dropped.
    ws.Link().QueueCommand("TCH?");
    ws.Link().QueueCommand("RCH?");
    ws.LeaveMode();
    EXPECT_EQ(ws.Mode(), OperatingMode::Idle);
    EXPECT_TRUE(ws.Link().ListXmitCmd().empty());
}
