/*
 * Runs the config subcommands (json, write, check, stats) through RunConfigCommand and checks
 * their exact output, files and exit codes. Each test gets a fresh temporary folder with a
 * preferences file written in SetUp, and Config hands that file to every run while capturing
 * standard output, standard error and the exit code. Write and json are checked as a round trip: a
 * document goes to a file and back, and the file must equal what CreateConfigData or
 * CreateTemplateData produce from the same model. Files that cannot be read or parsed end with
 * code 2, wrong words or options with code 3, and in neither case is an output file left behind.
 */
#include "cli/ConfigJson.h"
#include "cli/ConfigSession.h"
#include "files/ConfigFile.h"
#include "files/ConfigSamples.h"
#include "files/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <filesystem>
#include <sstream>
#include <unistd.h>

using namespace tavin;
using tavin::testing::FileHost;
using tavin::testing::FullConfig;
using tavin::testing::SampleKind;
using tavin::testing::TempFolder;
using ::testing::HasSubstr;

namespace {

// code starts at -1 so it is never 0 unless RunConfigCommand returned 0.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs "tavin-cli config ..." with the preferences file of the folder.
class ConfigCommand : public ::testing::Test {
protected:
    TempFolder dir;
    // dir is declared before ini, so the folder exists when ini's initializer asks it for a path.
    std::string ini = dir.File("tavin-utility.ini");

    // Runs before each test, so every command reads these preferences unless a case names another
    // file with --ini.
    void SetUp() override {
        // The preferences the sample configurations are made for.
        TempFolder::Write(ini, "[CONFIG]\r\nTAVINVersion=1.53\r\nShowEnableLogger=1\r\n"
                               "[OFFLINE]\r\nVectorAverage=1\r\n");
    }

