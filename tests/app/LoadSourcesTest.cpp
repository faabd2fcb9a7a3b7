// Every way a configuration comes into the editor (a file, a template, a
// station history version) leaves the model and the typed fields equal to
// what was loaded, with a fresh undo history, whatever the user was typing;
// and the editor counts as saved only when the file or the unit got all of
// it.

#include "app/ConfigUndo.h"
#include "app/MainWindowFixture.h"
#include "app/MainWindowHost.h"
#include "app/SendSafety.h"
#include "app/TfrmStationHistory.h"
#include "editor/DataFormatGridRules.h"
#include "editor/SDI12GridRules.h"
#include "editor/qt/GridView.h"
#include "files/ConfigFile.h"
#include "files/StationHistory.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <fstream>
#include <functional>

using namespace tavin;
using namespace tavin::test;

namespace {

// Each test builds its own window with a model that has a timed, a random and an SDI-12 setup and
// one timed format row, then marks it saved.
struct Editor : MainWindowFixture {
    Editor() : MainWindowFixture("[CONFIG]\nWorkOffline=1\nTAVINVersion=1.53\n") {
        Open();
        // The window is made active so that setFocus and the typed keys reach its fields.
        QApplication::setActiveWindow(window.get());
        window->findChild<QToolButton*>("SBtnConfigControl")->click();
        XmtrConfig& cfg = W().Config();
        cfg.PlatformIdGoes = "3A5C1E22";
        cfg.TimedEnabled = true;
        cfg.TimedTx.Channel = 95;
        cfg.TimedTx.WindowLength = 30;
        cfg.TimedTx.Interval = "01:00:00";
        cfg.TimedTx.DataSource = 1;
        cfg.RandomEnabled = true;
        cfg.RandomTx.Channel = 120;
        cfg.SDI12[0].Enabled = true;
        cfg.SDI12[0].Address = "0";
        cfg.SDI12[0].Interval = "00:15:00";
        cfg.TimedData[0].SourceType = 'S';
        cfg.TimedData[0].SourceIndex = 1;
        cfg.TimedData[0].ValueCount = 1;
        cfg.TimedData[0].FieldWidth = 6;
        // As a retrieve ends.
        W().SetTAVINTXMode(0);
        W().Host().ChannelsLoaded();
        // Restarted after ChannelsLoaded, so the model shown above is the saved state and Unsaved
        // starts false.
        W().Undo().Restart();
    }
    TfrmXmtrCfg& W() { return *window; }
    QSpinBox* Spin(const char* name) { return Find<QSpinBox>(name); }
    // Typed into the field and not yet left: the model has not heard of it.
    void Type(const char* field, const char* text) {
        QSpinBox* spin = Spin(field);
        spin->setFocus();
        // The whole text is selected so the typed keys replace the value instead of adding to it.
        spin->selectAll();
        QTest::keyClicks(spin, text);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = Folder() + "/" + name;
        // Binary mode writes the text byte for byte, with no line ending translation.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// The version loaded: the editor's model with three transmission settings
// changed.
XmtrConfig Version(const XmtrConfig& base) {
    // The fixture holds 95, 30 and 120, and the edits type 96, 50 and 121, so a field still
    // showing the old or the typed value fails against 97, 45 and 118.
    XmtrConfig v = base;
    v.TimedTx.Channel = 97;
    v.TimedTx.WindowLength = 45;
    v.RandomTx.Channel = 118;
    return v;
}

TEST(LoadSources, EveryLoadShowsWhatWasLoadedWhateverWasBeingTyped) {
    struct Source {
        const char* name;
        bool carriesChannels; // a template leaves the station's channels out
        std::function<void(Editor&, const XmtrConfig&)> load;
    };
    const std::vector<Source> sources = {
        {"open configuration", true,
         [](Editor& f, const XmtrConfig& v) {
             // The file is queued for the open dialog, and the scripted Yes answers any question
             // the open asks before it replaces the work.
             f.prompter.files.push_back(
                 f.Write("version.txt", ConfigText(v, f.W().Work().Context())));
             f.prompter.answers = {true};
             f.Find<QAction>("subItmOpenConfig")->trigger();
         }},
        {"station history", true,
         [](Editor& f, const XmtrConfig& v) {
             // Recorded under the same id as the fixture's PlatformIdGoes, so it is the version
             // the history dialog lists.
             ASSERT_TRUE(StationHistory(f.Folder() + "/history")
                             .Record("3A5C1E22", "1001", HistoryKind::Sent,
                                     ConfigText(v, f.W().Work().Context()))
                             .Ok);
             f.Find<QAction>("MenuStationHistory")->trigger();
             auto* history = f.W().findChild<TfrmStationHistory*>();
             ASSERT_NE(history, nullptr);
             // Row 0 is the only version recorded in this folder.
             history->findChild<QListWidget*>("LstHistoryVersions")->setCurrentRow(0);
             f.prompter.answers = {true};
             // Clicked with the pointer: the button takes the focus from the
             // field being typed in.
             auto* load = history->findChild<QPushButton*>("BtnHistoryLoad");
             load->setFocus();
             load->click();
         }},
        {"open template", false,
         [](Editor& f, const XmtrConfig& v) {
             ParseContext ctx = f.W().Work().Context();
             f.prompter.files.push_back(
                 f.Write("version.tpl", JoinConfigLines(CreateTemplateData(v, ctx))));
             f.prompter.answers = {true};
             f.Find<QAction>("MenuOpenTemplate")->trigger();
         }},
    };
    const std::vector<std::pair<const char*, const char*>> edits = {
        {"RzTimedChannel", "96"},
        {"RzTimedWindowLength", "50"},
        {"RzRandomChannel", "121"},
    };
    // Every source is tried against every typed field, nine runs, each on a fresh window.
    for (const Source& source : sources) {
        for (const auto& [field, typed] : edits) {
            SCOPED_TRACE(std::string(source.name) + ", typed into " + field);
            Editor f;
            const XmtrConfig version = Version(f.W().Config());
            // The text is typed before the load and never committed, which is the case where a
            // stale field could write over the loaded value.
            f.Type(field, typed);
            source.load(f, version);
            QTest::qWait(1); // queued captures and deferred boxes run
            // The focus leaves the transmission fields afterwards.
            f.Find<QLineEdit>("OvcNesdisID")->setFocus();
            f.W().Undo().Capture();

            const XmtrConfig& cfg = f.W().Config();
            // The window length is checked for every source, templates included.
            EXPECT_EQ(cfg.TimedTx.WindowLength, 45);
            EXPECT_EQ(f.Spin("RzTimedWindowLength")->value(), 45);
            // A template leaves the channels out, so only the match between each field and the
            // model is checked for it.
            if (source.carriesChannels) {
                EXPECT_EQ(cfg.TimedTx.Channel, 97);
                EXPECT_EQ(cfg.RandomTx.Channel, 118);
            }
            EXPECT_EQ(f.Spin("RzTimedChannel")->value(), cfg.TimedTx.Channel);
            EXPECT_EQ(f.Spin("RzRandomChannel")->value(), cfg.RandomTx.Channel);
            EXPECT_EQ(f.W().Undo().Stack().count(), 0) << "a fresh history";
            EXPECT_FALSE(f.W().Undo().Unsaved());
        }
    }
}

// Edits on the other pages, a text field and two grids, give way to the
// version loaded over them as well: the model and what each page shows.
TEST(LoadSources, EveryPageShowsTheLoadedVersionAfterItsOwnEdit) {
    struct Edit {
        const char* name;
        std::function<void(Editor&)> make;
    };
    const std::vector<Edit> edits = {
        {"General Setup's PIS",
         [](Editor& f) {
             QLineEdit* pis = f.Find<QLineEdit>("PIS");
             pis->setFocus();
             pis->selectAll();
             QTest::keyClicks(pis, "TYPED");
         }},
        {"an SDI-12 label",
         [](Editor& f) {
             // Setting the grid model's data stands for an edit made in the cell.
             QAbstractItemModel* m = f.Find<GridView>("GridSDI12")->model();
             m->setData(m->index(0, SDI12GridRules::kLabel), "EDIT");
         }},
        {"a timed format row's width",
         [](Editor& f) {
             QAbstractItemModel* m = f.Find<GridView>("GridTimedDataFormat")->model();
             m->setData(m->index(0, kDfFieldWidth), "9");
         }},
    };
    for (const Edit& edit : edits) {
        // Each edit is loaded over from a file and from the station history.
        for (const bool fromHistory : {false, true}) {
            SCOPED_TRACE(std::string(edit.name) + (fromHistory ? ", history" : ", file"));
            Editor f;
            XmtrConfig version = Version(f.W().Config());
            // The loaded values differ from the edits: LOADED against TYPED, VLBL against EDIT,
            // and width 7 against 9.
            version.General.PlatformIdString = "LOADED";
            version.SDI12[0].Label = "VLBL";
            version.TimedData[0].FieldWidth = 7;
            edit.make(f);
            const std::string text = ConfigText(version, f.W().Work().Context());
            f.prompter.answers = {true};
            if (fromHistory) {
                ASSERT_TRUE(StationHistory(f.Folder() + "/history")
                                .Record("3A5C1E22", "1001", HistoryKind::Sent, text)
                                .Ok);
                f.Find<QAction>("MenuStationHistory")->trigger();
                auto* history = f.W().findChild<TfrmStationHistory*>();
                ASSERT_NE(history, nullptr);
                history->findChild<QListWidget*>("LstHistoryVersions")->setCurrentRow(0);
                // Unlike the first test, the button takes no focus before the click.
                history->findChild<QPushButton*>("BtnHistoryLoad")->click();
            } else {
                f.prompter.files.push_back(f.Write("version.txt", text));
                f.Find<QAction>("subItmOpenConfig")->trigger();
            }
            QTest::qWait(1);
            f.Find<QLineEdit>("OvcNesdisID")->setFocus();
            f.W().Undo().Capture();

            const XmtrConfig& cfg = f.W().Config();
            EXPECT_EQ(cfg.General.PlatformIdString, "LOADED");
            EXPECT_EQ(f.Find<QLineEdit>("PIS")->text(), "LOADED");
            EXPECT_EQ(cfg.SDI12[0].Label, "VLBL");
            QAbstractItemModel* sdi = f.Find<GridView>("GridSDI12")->model();
            EXPECT_EQ(sdi->data(sdi->index(0, SDI12GridRules::kLabel)).toString(), "VLBL");
            EXPECT_EQ(cfg.TimedData[0].FieldWidth, 7);
            QAbstractItemModel* timed = f.Find<GridView>("GridTimedDataFormat")->model();
            // The grid shows the width as text, so 7 is compared as "7".
            EXPECT_EQ(timed->data(timed->index(0, kDfFieldWidth)).toString(), "7");
            EXPECT_EQ(f.W().Undo().Stack().count(), 0) << "a fresh history";
            EXPECT_FALSE(f.W().Undo().Unsaved());
        }
    }
}

// The title's "*" and the question on exit follow whether the file or the
// unit holds everything the editor does.
TEST(LoadSources, TheEditorIsSavedOnlyWhenAllOfItWasSavedOrSent) {
    // Copying row 0 into row 2 leaves row 1 empty, so row 2 is neither saved nor sent, and the
    // capture records that change.
    const auto makeGap = [](Editor& f) {
        XmtrConfig& cfg = f.W().Config();
        cfg.TimedData[2] = cfg.TimedData[0];
        f.W().Host().ChannelsLoaded();
        f.W().Undo().Capture();
    };
    // The scripted answer is the one given to Save Anyway when there is a gap.
    const auto save = [](Editor& f, bool answer) {
        f.prompter.files.push_back(f.Folder() + "/saved.txt");
        f.prompter.answers = {answer};
        f.Find<QAction>("subItmSaveConfig")->trigger();
    };
    const auto sendEnded = [](Editor& f) { f.W().Host().TransferEnded(false, true); };
    struct Path {
        const char* name;
        std::function<void(Editor&)> run;
        bool unsaved;
    };
    // Each path names whether the editor must still count as unsaved at its end.
    const std::vector<Path> paths = {
        {"a whole save", [&](Editor& f) { save(f, true); }, false},
        {"Save Anyway over a gap",
         [&](Editor& f) {
             makeGap(f);
             save(f, true);
         },
         true},
        {"a whole send", [&](Editor& f) { sendEnded(f); }, false},
        {"a send over a gap",
         [&](Editor& f) {
             makeGap(f);
             sendEnded(f);
         },
         true},
        {"a save over a gap, then the gap filled and saved again",
         [&](Editor& f) {
             makeGap(f);
             save(f, true);
             // Filling row 1 closes the gap, so the second save writes every row and clears the
             // unsaved mark.
             f.W().Config().TimedData[1] = f.W().Config().TimedData[0];
             f.W().Undo().Capture();
             save(f, true);
         },
         false},
        {"undone past the last save",
         [&](Editor& f) {
             save(f, true);
             // Undoing to a state before the save makes the model differ from the file again.
             f.Find<QAction>("MenuUndo")->trigger();
         },
         true},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        Editor f;
        // Every path starts from a committed edit, so the work is unsaved before the path runs.
        f.Type("RzTimedWindowLength", "60");
        f.Find<QLineEdit>("OvcNesdisID")->setFocus();
        f.W().Undo().Capture();
        ASSERT_TRUE(f.W().Undo().Unsaved());
        p.run(f);
        EXPECT_EQ(f.W().Undo().Unsaved(), p.unsaved);
        // The title's trailing " *" must agree with Unsaved in every path.
        EXPECT_EQ(f.W().windowTitle().endsWith(" *"), p.unsaved);
    }
}

} // namespace
