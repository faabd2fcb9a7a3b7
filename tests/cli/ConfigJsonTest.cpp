/*
 * Checks the conversion between XmtrConfig and a JSON object in both directions. A filled-in
 * sample must come back unchanged after ConfigToJson then ConfigFromJson. Keys missing from a
 * document must leave the target's existing values alone. Each malformed value must make
 * ConfigFromJson return false, with an error that begins with the path of the bad key, written as
 * dotted names and [index] for table rows.
 */
#include "cli/ConfigJson.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace tavin;

namespace {

// Values sit at the last rows of the tables (TimedData 99, SDI12 63, RandomTriggers 29) and
// include awkward characters: a byte above 127, a NUL char, and a comma and quotes inside text. A
// round trip would therefore show any row cut off or any character lost in escaping.
XmtrConfig Sample() {
    XmtrConfig c;
    c.PlatformIdGoes = "1234ABCE";
    c.TimedEnabled = true;
    c.General.PlatformIdString = "Caf\xE9 station";
    c.General.PseudoBinaryHeader1 = 'A';
    // A NUL char is written as the empty string, as the round-trip test checks on its own.
    c.General.InvalidReplaceChar = '\0';
    c.General.TxPower300 = 7.5;
    c.TimedTx.Channel = 95;
    c.TimedTx.OpFlags[5] = true;
    c.RandomTx.ArgosDataPack[3] = 200;
    c.TimedData[99].SourceType = 'T';
    c.TimedData[99].Text = "a,\"b\"";
    c.SDI12[63].Label = "LAST";
    c.Internal[0].Type = "BV";
    c.MinMaxAvg[10].Vec = true;
    c.RandomTriggers[29].Limit = -1.25;
    c.Equations = {"E0=S0*2", "E1=I1+1"};
    return c;
}

TEST(ConfigJson, RoundTripKeepsEveryField) {
    const QJsonObject first = ConfigToJson(Sample());
    XmtrConfig back;
    QString error;
    ASSERT_TRUE(ConfigFromJson(first, back, error)) << error.toStdString();
    // Converting the read-back config again and comparing whole objects checks every field at
    // once; the lines after it pin the table sizes and the char encoding.
    EXPECT_EQ(ConfigToJson(back), first);
    EXPECT_EQ(back.General.PlatformIdString, "Caf\xE9 station");
    EXPECT_EQ(first["TimedData"].toArray().size(), 100);
    EXPECT_EQ(first["RandomData"].toArray().size(), 40);
    EXPECT_EQ(first["SDI12"].toArray().size(), 64);
    EXPECT_EQ(first["General"].toObject()["InvalidReplaceChar"].toString(), "");
    EXPECT_EQ(first["General"].toObject()["PseudoBinaryHeader1"].toString(), "A");
}

// ConfigFromJson merges into cfg: the expected JSON is the cleared config with only
// TimedTx.Channel changed, plus the one flag below.
TEST(ConfigJson, MissingKeysKeepTheirValues) {
    const auto doc = QJsonDocument::fromJson(R"({"TimedTx":{"Channel":12}})").object();
    XmtrConfig cfg;
    const QJsonObject cleared = ConfigToJson(cfg);
    QString error;
    ASSERT_TRUE(ConfigFromJson(doc, cfg, error));
    EXPECT_EQ(cfg.TimedTx.Channel, 12);
    QJsonObject expected = cleared;
    QJsonObject timed = expected["TimedTx"].toObject();
    timed["Channel"] = 12;
    expected["TimedTx"] = timed;
    // A document that does not say which advanced settings were read states
    // them all: they are sent like the rest.
    QJsonObject general = expected["General"].toObject();
    // After reading, AdvancedKnown holds kKnownAllAdvanced even though the document had no such
    // key, so the expected object is patched the same way.
    general["AdvancedKnown"] = kKnownAllAdvanced;
    expected["General"] = general;
    EXPECT_EQ(ConfigToJson(cfg), expected);
}

TEST(ConfigJson, BadValuesAreReportedWithTheirPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    const Case cases[] = {
        {R"({"TimedTx":{"Channel":"12"}})", "TimedTx.Channel"},
        {R"({"TimedTx":{"BitRate":256}})", "TimedTx.BitRate"},
        {R"({"TimedTx":{"Channel":1.5}})", "TimedTx.Channel"},
        {R"({"General":{"PseudoBinaryHeader1":"AB"}})", "General.PseudoBinaryHeader1"},
        {R"({"RandomTriggers":[{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}]})",
         "RandomTriggers"},
        {R"({"SDI12":[{"Label":5}]})", "SDI12[0].Label"},
        {R"({"SDI12":[7]})", "SDI12"},
        {R"({"Equations":"E0"})", "Equations"},
        {R"({"General":{"PlatformIdString":"\u20ac"}})", "General.PlatformIdString"},
        {R"({"TimedTx":{"OpFlags":[true,1]}})", "TimedTx.OpFlags"},
    };
    for (const auto& c : cases) {
        XmtrConfig cfg;
        QString error;
        EXPECT_FALSE(ConfigFromJson(QJsonDocument::fromJson(c.json).object(), cfg, error))
            << c.json;
        // Only the path prefix is checked, so faults in a whole array report the array's name and
        // faults in a row field report name[index].field.
        EXPECT_TRUE(error.startsWith(c.path)) << c.json << " -> " << error.toStdString();
    }
}

} // namespace
