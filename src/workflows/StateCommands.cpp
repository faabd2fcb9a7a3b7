/*
 * Runs the short commands on the transmitter's state: enable, enable logger and disable through a
 * progress box, the configuration check, reading and setting the clock and the UTC correction, and
 * finding the control behind a refused command. Each command starts by setting `result_` to
 * Pending; a reply handler, a posted window message or a result call (ActionAnswered,
 * UMTAVINClockSet, UMTAVINUTCSet) later replaces it through Finish. Enable, logger and disable
 * follow Run, then ActionAnswered, then ActionClosed when the box shuts. Clock and UTC presets run
 * in configure-all mode with a load end marker. `timeOutsAtStart_` lets the closing step tell a
 * time-out from a cancel.
 */
#include "workflows/StateCommands.h"

#include "link/OperationBox.h"
#include "link/WindowMessages.h"
#include "protocol/CommandLine.h"
#include "protocol/Vocabulary.h"
#include "support/FixedFormats.h"
#include "support/StringRoutines.h"
#include "workflows/SupervisionTexts.h"
#include "workflows/TransmitterSession.h"
#include "workflows/WorkflowTexts.h"

#include <array>

namespace tavin {

namespace {

// One row per StateAction: the box caption, the operation label, the command sent, the window
// message posted on the answer, and the texts shown for OK and ERR.
struct ActionRow {
    const char* caption;
    const char* operation;
    std::string_view command;
    int message;
    const char* okText;
    const char* errText;
};

// Indexes by the action's underlying value, so the rows must stay in StateAction order (0
// enabling, 1 logger, 2 disabling) and the action must be 0..2.
const ActionRow& RowOf(StateAction action) {
    static const std::array<ActionRow, 3> kRows = {{
        {texts::kEnablingCaption, texts::kEnablingCaption, mn::ETX, UMTAVINEnabled,
         texts::kEnabledOk, texts::kEnabledErr},
        {texts::kEnablingLoggerCaption, texts::kEnablingLoggerOperation, mn::ELG,
         UMTAVINLoggerEnabled, texts::kLoggerOk, texts::kLoggerErr},
        {texts::kDisablingCaption, texts::kDisablingCaption, mn::DTX, UMTAVINDisabled,
         texts::kDisabledOk, texts::kDisabledErr},
    }};
    return kRows[static_cast<std::size_t>(action)];
}

// A plain substring test, so a reply counts as OK or ERR wherever that text appears in the line.
bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// "CTX=OK" gives "OK"; a line with no '=' gives an empty string.
std::string AfterFirstEquals(std::string_view line) {
    const auto at = line.find('=');
    return at == std::string_view::npos ? std::string() : std::string(line.substr(at + 1));
}

// Data row R + 1 of a grid, where R is the first run of characters of the
// command outside the delimiters, when R is a number and the row lies
// within 1..lastRow.
int GridRow(std::string_view command, std::string_view delimiters, int lastRow) {
    const std::string word = SplitWord(1, command, delimiters);
    // Only integer text of at most four characters reaches std::stoi, which keeps the conversion
    // in range.
    if (!IsIntegerText(word, false) || word.size() > 4) {
        return -1;
    }
    // The word counts data rows from 0, so "RDP=3,..." with delimiters "RPD=," yields word "3" and
    // row 4, kept when 4 lies within 1..lastRow.
    const int row = std::stoi(word) + 1;
    return row >= 1 && row <= lastRow ? row : -1;
}

// The commands whose refusal always points at the same control.
constexpr char kErrTxSetup[] = "TabTxSetup";
constexpr char kErrGeneral[] = "TabGeneralTxConfiguration";
// A refused mnemonic with a fixed target: the page to show (empty for none), the control to focus
// (empty for none) and whether a page change is signalled.
struct Fixed {
    std::string_view mnemonic;
    const char* page;
    const char* focus;
    bool pageChange;
};
// Searched before the prefix rules, so an exact match here always wins.
constexpr Fixed kFixed[] = {
    {"DAT", "", "RzMskEdtDate", false},
    {"FTT", kErrTxSetup, "TimedFirstTx", true},
    {"GOC", kErrGeneral, "RzGPSOCXOCal", false},
    {"GTO", kErrGeneral, "RzGPSSyncCalTimeout", false},
    {"GTC", kErrGeneral, "RzGPSTCXOCal", false},
    {"GTS", kErrGeneral, "RzGPSTimeSync", false},
    {"IRC", kErrGeneral, "EdtInvalidReplace", false},
    {"PIS", kErrGeneral, "PIS", true},
    {"PB1", kErrGeneral, "PB1", false},
    {"PB2", kErrGeneral, "PB2", false},
    {"RCH", kErrTxSetup, "RzRandomChannel", true},
    {"RDF", kErrTxSetup, "gbRandomDataFormat", false},
    {"RIL", kErrTxSetup, "rgRandomInterleaver", false},
    {"RIN", kErrTxSetup, "RzRandomInterval", false},
    {"ROF", kErrTxSetup, "RandomOpFlags", false},
    {"RPC", kErrTxSetup, "RzRandomPercent", false},
    {"RRC", kErrTxSetup, "RzRandomRepeatCnt", false},
    {"TCA", "", "", false},
    {"TCR", "", "", false},
    {"TSN", "", "", false},
    {"TOT", "", "", false},
    {"TIM", "TabConfigOptions", "OvcTime", false},
    {"TCH", kErrTxSetup, "RzTimedChannel", true},
    {"TDT", kErrTxSetup, "", false},
    {"TDF", kErrTxSetup, "rgTimedDataFormat", false},
    {"TIL", kErrTxSetup, "rgTimedInterleaver", false},
    {"TOF", kErrTxSetup, "TimedOpFlags", false},
    {"TPR", kErrTxSetup, "rgTimedPreamble", false},
    {"TTI", kErrTxSetup, "TimedTxInterval", false},
    {"TWL", kErrTxSetup, "RzTimedWindowLength", false},
};
} // namespace

// Only digits and '-' pass, in any position, so "1-2" is accepted here; UMTAVINUTCSet stores the
// value only when TextToInt32 parses it.
bool IsUTCCorrectionText(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c != '-' && (c < '0' || c > '9')) {
            return false;
        }
    }
    return true;
}

