// The station history's two preferences in the preferences dialog: shown
// from the file's values, the folder offered only while the history is
// kept, and what OK hands back.

#include "files/qt/TfrmXmtrCfgPrefs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace tavin;

TEST(HistoryPrefsDialog, ShowsEditsAndReturnsTheTwoPreferences) {
    TfrmXmtrCfgPrefs dialog(TGlbIni{}, 153);
    dialog.SetHistoryPrefs({true, "/srv/stations"});
    auto* keep = dialog.findChild<QCheckBox*>("cbKeepHistory");
    auto* folder = dialog.findChild<QLineEdit*>("edHistoryFolder");
    ASSERT_NE(keep, nullptr);
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(keep->isChecked());
    EXPECT_EQ(folder->text(), "/srv/stations");
    EXPECT_TRUE(folder->isEnabled());
    EXPECT_FALSE(folder->placeholderText().isEmpty()) << "the default folder is shown";

    folder->selectAll();
    QTest::keyClicks(folder, "  /data/history ");
    keep->click();
    EXPECT_FALSE(folder->isEnabled());
    EXPECT_EQ(dialog.AcceptedHistory(), (HistoryPrefs{false, "/data/history"}));

    // Blanks alone are the default folder.
    keep->click();
    folder->selectAll();
    QTest::keyClicks(folder, "   ");
    EXPECT_EQ(dialog.AcceptedHistory(), (HistoryPrefs{true, ""}));
}
