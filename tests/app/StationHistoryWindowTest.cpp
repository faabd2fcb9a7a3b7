// The station history window offscreen, over a folder filled by the store:
// stations and versions newest first, one version against the one before
// it, two chosen against each other, and loading a version through the
// opener the main window gives it.

#include "app/TfrmStationHistory.h"
#include "files/ConfigSamples.h"
#include "files/StationHistory.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tavin;
using tavin::testing::FileHost;

namespace {

class StationHistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        StationHistory history(root);
        std::time_t now = 1741944600; // a fixed moment: versions a minute apart
        history.SetClock([&now] { return now += 60; });
        ASSERT_TRUE(history
                        .Record("3A5C1E22", "1001", HistoryKind::Retrieved,
                                "NID=3A5C1E22\r\nTCH=95,300\r\n")
                        .Ok);
        ASSERT_TRUE(
            history.Record("3A5C1E22", "1001", HistoryKind::Sent, "NID=3A5C1E22\r\nTCH=96,300\r\n")
                .Ok);
        ASSERT_TRUE(history
                        .Record("3A5C1E22", "1001", HistoryKind::Sent,
                                "NID=3A5C1E22\r\nTCH=97,300\r\nPIS=BEAR\r\n")
                        .Ok);
        ASSERT_TRUE(history.Record("0BADCAFE", "", HistoryKind::Retrieved, "NID=0BADCAFE\r\n").Ok);
    }
    QString Diff(TfrmStationHistory& w) {
        return w.findChild<QPlainTextEdit*>("MemoHistoryDiff")->toPlainText();
    }

    QTemporaryDir dir;
    std::string root = dir.path().toStdString() + "/history";
    FileHost host{153, false};
};

TEST_F(StationHistoryWindowTest, ListsComparesAndLoads) {
    std::vector<std::string> opened;
    bool openSucceeds = false;
    TfrmStationHistory w(root, host.Ctx, [&](const std::string& path) {
        opened.push_back(path);
        return openSucceeds;
    });
    w.show();
    auto* stations = w.findChild<QListWidget*>("LstHistoryStations");
    auto* versions = w.findChild<QListWidget*>("LstHistoryVersions");
    ASSERT_EQ(stations->count(), 2);
    EXPECT_EQ(stations->item(0)->text(), "0BADCAFE");
    EXPECT_EQ(stations->item(1)->text(), "3A5C1E22");

    stations->setCurrentRow(1);
    EXPECT_EQ(w.findChild<QLabel*>("LblHistoryStation")->text(), "Serial number 1001");
    ASSERT_EQ(versions->count(), 3);
    EXPECT_TRUE(versions->item(0)->text().endsWith("  sent"));
    EXPECT_TRUE(versions->item(2)->text().endsWith("  retrieved"));
    // The newest is chosen: what changed since the version before it.
    EXPECT_EQ(Diff(w).trimmed().toStdString(),
              "General Setup: Platform ID String: \"\" -> \"BEAR\"\n"
              "Transmission Setup: Timed Channel: 96 -> 97");

    // Two chosen in any order: the older is the old side.
    versions->clearSelection();
    versions->item(2)->setSelected(true);
    versions->item(1)->setSelected(true);
    EXPECT_EQ(Diff(w).trimmed().toStdString(), "Transmission Setup: Timed Channel: 95 -> 96");

    // The oldest alone has nothing before it.
    versions->clearSelection();
    versions->item(2)->setSelected(true);
    EXPECT_TRUE(Diff(w).contains("first version")) << Diff(w).toStdString();

    // Loading goes through the opener; a failed open keeps the window.
    auto* load = w.findChild<QPushButton*>("BtnHistoryLoad");
    ASSERT_TRUE(load->isEnabled());
    load->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], StationHistory(root).Versions("3A5C1E22")[0].path);
    EXPECT_TRUE(w.isVisible());
    openSucceeds = true;
    load->click();
    EXPECT_FALSE(w.isVisible());

    // Two chosen cannot be loaded at once.
    versions->item(1)->setSelected(true);
    versions->item(2)->setSelected(true);
    EXPECT_FALSE(load->isEnabled());
}

// A serial number is the transmitter's bytes: one of 0x80 or more shows as the
// character of that number. The differences give the values as JSON texts,
// which are UTF-8: a label with an accent shows as it was set.
TEST_F(StationHistoryWindowTest, SerialNumbersAndValuesShowTheirCharacters) {
    StationHistory history(root);
    ASSERT_TRUE(
        history.Record("5E5E0001", "70\xB0", HistoryKind::Retrieved, "NID=5E5E0001\r\n").Ok);
    ASSERT_TRUE(history
                    .Record("5E5E0001", "70\xB0", HistoryKind::Sent,
                            "NID=5E5E0001\r\nPIS=RIVI\xC8RE \xC9T\xC9\r\n")
                    .Ok);
    TfrmStationHistory w(root, host.Ctx, nullptr);
    auto* stations = w.findChild<QListWidget*>("LstHistoryStations");
    ASSERT_EQ(stations->count(), 3);
    ASSERT_EQ(stations->item(2)->text(), "5E5E0001");
    stations->setCurrentRow(2);
    const QString details = w.findChild<QLabel*>("LblHistoryStation")->text();
    EXPECT_EQ(details, QStringLiteral("Serial number 70\u00B0")) << details.toStdString();
    EXPECT_TRUE(Diff(w).contains(QStringLiteral("\"RIVI\u00C8RE \u00C9T\u00C9\"")))
        << Diff(w).toStdString();
}

TEST_F(StationHistoryWindowTest, AnEmptyFolderShowsNothingToChoose) {
    TfrmStationHistory w(dir.path().toStdString() + "/none", host.Ctx, nullptr);
    EXPECT_EQ(w.findChild<QListWidget*>("LstHistoryStations")->count(), 0);
    EXPECT_EQ(w.findChild<QListWidget*>("LstHistoryVersions")->count(), 0);
    EXPECT_FALSE(w.findChild<QPushButton*>("BtnHistoryLoad")->isEnabled());
    EXPECT_TRUE(Diff(w).isEmpty());
}

} // namespace
