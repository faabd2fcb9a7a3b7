// Monitor mode: the tab table, the polls it drives against the simulator,
// and re-identification after the transmitter went silent.

#include "SupervisionTestFixture.h"

#include "link/WindowMessages.h"

#include <algorithm>

using namespace tavin;
using namespace tavin::test;

namespace {

using Commands = std::vector<std::string>;

// Copies the link's pending commands into a vector so that EXPECT_EQ can compare and print them.
Commands Queue(const TransmitterLink& link) {
    return {link.ListXmitCmd().begin(), link.ListXmitCmd().end()};
}

// StartMonitoring sets Monitor mode and the tab before StartWithSim, so the start-up runs against
// the simulator in that mode. It then installs the inspect poll and sets the utility's version
// code.
class Monitor : public SupervisionFixture {
protected:
    // Monitor mode after its start-up has identified the transmitter.
    void StartMonitoring(StatusTab tab) {
        host.monitor = true;
        host.tab = tab;
        StartWithSim();
        sup.InstallMonitorInspectPoll();
        utility.SetVersionCode(153, ini);
    }
};

} // namespace

// Each tab is polled on an engine built from scratch, with version code 129 for the standard
// commands and 130 for the extended ones. The row gives the expected queue, poll interval,
// handler, name and caption.
TEST(MonitorTabTable, NamesCommandsIntervalsAndHandlers) {
    struct Row {
        StatusTab tab;
        const char* name;
        const char* caption;
        bool empties;
        Commands standard;
        Commands extended;
        int ms;
        PollHandler handler;
    };
    // Only the information tab keeps a waiting command (empties false) and polls every 1000 ms;
    // every other tab empties the queue first and polls every 10000 ms. Only the two sample tabs
    // change command with the extended tables, from "IM*?"/"SM*?" to "IMX=*?"/"SMX=*?".
    const Row expected[] = {
        {StatusTab::TAVINStatus,
         "TabTAVINStatus",
         "TAVIN Information",
         false,
         {"TIM?", "DAT?", "RST?", "GCS?"},
         {"TIM?", "DAT?", "RST?", "GCS?"},
         1000,
         PollHandler::MonitorInspectDataHandler},
        {StatusTab::LTS,
         "TabLTS",
         "Last Transmission",
         true,
         {"LTS"},
         {"LTS"},
         10000,
         PollHandler::MonitorInspectDataHandler},
        {StatusTab::GPSStatus,
         "TabGPSStatus",
         "GPS Status",
         true,
         {"GPS?", "RGP?", "LGC?"},
         {"GPS?", "RGP?", "LGC?"},
         10000,
         PollHandler::GPSStatusDataHandler},
        {StatusTab::InternSensSample,
         "TabInternSensSample",
         "Next Internal Sensor Sample",
         true,
         {"IM*?"},
         {"IMX=*?"},
         10000,
         PollHandler::MonitorInspectDataHandler},
        {StatusTab::SDI12Sample,
         "TabSDI12Sample",
         "Next SDI-12 Sensor Sample",
         true,
         {"SM*?"},
         {"SMX=*?"},
         10000,
         PollHandler::MonitorInspectDataHandler},
        {StatusTab::TimedDataBfr,
         "TabTimedDataBfr",
         "Timed Data Buffer",
         true,
         {"TBD"},
         {"TBD"},
         10000,
         PollHandler::TimedDataBufferStatusHandler},
        {StatusTab::RandomDataBfr,
         "TabRandomDataBfr",
         "Random Data Buffer",
         true,
         {"RBD"},
         {"RBD"},
         10000,
         PollHandler::RandomDataBufferStatusHandler},
    };
    for (const Row& r : expected) {
        // Each tab polled in Monitor mode, with and without the extended
        // tables, with a command already waiting.
        for (bool extended : {false, true}) {
            // Each pass builds its own clock, link, configuration and host, so queue contents and
            // counters cannot carry over between tabs or versions.
            VirtualClock clock;
            TransmitterLink& link = clock.Link();
            XmtrConfig cfg;
            TGlbIni ini;
            TUtilityControl utility;
            utility.SetVersionCode(extended ? 130 : 129, ini);
            ParseContext ctx;
            TestSupervisionHost host(clock);
            host.tab = r.tab;
            // Polling starts disabled, so the later check shows that the poll call itself enabled
            // it.
            host.pollEnabled = false;
            Supervision s(link, cfg, ctx, utility, ini, host);
            // A command queued before the poll shows whether the tab drops pending work or keeps
            // it.
            link.QueueCommand("waiting");

            s.MonitorInspectPoll();
            // The expected queue holds the leftover only for tabs that do not empty it, followed
            // by the tab's commands in order. For example, TAVINStatus gives "waiting", TIM?,
            // DAT?, RST?, GCS?.
            Commands queued = r.empties ? Commands{} : Commands{"waiting"};
            for (const auto& c : extended ? r.extended : r.standard) {
                queued.push_back(c);
            }
            EXPECT_EQ(Queue(link), queued) << r.name;
            EXPECT_EQ(host.pollMs, r.ms) << r.name;
            EXPECT_TRUE(host.pollEnabled) << r.name;
            EXPECT_EQ(s.InstalledHandler(), r.handler) << r.name;
            // Every poll clears the dump view exactly once, whatever the tab.
            EXPECT_EQ(host.dumpClears, 1) << r.name;
        }
        // FindMonitorTab returns the table entry for a tab, and nullptr for a tab not in the
        // table, as checked for Other below.
        const MonitorTab* tab = FindMonitorTab(r.tab);
        ASSERT_NE(tab, nullptr) << r.name;
        EXPECT_EQ(tab->name, r.name);
        EXPECT_EQ(tab->caption, r.caption);
    }
    EXPECT_EQ(FindMonitorTab(StatusTab::Other), nullptr);
}

