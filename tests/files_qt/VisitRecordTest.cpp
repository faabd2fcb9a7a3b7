// The site-visit record: each event is entered once and kept at once, the
// configuration as found and as left with their differences, the JSON read
// back equal, and a program killed mid-visit leaving a record that reads.
#include "files/VisitRecord.h"
#include "files/ConfigFile.h"
#include "files/ConfigSamples.h"
#include "files/TempFolder.h"
#include "files/qt/VisitJson.h"

#include <gmock/gmock.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavin;
using tavin::testing::FileHost;
using tavin::testing::LoadedText;
using tavin::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr char kStation[] = "NID=1234ABCE\r\nTCH=95,300\r\nTTI=00:01:00:00\r\nTDS=Sensor\r\n"
                            "SSX=0,0,0,1,00:15:00,00:00:00,1\r\nSLX=0,LVL\r\n"
                            "PIS=.\r\n";

struct Recorder {
    std::int64_t now = 1'800'000'000;
    std::vector<VisitRecord> kept;
    VisitLog log{"tavin-utility", "1.0", [this] { return now++; }};
    Recorder() {
        log.SetSaver([this](const VisitRecord& r, std::string*) {
            kept.push_back(r);
            return true;
        });
        kept.clear(); // the saver writes what there is at once
    }
};

// Every operation adds exactly its own event and keeps the record once.
TEST(VisitLog, EachEventIsEnteredOnceAndKeptAtOnce) {
    FileHost host{153, false};
    const XmtrConfig cfg = LoadedText(host, kStation);
    struct Case {
        const char* kind;
        std::function<void(VisitLog&)> act;
    };
    const Case cases[] = {
        {VisitEventKind::kLinkUp, [](VisitLog& l) { l.LinkUp("1234ABCE", "10234", "1.53"); }},
        {VisitEventKind::kRetrieve,
         [&](VisitLog& l) { l.ConfigurationRead(cfg, host.Ctx, "retrieve"); }},
        {VisitEventKind::kSend, [&](VisitLog& l) { l.ConfigurationSent(cfg, host.Ctx); }},
        {VisitEventKind::kAssignmentCheck,
         [](VisitLog& l) {
             l.AssignmentChecked({true, "Pass", {}});
         }},
        {VisitEventKind::kClockRead, [](VisitLog& l) { l.ClockRead({}); }},
        {VisitEventKind::kClockSet, [](VisitLog& l) { l.ClockSet("to the computer's UTC"); }},
        {VisitEventKind::kStatusRead,
         [](VisitLog& l) {
             l.StatusRead({{"State", "Enabled"}});
         }},
        {VisitEventKind::kTestTransmission,
         [](VisitLog& l) { l.TestTransmission("Timed, channel 95", {"TXT OK"}); }},
        {VisitEventKind::kLogRetrieved, [](VisitLog& l) { l.LogRetrieved(12, "a", "b"); }},
        {VisitEventKind::kLogSaved, [](VisitLog& l) { l.LogSaved("/tmp/log.txt", "ab12"); }},
        {VisitEventKind::kEnable, [](VisitLog& l) { l.TransmissionsEnabled(true, "Enable"); }},
        {VisitEventKind::kDisable, [](VisitLog& l) { l.TransmissionsEnabled(false, "Disable"); }},
        {VisitEventKind::kLinkLost, [](VisitLog& l) { l.LinkDown(false); }},
        {VisitEventKind::kLinkDown, [](VisitLog& l) { l.LinkDown(true); }},
        {VisitEventKind::kVisitEnd, [](VisitLog& l) { l.Finish(); }},
    };
    for (const Case& c : cases) {
        Recorder r;
        c.act(r.log);
        ASSERT_EQ(r.log.Record().events.size(), 1u) << c.kind;
        EXPECT_EQ(r.log.Record().events[0].kind, c.kind);
        ASSERT_EQ(r.kept.size(), 1u) << c.kind;
        EXPECT_EQ(r.kept[0], r.log.Record()) << c.kind;
    }
}

