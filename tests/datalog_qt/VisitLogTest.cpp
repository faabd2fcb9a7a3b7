// The log retrieved in the data log window joins the site-visit record the
// main window keeps: its records, the first and last record's time, and the
// file it was written to with that file's SHA-256.

#include "datalog_qt/DataLogFixture.h"

#include "app/MainWindowHost.h"
#include "files/qt/VisitJson.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>

namespace tavin::test {
namespace {

TEST_F(DataLogOnSim, TheRetrievedLogJoinsTheVisit) {
    Start(1);
    const std::string file = Folder() + "/visit-log.txt";
    const std::size_t lines = Expected().size();
    InWindow([&](TFormDataLog& form) {
        form.findChild<QCheckBox*>("cbLogToFile")->setChecked(true);
        fixture->prompter.files.push_back(file);
        ClickAndWait(form, "BtnDumpLog");
    });
    VisitLog* visit = W().Host().Visit().Current();
    ASSERT_NE(visit, nullptr);
    const VisitLogRetrieved& log = visit->Record().log;
    EXPECT_TRUE(log.retrieved);
    EXPECT_GT(log.records, 500);
    EXPECT_LE(static_cast<std::size_t>(log.records), lines);
    EXPECT_EQ(log.first.size(), 19u) << log.first;
    EXPECT_EQ(log.last.size(), 19u) << log.last;
    EXPECT_EQ(log.file, QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString());
    EXPECT_EQ(log.sha256, FileSha256(file));
    EXPECT_EQ(log.sha256.size(), 64u);
    EXPECT_EQ(visit->Record().events.back().kind, VisitEventKind::kLogSaved);
}

} // namespace
} // namespace tavin::test