// A tab outside the table still clears the dump once. It keeps the waiting command, the 1500 ms
// interval and the handler that ConfigureAutoPoll installed.
TEST_F(Monitor, AnyOtherTabLeavesQueueIntervalAndHandlerAsTheyWere) {
    clock.OpenPort();
    host.monitor = true;
    host.tab = StatusTab::Other;
    sup.ConfigureAutoPoll();
    host.SetAutoPollInterval(1500);
    link.QueueCommand("waiting");
    sup.MonitorInspectPoll();
    EXPECT_EQ(Queue(link), Commands{"waiting"});
    EXPECT_EQ(host.pollMs, 1500);
    EXPECT_EQ(sup.InstalledHandler(), PollHandler::MonitorInspectDataHandler);
    EXPECT_EQ(host.dumpClears, 1);
}

// After one poll and 3 s, the simulator has received "TBD" once, and the host's timed buffer
// handler has been given a "TBD=0" line.
TEST_F(Monitor, BufferTabsHandTheirLinesToTheHostsHandler) {
    StartMonitoring(StatusTab::TimedDataBfr);
    sup.MonitorInspectPoll();
    Run(3000);
    EXPECT_EQ(sim.ReceivedCount("TBD"), 1);
    EXPECT_NE(std::find(host.timedBufferLines.begin(), host.timedBufferLines.end(), "TBD=0"),
              host.timedBufferLines.end());
}

// Six seconds on the information tab fill the panel with values that each begin with a space. The
// clock field is checked only for that leading space because its text varies. At least four "RST"
// in that time fits a one-second poll, and no timeout is raised.
TEST_F(Monitor, InformationTabFillsTheStatusPanel) {
    StartMonitoring(StatusTab::TAVINStatus);
    Run(6000);
    const TAVINStatusView& v = sup.Status();
    EXPECT_EQ(v.FirmwareVersion, " 1.53,B1.02");
    EXPECT_EQ(v.SerialNumber, " 10234");
    EXPECT_EQ(v.TransmitterState, " Disabled, No Fix");
    EXPECT_EQ(v.TimeToNextTx, " Not Available");
    EXPECT_EQ(v.NextTimedTx, " Not Available");
    EXPECT_EQ(v.Failsafe, " OK");
    EXPECT_EQ(v.GpsCalStatus, " Not Active");
    EXPECT_EQ(v.ClockStatus.substr(0, 1), " ");
    EXPECT_EQ(host.commStatus.back(), "COM3 S/N: 10234");
    EXPECT_GE(sim.ReceivedCount("RST"), 4); // every second
    EXPECT_EQ(clock.CountMessages(UMCommTimeOut), 0);
}

