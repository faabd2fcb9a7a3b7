// A question whose Yes loses work has No as its default button, so that
// Enter keeps the edits on every path that would drop them; the box shows
// the details it is given.

#include "app/AppTexts.h"
#include "app/ConfigUndo.h"
#include "app/MainWindowFixture.h"
#include "app/ModalAnswer.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/SDI12GridRules.h"
#include "editor/qt/GridView.h"
#include "ui/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace tavin;
using namespace tavin::test;

namespace {

// Runs once with each default button. The scripted handler copies the box's detailed text and
// presses Return, so the answer shows which button was the default: defaultNo false gives yes, and
// true gives no.
TEST(LosingQuestions, TheBoxTakesItsDefaultButtonAndDetailsAsAsked) {
    for (const bool defaultNo : {false, true}) {
        SCOPED_TRACE(defaultNo ? "default No" : "default Yes");
        QtPrompter prompter;
        ModalAnswer modal;
        QString details;
        modal.Next<QMessageBox>([&](QMessageBox* box) {
            details = box->detailedText();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The details go in with a carriage return between the two lines and are expected back
        // with a newline, so the prompter turns that separator into a line break before the box
        // shows it.
        const bool yes = prompter.AskQuestion({"Discard?", "first\rsecond", defaultNo});
        ASSERT_TRUE(modal.Seen());
        EXPECT_EQ(yes, !defaultNo) << "Enter answers the default button";
        EXPECT_EQ(details, "first\nsecond");
    }
}

// An offline configuration-control session with three enabled SDI-12 rows taken as the saved
// baseline, plus one unsaved edit: row 1's label, made through the grid model as a user would.
struct Edited : MainWindowFixture {
    Edited() : MainWindowFixture("[CONFIG]\nWorkOffline=1\nTAVINVersion=1.53\n") {
        Open();
        Find<QToolButton>("SBtnConfigControl")->click();
        XmtrConfig& cfg = window->Config();
        for (int i = 0; i < 3; ++i) {
            cfg.SDI12[i].Enabled = true;
            cfg.SDI12[i].Address = std::to_string(i);
            cfg.SDI12[i].Interval = "00:15:00";
        }
        window->RefreshConfigViews();
        // Restarting the undo history here makes the three rows the baseline, so the label edit
        // below is the only unsaved change.
        window->Undo().Restart();
        QAbstractItemModel* m = Find<GridView>("GridSDI12")->model();
        m->setData(m->index(1, SDI12GridRules::kLabel), "WIND");
    }
};

// Every path that would drop the edits, answered with Enter.
TEST(LosingQuestions, EnterKeepsTheEditsOnEveryPathThatWouldDropThem) {
    struct Path {
        const char* name;
        std::function<void(Edited&)> take;
        const char* asked;
    };
    // Each path pairs the action that would drop the edit with a piece of the question it must
    // ask. The history path calls the guard directly and expects false, because Enter picks No.
    const Path paths[] = {
        {"closing the window", [](Edited& f) { f.window->close(); }, texts::kDiscardQuestion},
        {"opening a file", [](Edited& f) { f.Find<QAction>("subItmOpenConfig")->trigger(); },
         texts::kDiscardQuestion},
        {"opening a template", [](Edited& f) { f.Find<QAction>("MenuOpenTemplate")->trigger(); },
         texts::kDiscardQuestion},
        {"a new template", [](Edited& f) { f.Find<QAction>("MenuNewTemplate")->trigger(); },
         texts::kNewTemplateQuestion},
        // A station history version loads through the same guard.
        {"a version from the history",
         [](Edited& f) { EXPECT_FALSE(f.window->MayDiscardUnsavedWork()); },
         texts::kDiscardQuestion},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        // A fresh fixture per path, so a path that closed the window or dropped the edit cannot
        // spoil the next one.
        Edited f;
        ASSERT_EQ(f.window->Config().SDI12[1].Label, "WIND");
        // With pressEnter set, the scripted prompter answers with the box's default button instead
        // of a queued answer.
        f.prompter.pressEnter = true;
        p.take(f);
        ASSERT_EQ(f.prompter.questions.size(), 1u);
        EXPECT_NE(f.prompter.questions[0].text.find(p.asked), std::string::npos);
        EXPECT_TRUE(f.prompter.questions[0].defaultNo);
        EXPECT_TRUE(f.prompter.Texts("open").empty()) << "no file was asked for";
        EXPECT_TRUE(f.window->isVisible());
        EXPECT_EQ(f.window->Config().SDI12[1].Label, "WIND") << "the edit is kept";
        EXPECT_TRUE(f.window->Undo().Unsaved());
    }
}

} // namespace