// As found is the first read; as left the last send or the read after it;
// the differences are the ones the history names.
TEST(VisitLog, FoundAndLeftAndWhatChanged) {
    FileHost host{153, false};
    const XmtrConfig found = LoadedText(host, kStation);
    XmtrConfig changed = found;
    changed.General.PlatformIdString = "RIVER GAUGE 7";
    changed.TimedTx.Channel = 96;

    Recorder r;
    r.log.LinkUp("1234ABCE", "10234", "1.53");
    r.log.ConfigurationRead(found, host.Ctx, "retrieve");
    EXPECT_TRUE(r.log.Record().changes.empty());
    EXPECT_EQ(r.log.Record().foundFrom, "retrieve");

    r.log.ConfigurationSent(changed, host.Ctx);
    const VisitRecord& sent = r.log.Record();
    EXPECT_TRUE(sent.sent);
    EXPECT_FALSE(sent.readAfterSend);
    EXPECT_EQ(sent.leftFrom, "send");
    ASSERT_EQ(sent.changes.size(), 2u);
    EXPECT_EQ(sent.changes[0].page, "General Setup");
    EXPECT_EQ(sent.changes[0].asFound, "");
    EXPECT_EQ(sent.changes[0].asLeft, "RIVER GAUGE 7");
    EXPECT_EQ(sent.changes[1].page, "Transmission Setup");
    EXPECT_EQ(sent.changes[1].asFound, "95");
    EXPECT_EQ(sent.changes[1].asLeft, "96");

    r.log.ConfigurationRead(changed, host.Ctx, "retrieve");
    EXPECT_TRUE(r.log.Record().readAfterSend);
    EXPECT_EQ(r.log.Record().leftFrom, "read after send");
    EXPECT_EQ(r.log.Record().foundConfig, JoinConfigLines(CreateConfigData(found, host.Ctx)));
    EXPECT_EQ(r.log.Record().changes.size(), 2u);
    // Reading a configuration back for the diff asks nothing of the link.
    EXPECT_TRUE(host.Queued.empty());
}

// The clock as found is the first reading before any setting; the readings
// after a setting are kept apart.
TEST(VisitLog, ClockFoundAndAfterSetting) {
    Recorder r;
    VisitClockReading before{1, "10:00:00", "12/14/2026", false, true, 75};
    VisitClockReading after{2, "10:01:00", "12/14/2026", false, true, 0};
    r.log.ClockRead(before);
    r.log.ClockRead(after); // a second read before any setting: still as found
    r.log.ClockSet("to the computer's UTC");
    r.log.ClockRead(after);
    ASSERT_TRUE(r.log.Record().clockFound);
    EXPECT_EQ(*r.log.Record().clockFound, before);
    EXPECT_THAT(r.log.Record().clockAfterSet, ElementsAre(after));
}

