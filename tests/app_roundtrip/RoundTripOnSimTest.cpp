// The round trip end to end: a transmitter holding a drawn configuration,
// the window retrieves it, every page is looked at, "Advanced Settings" is
// turned on (its queries answered) and the configuration is sent back
// untouched. A second retrieve must then draw from the transmitter exactly
// the answers the first one did: it holds what it held.

#include "app/WindowOnSim.h"
#include "app_roundtrip/ConfigGenerator.h"
#include "files/ConfigFile.h"
#include "protocol/GlbIni.h"
#include "protocol/UtilityControl.h"

#include <QAction>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

using namespace tavin;
using namespace tavin::test;

namespace {

// The transmitter's answers in the transcript from line `from` on: every
// line it sent but the prompts, in order.
std::vector<std::string> Answers(const std::string& transcript, std::size_t from,
                                 std::size_t* end = nullptr) {
    std::ifstream in(transcript);
    std::vector<std::string> out;
    std::size_t n = 0;
    for (std::string line; std::getline(in, line); ++n) {
        if (n < from) {
            continue;
        }
        std::istringstream s(line);
        std::string time;
        std::string dir;
        s >> time >> dir;
        std::string text;
        std::getline(s, text);
        if (!text.empty() && text[0] == ' ') {
            text.erase(0, 1);
        }
        if (dir == "S" && text != ">") {
            out.push_back(text);
        }
    }
    if (end) {
        *end = n;
    }
    return out;
}

// What an answer says, not how it is spelt: the powers as numbers ("5.0"
// and "5" are the same setting), and a disabled timed channel without its
// rate (disabling sends "TCH=0" alone, and the rate of no transmission is no
// setting).
std::string Meaning(const std::string& answer) {
    if (answer.starts_with("TCH=0,")) {
        return "TCH=0";
    }
    if (!answer.starts_with("TXP=")) {
        return answer;
    }
    std::string out = "TXP=";
    std::istringstream values(answer.substr(4));
    for (std::string v; std::getline(values, v, ',');) {
        std::ostringstream n;
        n << std::stod(v);
        out += n.str() + ",";
    }
    return out;
}

// In ARGOS operation a send sets the unused timed table to one row on
// purpose; its rows are left out of the comparison there.
std::vector<std::string> Meanings(const std::vector<std::string>& answers, bool argos) {
    std::vector<std::string> out;
    for (const std::string& a : answers) {
        if (argos && (a.starts_with("TDP=") || a.starts_with("TPN="))) {
            continue;
        }
        out.push_back(Meaning(a));
    }
    return out;
}

class RoundTripOnSim : public WindowOnSim {
protected:
    void TurnEveryPage() {
        QTabWidget* pages = W().MainPageControl();
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i)) {
                pages->setCurrentIndex(i);
            }
        }
    }
    // Toggles "Advanced Settings" on and waits until its five queries are answered.
    std::vector<std::string> AdvancedOn() {
        std::size_t mark = 0;
        Answers(transcript, 0, &mark);
        Find<QAction>("MenuAdvancedSettings")->trigger();
        std::vector<std::string> answers;
        static const std::array<const char*, 5> kAdvanced = {
            "IRC=", "TXP=", "GTC=", "GOC=", "GTO="};
        const bool answered = QTest::qWaitFor(
            [&] {
                answers.clear();
                for (const std::string& a : Answers(transcript, mark)) {
                    if (std::any_of(kAdvanced.begin(), kAdvanced.end(),
                                    [&](const char* m) { return a.starts_with(m); })) {
                        answers.push_back(Meaning(a));
                    }
                }
                return answers.size() >= kAdvanced.size();
            },
            15000);
        EXPECT_TRUE(answered) << "the advanced queries were not answered";
        return answers;
    }
    QTemporaryDir dir;
    std::string transcript = dir.path().toStdString() + "/transcript.txt";
};

TEST_F(RoundTripOnSim, ALookedAtConfigurationSentBackLeavesTheTransmitterAsItWas) {
    for (std::uint32_t seed : {20261213u, 20261214u, 20261215u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ConfigGenerator::Drawn d = ConfigGenerator(seed).Draw();
        TGlbIni ini;
        TUtilityControl utility;
        utility.SetVersionCode(153, ini, true);
        ParseContext ctx;
        ctx.Utility = &utility;
        ctx.Ini = &ini;
        ctx.AdvancedSettings = true;
        ctx.TxMode = d.cfg.DerivedTxMode();
        const std::string config = dir.path().toStdString() + "/held.txt";
        std::ofstream(config) << JoinConfigLines(CreateConfigData(d.cfg, ctx));

        fixture.reset();
        sim.Stop();
        Start({"--config", config, "--transcript", transcript}, "[CONFIG]\nTAVINVersion=1.53\n");
        EnterConfigControl();
        std::size_t mark = 0;
        Answers(transcript, 0, &mark);
        ClickAndWait("BtnRefreshAll");
        const std::vector<std::string> first = Answers(transcript, mark, &mark);
        TurnEveryPage();
        const std::vector<std::string> advancedFirst = AdvancedOn();
        TurnEveryPage();
        fixture->prompter.answers = {true};
        ClickAndWait("BtnConfigAll");
        ASSERT_TRUE(fixture->prompter.Texts("error").empty())
            << fixture->prompter.Texts("error").front();

        Find<QAction>("MenuAdvancedSettings")->trigger(); // off again
        Answers(transcript, 0, &mark);
        ClickAndWait("BtnRefreshAll");
        const std::vector<std::string> second = Answers(transcript, mark);
        const bool argos = d.cfg.DerivedTxMode() != kTxModeGoes;
        const std::vector<std::string> before = Meanings(first, argos);
        const std::vector<std::string> after = Meanings(second, argos);
        EXPECT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
            EXPECT_EQ(before[i], after[i]) << "answer " << i;
        }
        EXPECT_EQ(advancedFirst, AdvancedOn());
    }
}

} // namespace
