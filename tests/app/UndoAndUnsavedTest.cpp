// Every change the technician makes is one step that Undo takes back and
// Redo puts again, to the identical configuration; work that was neither
// saved nor sent shows in the title and is not dropped without a question.

#include "app/AppTexts.h"
#include "app/ConfigUndo.h"
#include "app/MainWindowFixture.h"
#include "app/MainWindowHost.h"
#include "editor/InternSensGridRules.h"
#include "editor/SDI12GridRules.h"
#include "editor/qt/GridView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <optional>

using namespace tavin;
using namespace tavin::test;

namespace {

XmtrConfig Comparable(XmtrConfig cfg) {
    cfg.TimedTx.Modified = false;
    cfg.RandomTx.Modified = false;
    return cfg;
}

struct Editing : MainWindowFixture {
    Editing() : MainWindowFixture("[CONFIG]\nWorkOffline=1\nTAVINVersion=1.53\n") {
        Open();
        Find<QToolButton>("SBtnConfigControl")->click();
        XmtrConfig& cfg = W().Config();
        cfg.TimedEnabled = true;
        cfg.TimedTx.Channel = 95;
        cfg.TimedTx.Interval = "01:00:00";
        cfg.TimedTx.DataSource = 1;
        for (int i = 0; i < 3; ++i) {
            cfg.SDI12[i].Enabled = true;
            cfg.SDI12[i].Address = std::to_string(i);
            cfg.SDI12[i].Interval = "00:15:00";
        }
        cfg.SDI12[3].Enabled = true;
        cfg.SDI12[1].Label = "GUST";
        cfg.Internal[0].Type = "TM";
        cfg.Internal[1].Type = "TC";
        cfg.Internal[2].Type = "BV";
        cfg.TimedData[0].SourceType = 'S';
        cfg.TimedData[0].SourceIndex = 1;
        cfg.TimedData[0].ValueCount = 1;
        cfg.TimedData[0].FieldWidth = 6;
        // As a retrieve ends.
        W().SetTAVINTXMode(0);
        W().Host().ChannelsLoaded();
        W().Undo().Restart();
    }
    TfrmXmtrCfg& W() { return *window; }
    template <typename T> T* Find(const char* name) { return window->findChild<T*>(name); }
    GridView& Grid(const char* name) { return *Find<GridView>(name); }
    void Turn(const char* page) { W().MainPageControl()->setCurrentWidget(Find<QWidget>(page)); }
    bool SetCell(const char* grid, int row, int col, const QVariant& value,
                 int role = Qt::EditRole) {
        QAbstractItemModel* m = Grid(grid).model();
        return m->setData(m->index(row, col), value, role);
    }
};

TEST(UndoAndUnsaved, EachEditIsOneNamedStepUndoneAndRedoneExactly) {
    using S = SDI12GridRules::Column;
    using I = InternSensGridRules::Column;
    struct Edit {
        const char* step; // the name the Edit menu shows
        const char* page; // where the step is made, shown when it is undone or redone
        std::function<void(Editing&)> make;
        // Sets the scene as if loaded so (empty: the common scene).
        std::function<void(XmtrConfig&)> scene = {};
    };
    const auto insertAt = [](Editing& f, const char* page, const char* grid, const char* button) {
        f.Turn(page);
        f.Grid(grid).setCurrentIndex(f.Grid(grid).model()->index(1, 1));
        f.Find<QPushButton>(button)->click();
    };
    const std::vector<Edit> edits = {
        {"Change Timed Channel", "TabTxSetup",
         [](Editing& f) {
             f.Turn("TabTxSetup");
             f.Find<QSpinBox>("RzTimedChannel")->setValue(100);
         }},
        {"Change SDI-12 Sensors Row 1", "TabSDI12",
         [](Editing& f) { f.SetCell("GridSDI12", 1, S::kLabel, "WIND"); }},
        // An Insert copies the sensor above, label and all.
        {"Insert SDI-12 Sensor SDI0", "TabSDI12",
         [&](Editing& f) { insertAt(f, "TabSDI12", "GridSDI12", "BtnSDI12Insert"); }},
        // An address cleared deletes the sensor; the timed buffer's row that
        // named it goes too, and the step is still the deletion.
        {"Delete SDI-12 Sensor GUST", "TabSDI12",
         [](Editing& f) { f.SetCell("GridSDI12", 1, S::kAddress, ""); }},
        {"Insert Internal Sensor TEMP", "TabInternalSensors",
         [&](Editing& f) {
             insertAt(f, "TabInternalSensors", "GridInternSens", "BtnInternSensInsert");
         },
         [](XmtrConfig& cfg) { cfg.Internal[0].Label = "TEMP"; }},
        {"Delete Internal Sensor BATT", "TabInternalSensors",
         [](Editing& f) { f.SetCell("GridInternSens", 2, I::kType, "None"); },
         [](XmtrConfig& cfg) { cfg.Internal[2].Label = "BATT"; }},
        {"Change Internal Sensors", "TabInternalSensors",
         [](Editing& f) {
             f.Turn("TabInternalSensors");
             f.Find<QPushButton>("btnInternSensCleanUp")->click();
         },
         [](XmtrConfig& cfg) { cfg.Internal[1].Type = "C"; }},
        {"Change Internal Sensors Row 0", "TabInternalSensors",
         [](Editing& f) { f.SetCell("GridInternSens", 0, I::kInterval, "02:00:00"); }},
        {"Change Timed Data Buffer Row 0", "TabTimedDataFormat",
         [](Editing& f) { f.SetCell("GridTimedDataFormat", 0, 2, "8"); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.step);
        Editing f;
        if (e.scene) {
            e.scene(f.W().Config());
            f.W().Host().ChannelsLoaded();
            f.W().Undo().Restart();
        }
        QUndoStack& stack = f.W().Undo().Stack();
        const XmtrConfig before = Comparable(f.W().Config());
        e.make(f);
        f.W().Undo().Capture();
        const XmtrConfig after = Comparable(f.W().Config());
        ASSERT_NE(after, before) << "the edit changed nothing";
        ASSERT_EQ(stack.count(), 1);
        EXPECT_EQ(stack.undoText().toStdString(), e.step);
        EXPECT_EQ(f.Find<QAction>("MenuUndo")->text().toStdString(), std::string("Undo ") + e.step);

        // Looked at from elsewhere, each way shows the page of the step.
        const char* elsewhere =
            std::string(e.page) == "TabConfigOptions" ? "TabTxSetup" : "TabConfigOptions";
        f.Turn(elsewhere);
        f.Find<QAction>("MenuUndo")->trigger();
        EXPECT_EQ(Comparable(f.W().Config()), before);
        EXPECT_EQ(f.W().MainPageControl()->currentWidget()->objectName().toStdString(), e.page);
        f.Turn(elsewhere);
        f.W().Undo().Capture();
        EXPECT_EQ(stack.index(), 0) << "showing the earlier state is no new step";
        f.Find<QAction>("MenuRedo")->trigger();
        EXPECT_EQ(Comparable(f.W().Config()), after);
        EXPECT_EQ(f.W().MainPageControl()->currentWidget()->objectName().toStdString(), e.page);
        f.W().Undo().Capture();
        EXPECT_FALSE(f.Find<QAction>("MenuRedo")->isEnabled());
        EXPECT_EQ(stack.count(), 1) << "turning pages is no step";
    }
}

// A step is shown on the page where its change is typed, which is not
// always the page a report groups it under.
TEST(UndoAndUnsaved, AStepsPageIsWhereItsChangeIsMade) {
    struct Case {
        const char* change;
        std::function<void(XmtrConfig&)> make;
        std::optional<MainPage> page;
    };
    const Case cases[] = {
        {"GOES id", [](XmtrConfig& c) { c.PlatformIdGoes = "3A5C1E22"; }, MainPage::ConfigOptions},
        {"ARGOS id", [](XmtrConfig& c) { c.PlatformIdArgos = "ABCDE"; }, MainPage::ConfigOptions},
        {"station name", [](XmtrConfig& c) { c.General.PlatformIdString = "WILLOW"; },
         MainPage::GeneralSetup},
        {"random channel", [](XmtrConfig& c) { c.RandomTx.Channel = 121; }, MainPage::TxSetup},
        {"data pack", [](XmtrConfig& c) { c.RandomTx.ArgosDataPack[3] = 8; },
         MainPage::ARGOSDataPack},
        {"tipping bucket", [](XmtrConfig& c) { c.TippingBucket.RollOver = 9; },
         MainPage::InternalSensors},
        {"trigger", [](XmtrConfig& c) { c.RandomTriggers[2].Limit = 4; }, MainPage::RandomTrigger},
        {"equation", [](XmtrConfig& c) { c.Equations.push_back("X+1"); }, MainPage::Equations},
        // A sensor's label and the min/max/avg row that names it: the sensor leads.
        {"label and its row",
         [](XmtrConfig& c) {
             c.SDI12[1].Label = "WIND";
             c.MinMaxAvg[0].SourceIndex = 2;
         },
         MainPage::SDI12},
        {"nothing a page shows", [](XmtrConfig& c) { c.TimedTx.Modified = true; }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const XmtrConfig before;
        XmtrConfig after = before;
        c.make(after);
        EXPECT_EQ(EditStepPage(before, after), c.page);
    }
}

TEST(UndoAndUnsaved, TheShortcutsAreTheUsualOnes) {
    Editing f;
    EXPECT_EQ(f.Find<QAction>("MenuUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(f.Find<QAction>("MenuRedo")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                   QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    EXPECT_FALSE(f.Find<QAction>("MenuUndo")->isEnabled()) << "nothing to take back yet";
}

// The keys as a technician presses them in the fields: a field's own typing
// is taken back first; from a field with none, Ctrl+Z and both redo keys
// are the configuration's steps.
TEST(UndoAndUnsaved, KeysTakeBackAFieldsTypingFirstThenTheSteps) {
    Editing f;
    f.W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.W()));
    const XmtrConfig& cfg = f.W().Config();
    QUndoStack& stack = f.W().Undo().Stack();
    f.Turn("TabTxSetup");
    QSpinBox* channel = f.Find<QSpinBox>("RzTimedChannel");
    auto* typing = channel->findChild<QLineEdit*>();
    ASSERT_NE(typing, nullptr);
    channel->setFocus();
    channel->selectAll();
    QTest::keyClicks(channel, "100");
    QTest::keyClick(channel, Qt::Key_Tab);
    QCoreApplication::processEvents(); // the capture after leaving the field
    ASSERT_EQ(stack.count(), 1);
    ASSERT_EQ(cfg.TimedTx.Channel, 100);
    auto press = [](QKeyCombination keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, keys.key(), keys.keyboardModifiers());
    };

    // From the next field, with nothing typed there.
    ASSERT_NE(QApplication::focusWidget(), channel);
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(cfg.TimedTx.Channel, 95);
    EXPECT_EQ(channel->value(), 95);
    press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(cfg.TimedTx.Channel, 100);
    press(Qt::CTRL | Qt::Key_Z);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(cfg.TimedTx.Channel, 100);
    EXPECT_EQ(stack.index(), 1);

    // Typed and not yet left: Ctrl+Z takes back the typing, not the step.
    channel->setFocus();
    channel->selectAll();
    QTest::keyClicks(channel, "123");
    ASSERT_TRUE(typing->isUndoAvailable());
    for (int i = 0; i < 5 && typing->isUndoAvailable(); ++i) {
        press(Qt::CTRL | Qt::Key_Z);
        EXPECT_EQ(stack.index(), 1) << "the step stays while the field has typing to take back";
    }
    EXPECT_EQ(channel->text(), "100");
    // Nothing of its own left: the next Ctrl+Z is the step's.
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(cfg.TimedTx.Channel, 95);
    EXPECT_EQ(channel->value(), 95);
    EXPECT_EQ(stack.index(), 0);
}

// A cell's editor open on the changed cell, nothing typed in it: Ctrl+Z
// takes the step back, and leaving the cell does not put it again.
TEST(UndoAndUnsaved, AnOpenCellEditorDoesNotPutAnUndoneStepBack) {
    Editing f;
    f.W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.W()));
    QUndoStack& stack = f.W().Undo().Stack();
    f.Turn("TabSDI12");
    GridView& grid = f.Grid("GridSDI12");
    const QModelIndex label = grid.model()->index(1, SDI12GridRules::kLabel);
    auto openEditor = [&]() -> QLineEdit* {
        grid.setCurrentIndex(label);
        grid.edit(label);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    };
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "WIND");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.W().Config().SDI12[1].Label, "WIND");
    ASSERT_EQ(stack.count(), 1);

    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.W().Config().SDI12[1].Label, "GUST");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    f.W().Undo().Capture();
    EXPECT_EQ(f.W().Config().SDI12[1].Label, "GUST");
    EXPECT_EQ(stack.index(), 0);
    EXPECT_EQ(stack.count(), 1) << "the step can still be redone";
}