VisitRecord FullRecord() {
    VisitRecord r;
    r.program = "tavin-utility";
    r.programVersion = "1.0";
    r.computer = "field-laptop";
    r.localOffsetMinutes = -300;
    r.started = 1'800'000'000;
    r.ended = 1'800'003'600;
    r.finished = true;
    r.platformId = "1234ABCE";
    r.serialNumber = "10234";
    r.firmware = "1.53,B1.02";
    r.linkUp = 1'800'000'010;
    r.linkDown = 1'800'003'000;
    r.foundFrom = "retrieve";
    r.foundAt = 1'800'000'020;
    r.foundConfig = "NID=1234ABCE\r\nPIS=caf\xe9\r\n"; // a Latin-1 byte comes back as it went
    r.leftFrom = "read after send";
    r.leftAt = 1'800'002'000;
    r.leftConfig = "NID=1234ABCE\r\nPIS=RIVER\r\n";
    r.sent = true;
    r.readAfterSend = true;
    r.changes = {{"General Setup", "General.PlatformIdString", "caf\xe9", "RIVER"}};
    r.assignmentFound = {true, "Fail", {"clock  Fail  75 s"}};
    r.assignmentLeft = {true, "Pass", {"clock  Pass  0 s"}};
    r.clockFound = VisitClockReading{1'800'000'100, "10:00:00", "01/15/2027", false, true, 75};
    r.clockAfterSet = {{1'800'000'200, "10:01:40", "01/15/2027", false, true, 0}};
    r.clockSets = 1;
    r.statusAt = 1'800'000'300;
    r.status = {{"State", "Enabled, GPS Fix"}, {"Battery", "12.6"}};
    r.tests = {{1'800'000'400, "Timed, channel 95", {"TXT=Done"}}};
    r.log = {
        true,  1'800'000'500, 1140, "12/12/2026 00:00:05", "12/13/2026 23:51:10", "/data/log.txt",
        "fd9a"};
    r.events = {{1'800'000'010, VisitEventKind::kLinkUp, "platform id 1234ABCE"},
                {1'800'000'020, VisitEventKind::kRetrieve, "retrieve: \"quoted\""}};
    r.technician.name = "A. Tech";
    r.technician.arrival = "2027-01-15 09:30";
    r.technician.departure = "2027-01-15 11:00";
    r.technician.weather = "rain";
    r.technician.notes = "Replaced desiccant.\nCable chafed.";
    r.technician.checklist[0].state = ChecklistState::Done;
    r.technician.checklist[4].state = ChecklistState::ActionTaken;
    r.technician.checklist[4].note = "replaced";
    return r;
}

TEST(VisitJson, ReadsBackEqual) {
    for (const VisitRecord& r : {FullRecord(), VisitRecord{}}) {
        const std::string json = VisitToJson(r);
        VisitRecord back;
        std::string error;
        ASSERT_TRUE(VisitFromJson(json, back, &error)) << error;
        EXPECT_EQ(back, r);
        EXPECT_EQ(VisitToJson(back), json);
    }
}

TEST(VisitJson, WhatIsNoRecordIsRefused) {
    for (const char* text : {"", "{", "[]", "{\"format\":1}", "{\"a\":2}", "\x01\x02"}) {
        VisitRecord r;
        std::string error;
        EXPECT_FALSE(VisitFromJson(text, r, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // A checklist state this program does not know is not read as done.
    std::string json = VisitToJson(FullRecord());
    json.replace(json.find("\"done\""), 6, "\"passed\"");
    VisitRecord r;
    ASSERT_TRUE(VisitFromJson(json, r, nullptr));
    EXPECT_EQ(r.technician.checklist[0].state, ChecklistState::NotDone);
}

// The program killed while it records: the record on disk is always whole
// and holds every event up to the last one written.
TEST(VisitJson, KilledMidVisitLeavesAReadableRecord) {
    TempFolder folder;
    const std::string file = folder.File("visit.json");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        VisitLog log("tavin-utility", "1.0");
        log.SetSaver(VisitFileSaver(file));
        log.LinkUp("1234ABCE", "10234", "1.53");
        (void)!::write(pipeFds[1], "x", 1); // the first event is on disk
        for (int i = 0;; ++i) {
            log.StatusRead({{"State", std::string(2000, 'a' + i % 26)}});
        }
    }
    ::close(pipeFds[1]);
    char c = 0;
    ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
    ::close(pipeFds[0]);
    ::usleep(50'000); // let it be killed in the middle of its writes
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    VisitRecord r;
    std::string error;
    ASSERT_TRUE(LoadVisitFile(file, r, &error)) << error;
    ASSERT_GE(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].kind, VisitEventKind::kLinkUp);
    EXPECT_EQ(r.platformId, "1234ABCE");
    EXPECT_FALSE(r.finished);
}

} // namespace

// Shared with the report's test.
VisitRecord VisitTestRecord() {
    return FullRecord();
}