// The mnemonic is the text before the first '=', or the whole command when there is none; two
// characters or fewer give an empty target, so "IS=0", "IL=0", "SS=0" and "SL=0" resolve to
// nothing, while longer mnemonics such as "ISX" reach the prefix rules.
FocusTarget FocusForErrorCmd(std::string_view command,
                             const std::function<bool(const std::string& page)>& tabEnabled) {
    FocusTarget t;
    const std::string_view m = command.substr(0, command.find('='));
    if (m.size() <= 2) {
        return t;
    }
    const char* kTxSetup = kErrTxSetup;
    const char* kGeneral = kErrGeneral;
    auto at = [&](const char* page, const char* focus, bool pageChange = false) {
        t.Page = page;
        t.Focus = focus;
        t.PageChange = pageChange;
    };
    // The page is set unless the rule asks for an enabled tab and a given tabEnabled says no; an
    // empty tabEnabled counts as enabled.
    auto grid = [&](const char* page, bool onlyIfEnabled, const char* gridName,
                    std::string_view delimiters, int lastRow) {
        if (!onlyIfEnabled || !tabEnabled || tabEnabled(page)) {
            t.Page = page;
        }
        t.Grid = gridName;
        t.Row = GridRow(command, delimiters, lastRow);
        // A bad row clears only the grid, leaving the page: "ISX=0" with delimiters "IS=," gives
        // the word "X", row -1, so only the internal sensors page remains.
        if (t.Row < 0) {
            t.Grid.clear();
        }
    };

    for (const Fixed& f : kFixed) {
        if (m == f.mnemonic) {
            at(f.page, f.focus, f.pageChange);
            return t;
        }
    }
    if (m == "RDP") {
        grid("TabRandomDataFormat", false, "GridRandomDataFormat", "RPD=,", 20);
    } else if (m == "RRT") {
        grid("TabRandomTrigger", false, "GridRandomTriggers", "RT=,", 15);
    } else if (m == "TDP") {
        grid("TabTimedDataFormat", false, "GridTimedDataFormat", "TPD=,", 20);
    } else if (m == "TXP") {
        // Transmit power lives under the advanced settings, so they are asked to be shown as well.
        at(kGeneral, "RzSpinTxPwr100");
        t.ShowAdvancedSettings = true;
    } else if (m[0] == 'I' && Has(m, "IS")) {
        grid("TabInternalSensors", true, "GridInternSens", "IS=,", 5);
    } else if (m[0] == 'I' && Has(m, "IL")) {
        grid("TabInternalSensors", true, "GridInternSens", "IL=,", 5);
    } else if (m[0] == 'S' && Has(m, "SS")) {
        grid("TabSDI12", true, "GridSDI12", "S=,", 10);
    } else if (m[0] == 'S' && Has(m, "SL")) {
        grid("TabSDI12", true, "GridSDI12", "SL=,", 10);
    }
    return t;
}