    Outcome Config(std::vector<std::string> args) {
        std::ostringstream out, err;
        Outcome r;
        r.code = RunConfigCommand(args, out, err, ini);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // Writes the file in the test's folder and returns its full path, ready to use as an argument.
    std::string Write(const std::string& name, const std::string& text) {
        TempFolder::Write(dir.File(name), text);
        return dir.File(name);
    }
};

TEST_F(ConfigCommand, WriteThenJsonGivesTheDocumentBack) {
    struct Case {
        int mode;
        bool asTemplate;
    };
    // Two modes as configuration files and one as a template, so both the config and the template
    // writers are covered.
    for (const Case k :
         {Case{kTxModeGoes, false}, Case{kTxModeArgos, false}, Case{kTxModeArgosScd, true}}) {
        SCOPED_TRACE(k.mode);
        FileHost h(153, true, k.mode);
        const QJsonObject doc = ConfigToJson(FullConfig(h, SampleKind{k.mode, k.asTemplate}));
        const std::string json =
            Write("in.json", QJsonDocument(doc).toJson(QJsonDocument::Compact).toStdString());
        // --advanced is given to both write and json, and --template to both below, so the second
        // run reads the file the way the first wrote it.
        std::vector<std::string> write = {"write", json, "-o", dir.File("out.txt"), "--advanced"};
        std::vector<std::string> read = {"json", dir.File("out.txt"), "--advanced"};
        if (k.asTemplate) {
            write.push_back("--template");
            read.push_back("--template");
        }
        const Outcome w = Config(write);
        ASSERT_EQ(w.code, 0) << w.err;
        const Outcome r = Config(read);
        ASSERT_EQ(r.code, 0) << r.err;
        // The captured standard output is parsed as JSON and must equal the document the test
        // started from.
        const QJsonObject back = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
        EXPECT_EQ(back, doc) << r.out;
        // The file is the one the utility itself saves for that model.
        XmtrConfig model;
        QString error;
        ASSERT_TRUE(ConfigFromJson(doc, model, error));
        const std::vector<std::string> lines =
            k.asTemplate ? CreateTemplateData(model, h.Ctx) : CreateConfigData(model, h.Ctx);
        EXPECT_EQ(TempFolder::Read(dir.File("out.txt")), JoinConfigLines(lines));
    }
}

TEST_F(ConfigCommand, WriteStartsFromTheClearedModel) {
    // The document sets only the timed channel; every other line of the file comes from the
    // cleared model.
    const std::string json = Write("in.json", R"({"TimedTx":{"Channel":12}})");
    ASSERT_EQ(Config({"write", json, "-o", dir.File("out.txt")}).code, 0);
    const std::string text = TempFolder::Read(dir.File("out.txt"));
    // The 100 after the channel, TWL=30 and the closing CFS line appear although the document
    // never names them.
    EXPECT_THAT(text, HasSubstr("\r\nTCH=12,100\r\n"));
    EXPECT_THAT(text, HasSubstr("\r\nTWL=30\r\n"));
    EXPECT_TRUE(text.ends_with("\r\nCFS\r\n"));
}

TEST_F(ConfigCommand, CheckReportsTheFirstErrorAndWhereItIs) {
    // Timed on, sensor data, one SDI-12 sensor and one message field.
    const std::string good = "TCH=95,300\r\nTTI=00:01:00:00\r\nTDS=Sensor\r\n"
                             "SSX=0,0,0,1,00:15:00,00:00:00,1\r\nTDP=0,S0,1,6\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> extra;
        int code;
        std::string out;
    };
    // The extra words select template checking or advanced checking; good passes plainly but fails
    // with --advanced, since it sets no replacement for invalid characters.
    const Case cases[] = {
        {"valid", good, {}, 0, "Local Configuration OK\n"},
        {"valid template", good, {"--template"}, 0, "Template OK\n"},
        {"short interval",
         good + "TTI=00:00:04:59\r\n",
         {},
         1,
         "Local Configuration Error\nInvalid Time\nPage: TabTxSetup\nControl: TimedTxInterval\n"},
        {"template error",
         good + "TTI=00:00:04:59\r\n",
         {"--template"},
         1,
         "Template Error\nInvalid Time\nPage: TabTxSetup\nControl: TimedTxInterval\n"},
        {"zero sensor interval in row 1",
         good + "SSX=1,1,0,1,00:00:00,00:00:00,1\r\n",
         {},
         1,
         "Local Configuration Error\nInvalid Interval\nPage: TabSDI12\nControl: GridSDI12\n"
         "Row: 1\n"},
        {"empty header character",
         good + "PB2=INV\r\n",
         {},
         1,
         "Local Configuration Error\nInvalid Data\nPage: TabGeneralTxConfiguration\n"
         "Control: PB2\n"},
        {"advanced: no invalid character replacement",
         good,
         {"--advanced"},
         1,
         "Local Configuration Error\nInvalid Data\nPage: TabGeneralTxConfiguration\n"
         "Control: EdtInvalidReplace\n"},
        {"a gap: rows after it would not be sent",
         good + "SSX=2,2,0,1,00:15:00,00:00:00,1\r\n",
         {},
         1,
         "Local Configuration Error\n"
         "SDI-12 Sensors Row 1 Is Empty: Row 2 After It Would Not Be Sent\n"
         "Page: TabSDI12\nControl: GridSDI12\nRow: 1\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // c.txt is overwritten for each case, so every case checks only its own text.
        std::vector<std::string> args = {"check", Write("c.txt", k.text)};
        args.insert(args.end(), k.extra.begin(), k.extra.end());
        const Outcome r = Config(args);
        EXPECT_EQ(r.code, k.code) << r.err;
        EXPECT_EQ(r.out, k.out);
    }
}

TEST_F(ConfigCommand, StatsAsTextAndAsJson) {
    std::string goes = "TCH=150,100\r\nTPR=Short\r\nRCH=10,300\r\nRIL=Long\r\n"
                       "TDP=0,T,\"ABCDEFGHIJ\"\r\nTDP=1,T,\"ABCDEFGHIJ\"\r\n";
    // 18 random fields of 10 characters make 180 bytes, and the 8 of field 18 bring it to 188.
    for (int i = 0; i < 18; ++i) {
        goes += "RDP=" + std::to_string(i) + ",T,\"ABCDEFGHIJ\"\r\n";
    }
    goes += "RDP=18,T,\"ABCDEFGH\"\r\n"; // 188 bytes: the long interleaver holds 192
    const std::string argos = "ARG=1\r\nSCD=0\r\nAID=ABC\r\nRCH=D17+S55,400\r\nRDS=RS-232\r\n"
                              "ADP=0,32\r\n";
    Outcome r = Config({"stats", Write("g.txt", goes), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Timed has two 10-character fields, hence BufferLength 20; Argos has no fields here, so
    // BufferBits is 0.
    EXPECT_EQ(r.out, "{\"Timed\":{\"BufferLength\":20,\"MsgLength\":25,\"Duration\":3.120},"
                     "\"Random\":{\"BufferLength\":188,\"MsgLength\":192,\"Duration\":5.740},"
                     "\"Argos\":{\"BufferBits\":0,\"MsgBits\":28,\"Duration\":0.300}}\n");
    r = Config({"stats", Write("a.txt", argos), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // With the 32 bits of ADP=0,32 the Argos message grows by exactly those bits, from 28 to 60,
    // and its duration from 0.300 to 0.380 sec.
    EXPECT_THAT(r.out,
                HasSubstr("\"Argos\":{\"BufferBits\":32,\"MsgBits\":60,\"Duration\":0.380}"));
    // The text form of the same g.txt gives the same numbers, with Argos written as ARGOS and its
    // sizes in bits.
    r = Config({"stats", dir.File("g.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Timed\n"
                     "  Buffer Size: 20 bytes\n"
                     "  Msg Length: 25 bytes\n"
                     "  Duration: 3.120 sec\n"
                     "Random\n"
                     "  Buffer Size: 188 bytes\n"
                     "  Msg Length: 192 bytes\n"
                     "  Duration: 5.740 sec\n"
                     "ARGOS\n"
                     "  Buffer Size: 0 Bits\n"
                     "  Msg Length: 28 Bits\n"
                     "  Duration: 0.300 sec\n");
}

TEST_F(ConfigCommand, JsonOfATemplateIgnoresThePlatformId) {
    // The file has a platform id (NID) and a channel; read as a template, only the platform id is
    // dropped.
    const std::string f = Write("t.tpl", "NID=1234ABCE\r\nPIS=SITE\r\nTCH=95,300\r\n");
    Outcome r = Config({"json", f});
    ASSERT_EQ(r.code, 0);
    EXPECT_THAT(r.out, HasSubstr("\"PlatformIdGoes\": \"1234ABCE\""));
    r = Config({"json", f, "--template"});
    ASSERT_EQ(r.code, 0);
    EXPECT_THAT(r.out, HasSubstr("\"PlatformIdGoes\": \"\""));
    EXPECT_THAT(r.out, HasSubstr("\"Channel\": 95"));
}

// A label's byte of 0x80 or more is the character of that number in the
// JSON, and config write turns it back into the same byte.
TEST_F(ConfigCommand, SingleByteLabelsSurviveJsonAndBack) {
    // Each literal is split after \xB0 because a hex escape takes every hex digit that follows, so
    // "\xB0C" would be one escape, not the byte and a C.
    const std::string file = Write("degrees.txt", "SSX=0,0,0,1,00:15:00,00:00:00,1\r\nSLX=0,T\xB0"
                                                  "C\r\n"
                                                  "PIS=CAF\xC9\r\n");
    const Outcome json = Config({"json", file});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_THAT(json.out, HasSubstr("\"T\xC2\xB0"
                                    "C\""));
    // EF BF BD is the UTF-8 replacement character, so no byte of the label was lost as invalid.
    EXPECT_THAT(json.out, ::testing::Not(HasSubstr("\xEF\xBF\xBD")));
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(doc["General"].toObject()["PlatformIdString"].toString(),
              QString::fromUtf8("CAF\u00C9"));

    // The JSON printed by json is fed straight back to write, and the single bytes must return
    // unchanged.
    const Outcome write =
        Config({"write", Write("degrees.json", json.out), "-o", dir.File("o.txt")});
    ASSERT_EQ(write.code, 0) << write.err;
    const std::string text = TempFolder::Read(dir.File("o.txt"));
    EXPECT_THAT(text, HasSubstr("SLX=0,T\xB0"
                                "C\r\n"));
    EXPECT_THAT(text, HasSubstr("PIS=CAF\xC9\r\n"));
}

TEST_F(ConfigCommand, FirmwareAndPreferencesChooseTheSwitches) {
    // One document has an SDI-12 label and one has none; which sensor line gets written depends on
    // the firmware in force.
    const std::string labelled = Write("in.json", R"({"SDI12":[{"Address":"0","Label":"LVL"}]})");
    const std::string plain = Write("plain.json", R"({"SDI12":[{"Address":"0"}]})");
    struct Case {
        std::string json;
        std::vector<std::string> extra;
        int code;
        // Written: `present` is in the file and `absent` not; refused: both
        // are said on standard error.
        const char* present;
        const char* absent;
    };
    const Case cases[] = {
        {labelled, {}, 0, "SSX=0,0,0,1,", "SS0="},                // 1.53 from the preferences
        {plain, {"--firmware", "1.15"}, 0, "SS0=0,0,1,", "SSX="}, // the option wins
        // ... but not over what the document holds: 1.15 has no labels.
        {labelled,
         {"--firmware", "1.15"},
         3,
         "SDI12[0] changed: Label \"LVL\"",
         "--firmware 1.30 or newer keeps them"},
        {labelled, {"--ini", dir.File("none.ini")}, 2, "none.ini", ""}, // a named file must exist
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.extra));
        // Removed first so a refused case can show that it left no output file.
        std::filesystem::remove(dir.File("o.txt"));
        std::vector<std::string> args = {"write", k.json, "-o", dir.File("o.txt")};
        args.insert(args.end(), k.extra.begin(), k.extra.end());
        const Outcome r = Config(args);
        // ASSERT, so a wrong code ends the test before output of the wrong kind is checked.
        ASSERT_EQ(r.code, k.code) << r.err;
        if (k.code != 0) {
            EXPECT_THAT(r.err, HasSubstr(k.present));
            EXPECT_THAT(r.err, HasSubstr(k.absent));
            EXPECT_FALSE(std::filesystem::exists(dir.File("o.txt")));
            continue;
        }
        const std::string text = TempFolder::Read(dir.File("o.txt"));
        EXPECT_THAT(text, HasSubstr(k.present));
        EXPECT_THAT(text, ::testing::Not(HasSubstr(k.absent)));
    }
}

// Problems with a file end with exit code 2, problems with the words or options with 3, and each
// message names what is wrong.
TEST_F(ConfigCommand, ExitCodesForBadFilesAndBadOptions) {
    const std::string good = Write("good.txt", "TCH=95,300\r\n");
    const std::string notJson = Write("bad.json", "{\"TimedTx\": {");
    const std::string wrongType = Write("type.json", R"({"TimedTx":{"Channel":"12"}})");
    const std::string array = Write("array.json", "[1,2]");
    const std::string huge = Write("huge.txt", "x");
    // truncate extends the one-byte file to one byte over kMaxConfigFileBytes without writing that
    // much data.
    ASSERT_EQ(truncate(huge.c_str(), kMaxConfigFileBytes + 1), 0);
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // The write cases that fail all name dir/o.txt as output; "missing/o.txt" fails because its
    // folder does not exist.
    const Case cases[] = {
        {{"json", dir.File("none.txt")}, 2, "none.txt"},
        {{"check", huge}, 2, "too large"},
        {{"stats", dir.Path()}, 2, "not a regular file"},
        {{"write", notJson, "-o", dir.File("o.txt")}, 2, "not a JSON document"},
        {{"write", wrongType, "-o", dir.File("o.txt")}, 2, "TimedTx.Channel"},
        {{"write", array, "-o", dir.File("o.txt")}, 2, "JSON object"},
        {{"write", dir.File("none.json"), "-o", dir.File("o.txt")}, 2, "none.json"},
        {{"write", Write("ok.json", "{}"), "-o", dir.File("missing/o.txt")}, 2, "missing"},
        {{}, 3, "Usage"},
        {{"frobnicate", good}, 3, "unknown config command"},
        {{"check"}, 3, "config check needs FILE"},
        {{"check", good, good}, 3, "too many"},
        {{"check", good, "--bogus"}, 3, "unknown option '--bogus'"},
        {{"check", good, "--firmware"}, 3, "needs a value"},
        {{"check", good, "--firmware", "one"}, 3, "not a firmware version"},
        {{"write", good}, 3, "-o"},
        {{"check", good, "-o", "x"}, 3, "only for config write"},
        {{"json", good, "--json"}, 3, "--json is only for config check, config stats"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.args));
        const Outcome r = Config(k.args);
        EXPECT_EQ(r.code, k.code);
        EXPECT_THAT(r.err, HasSubstr(k.says));
    }
    // None of the failing cases, including the write ones, may leave o.txt behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("o.txt")));
    EXPECT_EQ(Config({"--help"}).code, 0);
}

} // namespace
