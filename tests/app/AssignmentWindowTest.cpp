// The "Assignment" window offscreen, opened from the main window's menu over
// a configuration file being edited: the verdict at the top, a failing row
// that stands out, importing through the file dialog (the station's line
// among others, a faulty line named by line and column, a duplicate id
// chosen), and the edit dialog's fields and limits.
#include "app/MainWindowFixture.h"
#include "app/MainWindowHost.h"
#include "app/TfrmAssignment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <fstream>

using namespace tavin;
using namespace tavin::test;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Channel 96 and 40 s windows, where the station is assigned 95 and 30 s.
constexpr char kConfig[] = "NID=3A5C1E22\r\nTCH=96,300\r\nTTI=00:01:00:00\r\nFTT=00:10:00\r\n"
                           "TWL=40\r\n";
// The station's line assigns channel 95 and 30 s windows. kConfig transmits on 96 with 40 s, so
// importing this line yields two failing checks.
const std::string kUnitLine = "NOAA  3A5C1E22S095    00100001000000300300A";
const std::string kOtherLine = "NOAA  11111111S001    00000001000000300300A";

class AssignmentWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Open();
        Write("cfg.txt", kConfig);
        // The window needs a loaded configuration file to check. The station label below names it
        // "the configuration being edited".
        ASSERT_TRUE(fixture.window->LoadConfigPath(Path("cfg.txt")));
    }
    std::string Path(const std::string& name) const { return fixture.Folder() + "/" + name; }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode writes the CRLF endings byte for byte, so the import sees exactly the
        // endings each test chose.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // Returns nullptr when the menu opened nothing. It waits for the window to be exposed only
    // when a window was found.
    TfrmAssignment* OpenFromMenu() {
        fixture.Find<QAction>("MenuAssignment")->trigger();
        auto* w = fixture.window->findChild<TfrmAssignment*>("FrmAssignment");
        if (w != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }
    static QString Verdict(TfrmAssignment* w) {
        return w->findChild<QLabel*>("LblAssignmentVerdict")->text();
    }
    // The grid's row whose first column says setting, or -1.
    static int RowOf(QAbstractItemModel* m, const QString& setting) {
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, AssignmentRowsModel::kSetting).data().toString() == setting) {
                return r;
            }
        }
        return -1;
    }
    void Import(TfrmAssignment* w, const std::string& name) {
        // The prompter hands this path to the next file dialog, so clicking Import opens it
        // without user input.
        fixture.prompter.files.push_back(Path(name));
        w->findChild<QPushButton*>("BtnAssignmentImport")->click();
    }

    MainWindowFixture fixture;
};

