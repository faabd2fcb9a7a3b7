// The window's first promise, as a property: a configuration loaded from the
// transmitter or a file, looked at on every page with "Advanced Settings"
// turned on and off, goes back exactly as it came. Configurations are drawn
// from seeds (ConfigGenerator.h); TAVIN_ROUNDTRIP_COUNT sets how many, and
// every seed in regressions.txt runs first.

#include "app/MainWindowFixture.h"
#include "app/MainWindowHost.h"
#include "app_roundtrip/ConfigGenerator.h"
#include "files/ConfigFile.h"
#include "link/WindowMessages.h"
#include "link/qt/QtLink.h"
#include "workflows/ConfigTransfer.h"
#include "workflows/TransmitterSession.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace tavin;
using namespace tavin::test;

namespace {

constexpr std::uint32_t kFirstSeed = 20261213;

int SeedCount() {
    if (const char* n = std::getenv("TAVIN_ROUNDTRIP_COUNT")) {
        return std::max(1, std::atoi(n));
    }
    return 300;
}

std::vector<std::uint32_t> Seeds() {
    std::vector<std::uint32_t> seeds;
    std::ifstream regressions(TAVIN_ROUNDTRIP_REGRESSIONS);
    std::string line;
    while (std::getline(regressions, line)) {
        if (!line.empty() && line[0] != '#') {
            seeds.push_back(static_cast<std::uint32_t>(std::stoul(line)));
        }
    }
    for (int i = 0; i < SeedCount(); ++i) {
        seeds.push_back(kFirstSeed + static_cast<std::uint32_t>(i));
    }
    return seeds;
}

// What differs between two command lists, for the failure message.
std::string Difference(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    std::ostringstream out;
    std::vector<std::string> a = want;
    std::vector<std::string> b = got;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(extra));
    for (const auto& m : missing) {
        out << "  held:  " << m << "\n";
    }
    for (const auto& e : extra) {
        out << "  sent:  " << e << "\n";
    }
    if (missing.empty() && extra.empty()) {
        const auto at = std::mismatch(want.begin(), want.end(), got.begin());
        out << "  (same commands in another order; first difference at "
            << (at.first - want.begin()) << ": held " << *at.first << ", sent " << *at.second
            << ")\n";
    }
    return out.str();
}

class Window : public MainWindowFixture {
public:
    Window() : MainWindowFixture("[CONFIG]\nWorkOffline=1\nTAVINVersion=1.53\n") {
        Open();
        Find<QToolButton>("SBtnConfigControl")->click();
    }

    TfrmXmtrCfg& W() { return *window; }

    void SetAdvanced(bool on) {
        QAction* advanced = Find<QAction>("MenuAdvancedSettings");
        if (advanced->isChecked() != on) {
            advanced->trigger();
        }
    }

    // Turns to every page a technician can turn to.
    void TurnEveryPage() {
        QTabWidget* pages = W().MainPageControl();
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i)) {
                pages->setCurrentIndex(i);
            }
        }
        pages->setCurrentIndex(0);
    }

    // The commands a send would queue for the window's model now.
    std::vector<std::string> SendCommands() {
        TransmitterLink& link = W().Link().Link();
        link.ClearQueue();
        W().Session().Transfer().ConfigureAll();
        std::vector<std::string> commands(link.ListXmitCmd().begin(), link.ListXmitCmd().end());
        link.ClearQueue();
        link.EndConfigureAll();
        // The six table counts go out sorted by count; equal counts keep
        // whatever order the last sort left, which says nothing about the
        // configuration.
        const auto isCount = [](const std::string& c) {
            return c.size() > 4 && c[3] == '=' &&
                   std::string_view("SSN ISN TPN RPN RTN MMN").find(c.substr(0, 3)) !=
                       std::string_view::npos;
        };
        for (auto it = commands.begin(); it != commands.end();) {
            auto end = std::find_if_not(it, commands.end(), isCount);
            std::sort(it, end, [](const std::string& a, const std::string& b) {
                return std::stoi(a.substr(4)) != std::stoi(b.substr(4))
                           ? std::stoi(a.substr(4)) < std::stoi(b.substr(4))
                           : a < b;
            });
            it = end == commands.end() ? end : end + 1;
        }
        return commands;
    }

    // The same for another model, the window's own kept aside.
    std::vector<std::string> SendCommandsOf(const XmtrConfig& cfg) {
        const XmtrConfig own = W().Config();
        W().Config() = cfg;
        std::vector<std::string> commands = SendCommands();
        W().Config() = own;
        return commands;
    }

    ParseContext WriteContext(bool advanced) {
        ParseContext ctx = W().Session().Context();
        ctx.AdvancedSettings = advanced;
        ctx.PostMessage = nullptr;
        ctx.QueueCommand = nullptr;
        ctx.TxModeChanged = nullptr;
        return ctx;
    }
};

} // namespace