// Builds one command per fixed mnemonic with "=1" and one sample per prefix rule, then resolves
// each with every tab enabled; the result holds one target per command in that order, 40 in all.
std::vector<FocusTarget> EveryErrorCmdTarget() {
    std::vector<std::string> commands;
    for (const Fixed& f : kFixed) {
        commands.push_back(std::string(f.mnemonic) + "=1");
    }
    for (const char* command :
         {"RDP=0", "RRT=0", "TDP=0", "TXP=1", "IS=0", "IL=0", "SS=0", "SL=0", "ISX=0", "SLX=0"}) {
        commands.emplace_back(command);
    }
    std::vector<FocusTarget> targets;
    for (const std::string& command : commands) {
        targets.push_back(FocusForErrorCmd(command, [](const std::string&) { return true; }));
    }
    return targets;
}

StateCommands::StateCommands(TransmitterSession& session) : s_(session) {}

// Overwrites both the outcome and its text on each call, so the last call wins.
void StateCommands::Finish(CommandOutcome outcome, std::string text) {
    result_.Outcome = outcome;
    result_.Text = std::move(text);
}

// --- Enable, enable logger, disable --------------------------------------------------------

void StateCommands::Run(StateAction action) {
    // Declined with no text; CheckLinkReady has already shown its message.
    if (!s_.CheckLinkReady(true)) {
        Finish(CommandOutcome::Declined, "");
        return;
    }
    if (action == StateAction::Enable) {
        // A unit that would transmit outside its assigned slot is enabled
        // only when the user says so, knowing which checks fail.
        if (const std::vector<std::string> lines = s_.Host().EnableAssignmentLines();
            !lines.empty()) {
            std::string text = texts::kEnableDiffersFromAssignment;
            for (const std::string& line : lines) {
                text += "\r   " + line;
            }
            text += std::string("\r\r") + texts::kEnableAnyway;
            // An empty check list skips the question altogether.
            if (!s_.Host().AskQuestion({text, "", true})) {
                Finish(CommandOutcome::Declined, "");
                return;
            }
        }
    }
    const ActionRow& row = RowOf(action);
    TransmitterLink& link = s_.Link();
    // Idle polling is switched off and any configure-all mode is ended before the single action
    // command goes out.
    s_.PollHost().EnableAutoPoll(false);
    link.EndConfigureAll();
    const int message = row.message;
    LinkHost& timers = s_.Timers();
    // Captures the timers and message by value rather than this; OK is tested first, so a line
    // containing both OK and ERR counts as OK, and any other line is ignored.
    link.SetOperationHandler([&timers, message](const std::string& line) {
        if (Has(line, "OK")) {
            timers.PostWindowMessage(message, kResultOk);
        } else if (Has(line, "ERR")) {
            timers.PostWindowMessage(message, kResultErr);
        }
    });
    // The poll procedure is removed and the queue emptied, so the action command queued below is
    // the only one sent.
    link.SetAutoPollProcedure(nullptr);
    s_.EmptyQueue();

    Finish(CommandOutcome::Pending, "");
    // The baseline that ActionClosed compares against to detect a time-out during the action.
    timeOutsAtStart_ = s_.CommTimeOuts();
    OperationBox& box = s_.OpenProgressBox(
        row.caption, [this, action](int result) { ActionClosed(action, result); });
    box.SetCaption(BoxLabel::Operation, row.operation);
    // Until the answer arrives the box shows only its caption, with no buttons.
    box.SetVisible(BoxLabel::Operation, false);
    box.SetVisible(BoxLabel::Instruction, false);
    box.SetVisible(BoxLabel::Command, false);
    box.SetVisible(BoxButton::OK, false);
    box.SetVisible(BoxButton::Cancel, false);
    link.QueueCommand(ActionCmd(row.command));
    s_.ShowProgressBox();
}