TEST_F(AssignmentWindowTest, ImportsFromTheMenuAndShowsTheFailingRows) {
    TfrmAssignment* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    for (const char* name : {"GridAssignmentChecks", "BtnAssignmentImport", "BtnAssignmentEdit",
                             "BtnAssignmentRead", "LblAssignmentStation"}) {
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_THAT(Verdict(w).toStdString(), StartsWith("No assignment is known"));
    EXPECT_THAT(w->findChild<QLabel*>("LblAssignmentStation")->text().toStdString(),
                HasSubstr("Station 3A5C1E22 - checked: the configuration being edited"));

    // A fault on the station's own line: named by line and column, nothing kept.
    Write("bad.txt", kOtherLine + "\n" + "NOAA  3A5C1E22S0X5    00100001000000300300A\n");
    Import(w, "bad.txt");
    const auto errors = fixture.prompter.Texts("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("line 2, column 17"));
    EXPECT_THAT(Verdict(w).toStdString(), StartsWith("No assignment is known"));

    Write("table.txt", kOtherLine + "\r\n" + kUnitLine + "\r\n");
    Import(w, "table.txt");
    // The error count is still 1, so the second import raised no new error.
    EXPECT_EQ(fixture.prompter.Texts("error").size(), 1u);
    EXPECT_EQ(Verdict(w).toStdString(),
              "Fail: 2 checks differ from the assignment - the unit must not transmit like this.");
    EXPECT_THAT(w->findChild<QLabel*>("LblAssignmentStation")->text().toStdString(),
                HasSubstr("assignment: table.txt line 2"));

    auto* grid = w->findChild<QTableView*>("GridAssignmentChecks");
    QAbstractItemModel* m = grid->model();
    // The tester checks the model's consistency, for example row counts and index validity, for as
    // long as it lives in this test.
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    EXPECT_EQ(m->headerData(AssignmentRowsModel::kVerdict, Qt::Horizontal).toString(), "Verdict");
    const int channel = RowOf(m, "Self-timed channel");
    ASSERT_GE(channel, 0);
    EXPECT_EQ(m->index(channel, AssignmentRowsModel::kUnit).data().toString(), "96");
    EXPECT_EQ(m->index(channel, AssignmentRowsModel::kAssignment).data().toString(), "95");
    EXPECT_EQ(m->index(channel, AssignmentRowsModel::kVerdict).data().toString(), "Fail");
    // The failing row stands out: coloured and bold; a passing one is not bold.
    EXPECT_TRUE(m->index(channel, AssignmentRowsModel::kVerdict)
                    .data(Qt::BackgroundRole)
                    .value<QBrush>()
                    .color()
                    .isValid());
    EXPECT_TRUE(
        m->index(channel, AssignmentRowsModel::kWhy).data(Qt::FontRole).value<QFont>().bold());
    const int interval = RowOf(m, "Interval");
    ASSERT_GE(interval, 0);
    EXPECT_EQ(m->index(interval, AssignmentRowsModel::kVerdict).data().toString(), "Pass");
    // An invalid FontRole value means no font override at all for a passing row, not just a
    // non-bold font.
    EXPECT_FALSE(m->index(interval, AssignmentRowsModel::kWhy).data(Qt::FontRole).isValid());
    const int window = RowOf(m, "Window");
    ASSERT_GE(window, 0);
    EXPECT_EQ(m->index(window, AssignmentRowsModel::kVerdict).data().toString(), "Fail");
    const int clock = RowOf(m, "Clock");
    ASSERT_GE(clock, 0);
    EXPECT_EQ(m->index(clock, AssignmentRowsModel::kUnit).data().toString(), "not read");

    // Offline, Read Unit checks the configuration again and reads no clock.
    w->findChild<QPushButton*>("BtnAssignmentRead")->click();
    // With no transmitter connected, Read Unit starts no clock read. WaitingForClock is false
    // straight after the click.
    EXPECT_FALSE(w->WaitingForClock());

    // The send's confirmation names both.
    const std::string notice = fixture.window->Host().SendNotice();
    EXPECT_THAT(notice, HasSubstr("Differs from the assignment:\r   Self-timed channel: the unit "
                                  "96, the assignment 95"));
    EXPECT_THAT(notice, HasSubstr("\r   Window: the unit 40 s, the assignment 30 s"));

    // The menu raises the open window rather than opening a second one.
    EXPECT_EQ(OpenFromMenu(), w);
}

TEST_F(AssignmentWindowTest, AnIdOnSeveralLinesIsChosenFromTheList) {
    TfrmAssignment* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    const std::string second = "NOAA  3A5C1E22S096    00100001000000400300A";
    Write("dup.txt", kUnitLine + "\n" + second + "\n");
    QStringList offered;
    w->SetChooser([&](const QStringList& labels) {
        offered = labels;
        return 1;
    });
    Import(w, "dup.txt");
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[1].startsWith("line 2: NOAA 3A5C1E22")) << offered[1].toStdString();
    EXPECT_TRUE(fixture.prompter.Texts("error").empty());
    // Line 2 matches the configuration's channel and window.
    EXPECT_THAT(Verdict(w).toStdString(), StartsWith("Pass"));
    EXPECT_TRUE(fixture.window->Host().SendNotice().find("Differs from the assignment") ==
                std::string::npos);

    // Choosing none keeps what was kept.
    w->SetChooser([](const QStringList&) { return -1; });
    Import(w, "dup.txt");
    EXPECT_EQ(w->Browser().Assignment()->TimedChannel, 96);
}

TEST(AssignmentEditDialog, EditsEveryFieldWithinItsLimits) {
    PlatformAssignment start;
    start.PlatformId = "3A5C1E22";
    start.TimedChannel = 95;
    start.IntervalSeconds = 3600;
    start.WindowSeconds = 30;
    start.OtherKeys = {{"Later", "kept"}};
    TfrmAssignmentEdit d(start);
    d.show();
    auto* id = d.findChild<QLineEdit*>("EdtAssignmentId");
    auto* type = d.findChild<QComboBox*>("CmbAssignmentType");
    auto* random = d.findChild<QSpinBox*>("SpnAssignmentRandomChannel");
    auto* window = d.findChild<QSpinBox*>("SpnAssignmentWindow");
    auto* interval = d.findChild<QLineEdit*>("EdtAssignmentInterval");
    ASSERT_TRUE(id && type && random && window && interval);
    // The 3600 s interval is shown as hours, minutes and seconds.
    EXPECT_EQ(interval->text(), "01:00:00");
    EXPECT_FALSE(random->isEnabled()) << "a self-timed platform has no random channel";

    // The id takes hexadecimal digits only, eight at most.
    id->selectAll();
    // Of "3a5c1e2zz99", the z's are rejected and the eight-character limit drops the last 9,
    // giving "3a5c1e29". Result() then upper-cases it.
    QTest::keyClicks(id, "3a5c1e2zz99");
    EXPECT_EQ(id->text(), "3a5c1e29");
    // The combo box index is cast straight from the enum, so its item order must follow
    // PlatformType.
    type->setCurrentIndex(static_cast<int>(PlatformType::SelfTimedRandom));
    EXPECT_TRUE(random->isEnabled());
    random->setValue(151);
    // 5000 is clamped to the spin box maximum of 3599.
    window->setValue(5000);
    EXPECT_EQ(window->value(), 3599);
    window->setValue(45);
    interval->setText("02:00:00");

    const PlatformAssignment got = d.Result();
    EXPECT_EQ(got.PlatformId, "3A5C1E29");
    EXPECT_EQ(got.Type, PlatformType::SelfTimedRandom);
    EXPECT_EQ(got.RandomChannel, 151);
    EXPECT_EQ(got.WindowSeconds, 45);
    // "02:00:00" parses to 2 × 3600 = 7200 s.
    EXPECT_EQ(got.IntervalSeconds, 7200);
    EXPECT_EQ(got.TimedChannel, 95);
    EXPECT_EQ(got.OtherKeys, start.OtherKeys) << "what the dialog does not show stays";

    // A record that cannot be kept leaves the dialog open and says why.
    id->setText("3A5C");
    // accept() checks the record first and closes only when it can be kept. An invalid id leaves
    // the dialog visible and fills the problem label.
    d.accept();
    EXPECT_TRUE(d.isVisible());
    EXPECT_THAT(d.findChild<QLabel*>("LblAssignmentEditProblem")->text().toStdString(),
                HasSubstr("8 hexadecimal digits"));
    id->setText("3A5C1E22");
    d.accept();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

} // namespace