// Changing tab mid-poll drops the leftover TIM?/DAT? and queues only "LTS". That command reaches
// the simulator within 1500 ms, because at most the command already in flight goes first.
TEST_F(Monitor, LastTransmissionTabSendsAtOnceThenEvery10s) {
    StartMonitoring(StatusTab::TAVINStatus);
    Run(2500);
    link.QueueCommand("TIM?"); // a leftover the tab change drops
    link.QueueCommand("DAT?");
    host.tab = StatusTab::LTS;
    sup.MonitorInspectPoll();
    EXPECT_EQ(Queue(link), Commands{"LTS"});
    const std::int64_t changedAt = clock.NowMs();
    ASSERT_TRUE(RunUntil([&] { return sim.ReceivedCount("LTS") == 1; }, 2000));
    EXPECT_LT(clock.NowMs() - changedAt, 1500); // behind at most the command in flight

    Run(25000);
    // Polls, counted as bursts: the report outlasts the three pump ticks the
    // link allows after its echo, so each poll may send "LTS" twice.
    std::vector<std::int64_t> polls;
    // A write of "LTS\r" more than 1000 ms after the last counted one starts a new poll, so a
    // repeat within a burst counts once. The 25 s after the first poll then hold polls near 0, 10
    // and 20 s, three in all.
    for (const auto& w : clock.writes) {
        if (w.bytes == "LTS\r" && (polls.empty() || w.atMs - polls.back() > 1000)) {
            polls.push_back(w.atMs);
        }
    }
    ASSERT_EQ(polls.size(), 3u);
    EXPECT_NEAR(static_cast<double>(polls[1] - polls[0]), 10000, 200);
    EXPECT_NEAR(static_cast<double>(polls[2] - polls[1]), 10000, 200);
    EXPECT_EQ(sup.Status().TxType, " No Transmission");
    EXPECT_EQ(sup.Status().TxVolts, " 12.6");
}

// The GPS tab installs GPSStatusDataHandler, which fills the GPS fields from the simulator's
// replies within 4 s.
TEST_F(Monitor, GpsTabFillsTheGpsFields) {
    StartMonitoring(StatusTab::GPSStatus);
    sup.MonitorInspectPoll();
    Run(4000);
    const TAVINStatusView& v = sup.Status();
    EXPECT_EQ(v.GpsStatus, "No Fix");
    EXPECT_EQ(v.TimeOfFix, "No Fix");
    EXPECT_EQ(v.GpsTimeCal, "Not Performed Since Power Up");
    EXPECT_EQ(v.LastOcxoCal, "Not Performed Since Power Up");
    EXPECT_EQ(v.LastTcxoCal, "Not Performed Since Power Up");
    EXPECT_EQ(sup.InstalledHandler(), PollHandler::GPSStatusDataHandler);
}

// Which ID line closes an open identification box depends on Argos: "AID=" when it is enabled,
// "NID=" when it is not. A matching line closes the box with mrCancel and sets the caption. A
// non-matching line leaves the box open (boxResult stays -1) and the caption unchanged.
TEST_F(Monitor, PlatformIdEndsTheIdentificationBox) {
    struct Case {
        bool argos;
        const char* line;
        bool closes;
    };
    for (const Case& c : {
             Case{false, "NID=1234ABCD", true},
             Case{false, "AID=0BADF00D", false},
             Case{true, "AID=0BADF00D", true},
             Case{true, "NID=1234ABCD", false},
         }) {
        cfg.RandomTx.ArgosEnabled = c.argos;
        sup.Status().PlatformIdCaption = "Platform ID";
        host.OpenBox();
        sup.MonitorInspectDataHandler(c.line);
        EXPECT_EQ(host.boxResult, c.closes ? mrCancel : -1) << c.line;
        // substr(4) skips the "NID=" or "AID=" prefix, so "NID=1234ABCD" gives "Platform ID :
        // 1234ABCD".
        EXPECT_EQ(sup.Status().PlatformIdCaption,
                  c.closes ? "Platform ID : " + std::string(c.line).substr(4) : "Platform ID")
            << c.line;
    }
    // Without a box open only the caption changes.
    host.box.reset();
    cfg.RandomTx.ArgosEnabled = false;
    sup.MonitorInspectDataHandler("NID=00000001");
    EXPECT_EQ(sup.Status().PlatformIdCaption, "Platform ID : 00000001");
}