// Without an open box nothing happens and the outcome stays Pending, which ActionClosed later
// turns into Cancelled or TimedOut.
void StateCommands::ActionAnswered(StateAction action, int param) {
    OperationBox* box = s_.ProgressBox();
    if (box == nullptr) {
        return;
    }
    const ActionRow& row = RowOf(action);
    const bool ok = param == kResultOk;
    box->SetVisible(BoxLabel::Command, true);
    box->SetCaption(BoxLabel::Command, ok ? row.okText : row.errText);
    // The box closes itself after 1500 ms, with mrOk on OK and mrCancel on ERR.
    box->SetDelayModalResultTime(1500, ok ? mrOk : mrCancel);
    // The user may close the box before the delay runs out.
    box->SetCaption(BoxButton::Cancel, "OK");
    box->SetVisible(BoxButton::Cancel, true);
    Finish(ok ? CommandOutcome::Ok : CommandOutcome::Refused, ok ? row.okText : row.errText);
}

// The box's result is ignored: a changed time-out count gives TimedOut even after an answer, and a
// still-Pending outcome gives Cancelled.
void StateCommands::ActionClosed(StateAction action, int /*result*/) {
    TransmitterLink& link = s_.Link();
    // Disable skips ending configure-all here; the other two actions end it again.
    if (action != StateAction::Disable) {
        link.EndConfigureAll();
    }
    s_.ConfigureAutoPoll();
    s_.Timers().EnableTimer(LinkTimer::Comm, true);
    s_.EmptyQueue();
    if (s_.CommTimeOuts() != timeOutsAtStart_) {
        Finish(CommandOutcome::TimedOut, texts::kCommTimedOut);
    } else if (result_.Outcome == CommandOutcome::Pending) {
        Finish(CommandOutcome::Cancelled, "");
    }
}

// --- Check configuration --------------------------------------------------------------------

