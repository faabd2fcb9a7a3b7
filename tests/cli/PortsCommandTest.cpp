// "ports" over a port list of the test's own: what is shown of each port, and
// which utility port numbers point at it (directly, through a by-id link, or
// by the default /dev/ttyS<N-1>).
#include "cli/commands/PortsCommand.h"
#include "cli/CliParser.h"
#include "files/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <sstream>

using namespace tavin;
using tavin::testing::TempFolder;

namespace {

// SetUp makes a file named ttyUSB0 and a symlink to it. The preferences file's COMM section points
// Port3 at the link and Port5 at the file directly, so both must resolve to the same device.
class PortsCommand : public ::testing::Test {
protected:
    TempFolder dir;
    std::string usb = dir.File("ttyUSB0");
    std::string link = dir.File("usb-Quillfen_Serial_A1-if00-port0");
    std::string ini = dir.File("prefs.ini");

    void SetUp() override {
        TempFolder::Write(usb, "");
        std::filesystem::create_symlink(usb, link);
        TempFolder::Write(ini, "[COMM]\r\nPort3=" + link + "\r\nPort5=" + usb + "\r\n");
    }

    // The port list handed to RunPortsCommand: one entry with every USB detail, and /dev/ttyS0
    // with none.
    std::vector<SerialPortEntry> Ports() const {
        SerialPortEntry adapter{usb, "USB-Serial Controller", "Quillfen", "A1", 0x067b, 0x2303};
        SerialPortEntry builtIn{"/dev/ttyS0", "", "", "", std::nullopt, std::nullopt};
        return {adapter, builtIn};
    }

    // Puts "ports --ini" with the fixture's file in front of the extra words, and returns the exit
    // code with out and err joined.
    std::pair<int, std::string> Run(const std::vector<std::string>& extra) {
        std::ostringstream out, err;
        CliArgs args(out, err);
        std::vector<std::string> words = {"ports", "--ini", ini};
        words.insert(words.end(), extra.begin(), extra.end());
        EXPECT_TRUE(ParseCommandLine(words, args).run) << err.str();
        const int code = RunPortsCommand(args, [this] { return Ports(); });
        return {code, out.str() + err.str()};
    }
};

TEST_F(PortsCommand, EachPortWithItsUtilityNumbers) {
    const auto [code, out] = Run({});
    EXPECT_EQ(code, 0);
    // Port3 through the link and Port5 directly both resolve to the first device and are listed
    // together. /dev/ttyS0 matches COM1 by the default /dev/ttyS<N-1> (1 - 1 = 0), since the file
    // has no Port1. Empty fields are left out, and the ids print as four lower-case hex digits.
    EXPECT_EQ(out, usb + "\n"
                         "  description: USB-Serial Controller\n"
                         "  manufacturer: Quillfen\n"
                         "  serial number: A1\n"
                         "  USB id: 067b:2303\n"
                         "  utility port: COM3, COM5\n"
                         "/dev/ttyS0\n"
                         "  utility port: COM1\n");
}

TEST_F(PortsCommand, AsJson) {
    const auto [code, out] = Run({"--json"});
    EXPECT_EQ(code, 0);
    const QJsonArray ports =
        QJsonDocument::fromJson(QByteArray::fromStdString(out)).object()["ports"].toArray();
    ASSERT_EQ(ports.size(), 2) << out;
    // In JSON the ids are hex strings, the utility numbers are plain numbers, and missing ids
    // become null, as checked next.
    EXPECT_EQ(ports[0].toObject(), (QJsonObject{{"device", QString::fromStdString(usb)},
                                                {"description", "USB-Serial Controller"},
                                                {"manufacturer", "Quillfen"},
                                                {"serialNumber", "A1"},
                                                {"vendorId", "067b"},
                                                {"productId", "2303"},
                                                {"portNumbers", QJsonArray{3, 5}}}));
    EXPECT_TRUE(ports[1].toObject()["vendorId"].isNull());
    EXPECT_EQ(ports[1].toObject()["portNumbers"].toArray(), QJsonArray{1});
}

// An empty port list still exits 0 with a note on err, while an --ini file that does not exist
// makes the command exit 2.
TEST_F(PortsCommand, NoPortsAndAMissingPreferencesFile) {
    std::ostringstream out, err;
    CliArgs args(out, err);
    ASSERT_TRUE(ParseCommandLine({"ports"}, args).run);
    EXPECT_EQ(RunPortsCommand(args, [] { return std::vector<SerialPortEntry>{}; }), 0);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("no serial ports"));

    CliArgs missing(out, err);
    ASSERT_TRUE(ParseCommandLine({"ports", "--ini", dir.File("none.ini")}, missing).run);
    EXPECT_EQ(RunPortsCommand(missing, [this] { return Ports(); }), 2);
}

} // namespace