// Three unanswered commands raise one UMCommTimeOut. In Monitor mode with the port open, that
// shows "No TAVIN", clears the serial number, sets a 2000 ms poll and marks re-identification
// pending.
TEST_F(Monitor, SilenceThenReidentification) {
    StartMonitoring(StatusTab::TAVINStatus);
    Run(3000);
    sim.Inject(sim::NoAnswer{3});
    ASSERT_TRUE(RunUntil([&] { return clock.CountMessages(UMCommTimeOut) == 1; }, 10000));
    Run(1);
    EXPECT_EQ(host.commStatus.back(), "COM3 No TAVIN");
    EXPECT_EQ(sup.Status().PlatformIdCaption, "Platform ID : No TAVIN");
    EXPECT_EQ(sup.Status().SerialNumber, "");
    EXPECT_EQ(host.pollMs, 2000);
    EXPECT_TRUE(sup.ReidentifyPending());

    // The next poll reads the identity and the sensor rows again.
    sim.ResetCounts();
    // Lines received before this point are skipped by index, so only the re-identification traffic
    // is compared.
    const std::size_t seen = sim.ReceivedLines().size();
    ASSERT_TRUE(RunUntil([&] { return !sup.ReidentifyPending(); }, 3000));
    ASSERT_TRUE(RunUntil([&] { return sim.ReceivedCount("SSX") == 1; }, 20000));
    Commands after(sim.ReceivedLines().begin() + static_cast<std::ptrdiff_t>(seen),
                   sim.ReceivedLines().end());
    // The identity queries come first, then the internal and SDI-12 row reads. Only the first nine
    // lines after any leading empty ones are compared.
    const Commands expected{"ARG?", "RST?", "AID?",   "NID?",  "IST=0",
                            "IL*?", "IS*?", "SLX=*?", "SSX=*?"};
    // The empty line first (it may be taken as the wake-up).
    while (!after.empty() && after.front().empty()) {
        after.erase(after.begin());
    }
    after.resize(std::min(after.size(), expected.size()));
    EXPECT_EQ(after, expected);
    Run(100);
    // Once the replies are in, the caption carries the simulator's ID and the firmware field is
    // filled again.
    EXPECT_EQ(sup.Status().PlatformIdCaption, "Platform ID : 00000000");
    EXPECT_EQ(sup.Status().FirmwareVersion, " 1.53,B1.02");
    // Then the tab's own poll resumes, now every second again.
    Run(3000);
    // After re-identification the interval returns to the tab's 1000 ms, and TIM? is sent again.
    EXPECT_EQ(host.pollMs, 1000);
    EXPECT_GE(sim.ReceivedCount("TIM"), 1);
}

// Both "Not Set" replies show as " Not Set" in their own rows. After the later time reply, two
// "GPS?" commands are queued and only the time row changes, so the date row keeps " Not Set".
TEST_F(Monitor, UnsetClockAsksForTheGpsState) {
    sup.MonitorInspectDataHandler("TIM=Not Set");
    sup.MonitorInspectDataHandler("DAT=Not Set");
    EXPECT_EQ(sup.Status().ClockStatus, " Not Set");
    EXPECT_EQ(sup.Status().ClockDateStatus, " Not Set");
    sup.MonitorInspectDataHandler("TIM=12:00:00");
    EXPECT_EQ(Queue(link), (Commands{"GPS?", "GPS?"}));
    EXPECT_EQ(sup.Status().ClockStatus, " 12:00:00");
    EXPECT_EQ(sup.Status().ClockDateStatus, " Not Set");
}

// The poll asks for the time and then the date: each keeps its own row, so
// the date does not hide the time.
TEST_F(Monitor, ClockRowsShowTheTimeAndTheDate) {
    // The unrelated "RST?" line between the replies changes neither row. The later time replaces
    // the earlier one while the date stays.
    for (const char* line : {"TIM=14:05:09", "DAT=07/04/2024", "RST?", "TIM=14:05:10"}) {
        sup.MonitorInspectDataHandler(line);
    }
    EXPECT_EQ(sup.Status().ClockStatus, " 14:05:10");
    EXPECT_EQ(sup.Status().ClockDateStatus, " 07/04/2024");
}

// Row 0 takes its label from SLX and its date from SMX. Row 1, whose SSX line holds only "C",
// shows "Not Enabled" despite a dated SMX line. Internal row 2, with an all-zero IM date, shows
// "Not Scheduled". Eight lines are handled, and at least eight view changes are expected.
TEST_F(Monitor, SampleGridsFromRowAndSampleLines) {
    for (const char* line :
         {"SLX=0,RAIN", "SSX=0,0,M,1,00:15:00,00:00:00", "SSX=1,C", "SMX=0,07/04/2024,12:15:00",
          "SMX=1,07/04/2024,12:15:00", "IL2=BATT", "IS2=1", "IM2=00/00/0000,00:00:00"}) {
        sup.MonitorInspectDataHandler(line);
    }
    const TAVINStatusView& v = sup.Status();
    EXPECT_EQ(v.SDI12Samples.Rows[0].Label, "RAIN");
    EXPECT_EQ(v.SDI12Samples.Rows[0].NextSample, "07/04/2024,12:15:00");
    EXPECT_EQ(v.SDI12Samples.Rows[1].NextSample, "Not Enabled");
    EXPECT_EQ(v.InternSamples.Rows[2].Label, "BATT");
    EXPECT_EQ(v.InternSamples.Rows[2].NextSample, "Not Scheduled");
    EXPECT_GE(host.viewChanges, 8);
}