void StateCommands::CheckUnitConfig() {
    // The check neither turns polling off nor empties via EmptyQueue; it only clears the link's
    // queue before queueing the CTX query.
    if (!s_.CheckLinkReady(true)) {
        Finish(CommandOutcome::Declined, "");
        return;
    }
    TransmitterLink& link = s_.Link();
    link.SetOperationHandler([this](const std::string& line) {
        TransmitterLink& l = s_.Link();
        // "CTX=OK" gives Ok; a verdict containing "Enabled" gives Ok with its own text; anything
        // else is Refused with the verdict appended, so "CTX=X" shows the error text followed by
        // "X".
        if (Has(line, "CTX=")) {
            l.ClearOperationHandler();
            const std::string verdict = AfterFirstEquals(line);
            s_.ConfigureAutoPoll();
            if (verdict == "OK") {
                Finish(CommandOutcome::Ok, texts::kConfigurationOk);
            } else if (Has(verdict, "Enabled")) {
                Finish(CommandOutcome::Ok, texts::kEnabledConfigurationOk);
            } else {
                Finish(CommandOutcome::Refused, texts::kConfigurationError + verdict);
            }
            s_.Host().ShowInfoBox(result_.Text);
        } else if (line == "OK") {
            // The handler goes before idle polling is restored, so that the
            // poll's own handler stays installed.
            l.ClearOperationHandler();
            s_.ConfigureAutoPoll();
            Finish(CommandOutcome::Ok, texts::kConfigurationOk);
            s_.Host().ShowInfoBox(result_.Text);
        }
    });
    link.ClearQueue();
    // Other lines, apart from an exact "OK", leave the outcome Pending and the handler installed.
    Finish(CommandOutcome::Pending, "");
    link.QueueCommand(QueryCmd(mn::CTX));
}

// --- Clock ------------------------------------------------------------------------------------

void StateCommands::ReadClock() {
    // The two queries go behind whatever is queued; the armed flag belongs to the session.
    s_.ClockWarningArmed = true;
    s_.Link().QueueCommand(QueryCmd(mn::TIM));
    s_.Link().QueueCommand(QueryCmd(mn::DAT));
}

void StateCommands::StartClockPreset(const std::string& time, const std::string& date) {
    TransmitterLink& link = s_.Link();
    link.QueueCommand(SetCmd(mn::TIM, {time}));
    link.QueueCommand(SetCmd(mn::DAT, {date}));
    // The marker is the DAT set command with no arguments, the form PresetInvalid checks for to
    // recognise a clock preset.
    link.SetLoadEndMarker(SetCmd(mn::DAT, std::vector<std::string>{}));
    link.BeginConfigureAll();
    Finish(CommandOutcome::Pending, "");
    timeOutsAtStart_ = s_.CommTimeOuts();
    s_.Timers().EnableTimer(LinkTimer::Comm, true);
}

void StateCommands::SetClock() {
    s_.PollHost().EnableAutoPoll(false);
    s_.Link().ClearOperationHandler();
    s_.EmptyQueue();
    StartClockPreset(s_.Host().ClockTimeText(), s_.Host().ClockDateText());
}

// The poll timer is left as it is. Its handler is not: while it holds the
// link the answers would never reach the preset's end, the preset would stay
// unfinished, and a later time-out would take it for an unfinished send and
// start sending the whole configuration.
void StateCommands::SetClockFromPc() {
    s_.Link().ClearOperationHandler();
    s_.EmptyQueue();
    // std::tm counts years from 1900 and months from 0, hence the +1900 and +1.
    const std::tm now = s_.Host().UtcNow();
    StartClockPreset(FormatLongTime(now.tm_hour, now.tm_min, now.tm_sec),
                     FormatShortDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday));
}

// Any param other than kResultOk counts as a refusal; idle polling is restored either way.
void StateCommands::UMTAVINClockSet(int param) {
    if (param == kResultOk) {
        s_.Host().ShowInfoBox(texts::kClockSet);
        Finish(CommandOutcome::Ok, texts::kClockSet);
    } else {
        s_.Host().ShowErrorBox(texts::kClockNotSet);
        Finish(CommandOutcome::Refused, texts::kClockNotSet);
    }
    s_.ConfigureAutoPoll();
}