TEST(UndoAndUnsaved, UnsavedWorkShowsInTheTitleUntilSaved) {
    Editing f;
    const QString clean = f.W().windowTitle();
    EXPECT_FALSE(clean.endsWith(" *"));
    f.SetCell("GridSDI12", 1, SDI12GridRules::kLabel, "WIND");
    f.W().Undo().Capture();
    EXPECT_EQ(f.W().windowTitle(), clean + " *");
    f.prompter.files.push_back(f.Folder() + "/saved.txt");
    f.Find<QAction>("subItmSaveConfig")->trigger();
    EXPECT_EQ(f.W().windowTitle(), clean);
    // Undone back past the save, the work differs from the file again.
    f.Find<QAction>("MenuUndo")->trigger();
    EXPECT_EQ(f.W().windowTitle(), clean + " *");
}

// Every path that would drop the configuration asks first, once; "No"
// keeps everything, "Yes" goes on.
TEST(UndoAndUnsaved, EveryPathThatDiscardsAsksFirst) {
    struct Path {
        const char* name;
        std::function<void(Editing&)> take;
        // What the question must contain, and whether its "Yes" went on.
        const char* asked;
        std::function<bool(Editing&)> wentOn;
    };
    const std::vector<Path> paths = {
        {"closing the window", [](Editing& f) { f.W().close(); }, texts::kDiscardQuestion,
         [](Editing& f) { return !f.W().isVisible(); }},
        {"opening a file", [](Editing& f) { f.Find<QAction>("subItmOpenConfig")->trigger(); },
         texts::kDiscardQuestion, [](Editing& f) { return !f.prompter.Texts("open").empty(); }},
        {"opening a template", [](Editing& f) { f.Find<QAction>("MenuOpenTemplate")->trigger(); },
         texts::kDiscardQuestion, [](Editing& f) { return !f.prompter.Texts("open").empty(); }},
        // The new template's own question gains one line.
        {"a new template", [](Editing& f) { f.Find<QAction>("MenuNewTemplate")->trigger(); },
         texts::kUnsavedLine, [](Editing& f) { return f.W().Config().SDI12[1].Label != "WIND"; }},
    };
    for (const Path& p : paths) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (yes ? ": Yes" : ": No"));
            Editing f;
            f.SetCell("GridSDI12", 1, SDI12GridRules::kLabel, "WIND");
            f.prompter.answers = {yes};
            p.take(f);
            ASSERT_EQ(f.prompter.Texts("ask").size(), 1u) << "one question";
            EXPECT_NE(f.prompter.Texts("ask")[0].find(p.asked), std::string::npos)
                << f.prompter.Texts("ask")[0];
            EXPECT_EQ(p.wentOn(f), yes);
            if (!yes) {
                EXPECT_EQ(f.W().Config().SDI12[1].Label, "WIND") << "nothing lost";
            }
        }
    }
    // The retrieve's own question gains the same line; with nothing
    // unsaved it keeps its text alone.
    Editing f;
    EXPECT_EQ(f.W().Host().UnsavedNotice(), "");
    f.SetCell("GridSDI12", 1, SDI12GridRules::kLabel, "WIND");
    EXPECT_EQ(f.W().Host().UnsavedNotice(), texts::kUnsavedLine);
    // Nothing to lose: closing asks nothing.
    f.W().Undo().Restart();
    f.W().close();
    EXPECT_TRUE(f.prompter.Texts("ask").empty());
    EXPECT_FALSE(f.W().isVisible());
}

} // namespace