// Load as a retrieve does (the parsers fill the model, the channel-load
// message ticks the transmissions, the views are refreshed), look at every
// page with the advanced settings on and off, store as a send does.
TEST(RoundTripProperty, WhatIsLoadedIsSentBackUnchanged) {
    Window win;
    int failures = 0;
    const std::vector<std::uint32_t> seeds = Seeds();
    for (std::uint32_t seed : seeds) {
        ConfigGenerator::Drawn d = ConfigGenerator(seed).Draw();
        ParseContext write = win.WriteContext(true);
        write.TxMode = d.cfg.DerivedTxMode();
        const std::string text = JoinConfigLines(CreateConfigData(d.cfg, write));

        // A retrieve starts by clearing the model and showing it cleared.
        win.SetAdvanced(d.advancedAtLoad);
        win.W().Session().ClearLocalConfiguration();
        win.W().Host().RefreshConfigViews();
        XmtrConfig loaded = win.W().Config();
        ParseContext parse = win.WriteContext(d.advancedAtLoad);
        ParseFileData(text, loaded, parse, false);
        loaded.DeriveEnabledAfterLoad(parse.IsArgosMode());

        win.W().Config() = loaded;
        win.W().Session().Context().RederiveTxMode(win.W().Config());
        win.W().SetTAVINTXMode(0);
        win.W().Session().HandleWindowMessage(UMChannelLoadMessage, 0);
        win.W().Host().RefreshConfigViews();
        QApplication::processEvents();

        win.TurnEveryPage();
        win.SetAdvanced(true);
        win.TurnEveryPage();
        win.SetAdvanced(false);
        win.TurnEveryPage();
        win.SetAdvanced(d.advancedAtSend);
        QApplication::processEvents();

        const std::vector<std::string> sent = win.SendCommands();
        const std::vector<std::string> held = win.SendCommandsOf(loaded);
        if (sent != held) {
            ADD_FAILURE() << "seed " << seed << " (add it to regressions.txt):\n"
                          << Difference(held, sent);
            if (++failures >= 5) {
                break;
            }
        }
    }
    RecordProperty("configurations", static_cast<int>(seeds.size()));
}

// A configuration file opened, looked at on every page and saved is the
// same file, byte for byte.
TEST(RoundTripProperty, AFileOpenedAndSavedIsTheSameFile) {
    Window win;
    int failures = 0;
    const std::vector<std::uint32_t> seeds = Seeds();
    const std::string original = win.Folder() + "/original.txt";
    const std::string saved = win.Folder() + "/saved.txt";
    for (std::size_t i = 0; i < seeds.size(); i += 3) {
        const std::uint32_t seed = seeds[i];
        ConfigGenerator::Drawn d = ConfigGenerator(seed).Draw();
        win.SetAdvanced(d.advancedAtSend);
        ParseContext write = win.WriteContext(d.advancedAtSend);
        write.TxMode = d.cfg.DerivedTxMode();
        ASSERT_TRUE(SaveConfigFile(original, d.cfg, write).Ok);
        std::ifstream in(original, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), {});

        win.prompter.files = {original};
        win.prompter.answers = {true, true};
        win.W().subItmOpenConfigClick();
        QApplication::processEvents();
        win.TurnEveryPage();
        win.SetAdvanced(!d.advancedAtSend);
        win.TurnEveryPage();
        win.SetAdvanced(d.advancedAtSend);
        win.prompter.files = {saved};
        win.W().subItmSaveConfigClick();
        std::ifstream out(saved, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(out)), {});
        if (before != after) {
            auto lines = [](const std::string& t) {
                std::vector<std::string> v;
                std::istringstream s(t);
                for (std::string l; std::getline(s, l);) {
                    v.push_back(l);
                }
                return v;
            };
            if (const char* keep = std::getenv("TAVIN_ROUNDTRIP_KEEP")) {
                std::ofstream(std::string(keep) + "/before.txt") << before;
                std::ofstream(std::string(keep) + "/after.txt") << after;
            }
            ADD_FAILURE() << "seed " << seed << " (add it to regressions.txt):\n"
                          << Difference(lines(before), lines(after));
            if (++failures >= 5) {
                break;
            }
        }
    }
}
