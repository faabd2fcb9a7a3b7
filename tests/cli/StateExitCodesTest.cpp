// One exit code per outcome of a state command, whichever command ran it:
// enable and check-config, say, did not agree on a command that was never
// started (2 and 3). And the transmitter's texts as the JSON results give them.
#include "cli/CliExit.h"
#include "cli/PortSteps.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace tavin;

namespace {

TEST(StateExitCodes, OneCodePerOutcome) {
    const std::pair<CommandOutcome, int> cases[] = {
        {CommandOutcome::Ok, kExitOk},
        {CommandOutcome::Refused, kExitRefused},
        {CommandOutcome::Invalid, kExitRefused},
        {CommandOutcome::Declined, kExitNoAnswer},
        {CommandOutcome::TimedOut, kExitNoAnswer},
        {CommandOutcome::Cancelled, kExitNoAnswer},
        {CommandOutcome::Pending, kExitNoAnswer},
        {CommandOutcome::None, kExitNoAnswer},
    };
    for (const auto& [outcome, code] : cases) {
        EXPECT_EQ(ExitCodeOf(outcome), code) << static_cast<int>(outcome);
    }
}

// A reply's byte of 0x80 or more is the character of that number in the
// JSON, not U+FFFD; a box's "\r" line breaks are "\n" there.
TEST(PortSteps, TransmitterTextsKeepTheirBytesInJson) {
    const QString text = JsonText("TEMP 21\xB0"
                                  "C\rOK");
    EXPECT_EQ(text, QString::fromUtf8("TEMP 21\u00B0C\nOK"));
    const QByteArray json =
        QJsonDocument(QJsonObject{{"result", text}}).toJson(QJsonDocument::Compact);
    EXPECT_EQ(json.toStdString(), "{\"result\":\"TEMP 21\xC2\xB0"
                                  "C\\nOK\"}");
}

} // namespace