// An "INV" to either half of a clock preset would otherwise leave the
// preset unfinished and unreported: the clock is not set, and the rest of
// the preset is dropped.
void StateCommands::PresetInvalid() {
    TransmitterLink& link = s_.Link();
    // Acts only during a clock preset: the UTC preset's marker is the UTC set command, so its
    // "INV" is left alone here.
    if (!link.ConfiguringAll() ||
        link.LoadEndMarker() != SetCmd(mn::DAT, std::vector<std::string>{})) {
        return;
    }
    link.EndConfigureAll();
    link.ClearQueue();
    s_.Host().ShowErrorBox(texts::kClockNotSet);
    Finish(CommandOutcome::Invalid, texts::kClockNotSet);
    s_.ConfigureAutoPoll();
}

// --- UTC correction -----------------------------------------------------------------------------

void StateCommands::ReadUTC() {
    s_.SetUTCReadPending(true);
    s_.Link().QueueCommand(QueryCmd(mn::UTC));
}

void StateCommands::SetUTC() {
    SessionHost& host = s_.Host();
    const std::string text = host.UTCCorrectionText();
    // On bad text the field is reset to the stored correction and nothing is sent.
    if (!IsUTCCorrectionText(text)) {
        host.ShowErrorBox(texts::kInvalidUTC);
        host.ShowUTCCorrection(s_.Ini().Correction);
        Finish(CommandOutcome::Declined, texts::kInvalidUTC);
        return;
    }
    TransmitterLink& link = s_.Link();
    s_.PollHost().EnableAutoPoll(false);
    link.ClearOperationHandler();
    s_.EmptyQueue();
    link.QueueCommand(SetCmd(mn::UTC, {text}));
    link.SetLoadEndMarker(SetCmd(mn::UTC, std::vector<std::string>{}));
    link.BeginConfigureAll();
    Finish(CommandOutcome::Pending, "");
    timeOutsAtStart_ = s_.CommTimeOuts();
    s_.Timers().EnableTimer(LinkTimer::Comm, true);
}

// Three cases: kResultOk stores and shows a manual correction, kResultErr reports manual UTC
// unavailable, and any other param is taken as UTC coming from GPS.
void StateCommands::UMTAVINUTCSet(int param) {
    SessionHost& host = s_.Host();
    if (param == kResultOk) {
        host.ShowInfoBox(texts::kUTCSet);
        std::int32_t value = 0;
        // The stored correction changes only when the field's text parses as a 32-bit integer.
        if (TextToInt32(host.UTCCorrectionText(), value)) {
            s_.Ini().Correction = value;
        }
        host.ShowUTCSource(texts::kUTCManualSet);
        Finish(CommandOutcome::Ok, texts::kUTCSet);
    } else if (param == kResultErr) {
        host.ShowInfoBox(texts::kManualUTCNotAvailable);
        host.ShowUTCSource("");
        Finish(CommandOutcome::Refused, texts::kManualUTCNotAvailable);
    } else {
        host.ShowInfoBox(texts::kUTCFromGps);
        host.ShowUTCSource(texts::kUTCFromAlmanac);
        Finish(CommandOutcome::Invalid, texts::kUTCFromGps);
    }
    s_.ConfigureAutoPoll();
}

void StateCommands::UTCCorrectionChanged(int value) {
    s_.Ini().Correction = value;
}

void StateCommands::UTCCorrectionEntered() {
    s_.Host().SaveUTCCorrectionPreference();
}

// --- Time-out and focus -------------------------------------------------------------------------

void StateCommands::CommTimedOut() {
    // Only a Pending outcome is replaced; a finished command keeps its result.
    if (result_.Outcome == CommandOutcome::Pending) {
        Finish(CommandOutcome::TimedOut, texts::kCommTimedOut);
    }
}

void StateCommands::SetFocusToErrorCmd(const std::string& command) {
    SessionHost& host = s_.Host();
    const FocusTarget target = FocusForErrorCmd(
        command, [&host](const std::string& page) { return host.TabEnabled(page); });
    // Focus moves only for a non-empty target, but the page change is reported in every case.
    if (target != FocusTarget{}) {
        host.FocusControl(target);
    }
    host.MainPageChanged();
}

} // namespace tavin
