#pragma once
// The rules of the "Transmission Setup" page without the widgets: the
// working copy of the timed and random records that the page's fields hold,
// how it is loaded, stored and blanked, the channel limits of each bit rate,
// the preamble rule and which groups and fields the mode allows. The page
// only shows what these say.

#include "editor/FieldLimits.h"
#include "protocol/Vocabulary.h"
#include "protocol/XmtrConfig.h"

#include <string>
#include <string_view>

namespace tavin {

// A choice field without selection.
inline constexpr int kNoChoice = -1;

// Bit-rate choices of the page, in the order of their buttons.
inline constexpr int kRate100 = 0;
inline constexpr int kRate300 = 1;
inline constexpr int kRate1200 = 2;

inline constexpr int kMaxChannel = 266;
inline constexpr int kMaxChannel100Random = 200;
inline constexpr int kMaxChannel1200 = 133;

// The limits of the transmission fields; the channels' maxima follow the bit
// rate (TimedChannelMaximum, RandomChannelMaximum) and the random interval
// the mode (RandomIntervalLimits).
inline constexpr IntLimits kTimedChannelLimits{1, kMaxChannel};
inline constexpr IntLimits kTimedWindowLimits{5, 240}; // seconds
inline constexpr IntLimits kRandomPercentLimits{5, 99};
inline constexpr IntLimits kRandomRepeatLimits{0, 99};
inline constexpr IntLimits kGoesRandomIntervalLimits{5, 99};    // minutes
inline constexpr IntLimits kArgosRandomIntervalLimits{35, 300}; // minutes

// What the timed fields show. Empty texts and kNoChoice are the blank state.
struct TimedTxFields {
    bool Blank = false; // the spin fields show nothing
    int Channel = 1;
    int WindowLength = 5;
    std::string Interval; // "hh:mm:ss", or "dd:hh:mm:ss" with days allowed
    std::string FirstTx;  // "hh:mm:ss"
    int BitRate = kNoChoice;
    int Preamble = kNoChoice;
    int Interleaver = kNoChoice;
    int DataFormat = kNoChoice;
    int DataSource = kNoChoice;
    int DataOrder = kNoChoice;
    OpFlagSet OpFlags{};

    bool operator==(const TimedTxFields&) const = default;
};

// What the random fields show. In the ARGOS modes the channel is the ARGOS
// channel text and the bit rate and interleaver have no selection.
struct RandomTxFields {
    bool Blank = false;
    int Channel = 1;
    std::string ArgosChannel;
    int Interval = 5;
    int Percent = 10;
    int RepeatCount = 0;
    int BitRate = kNoChoice;
    int Interleaver = kNoChoice;
    int DataFormat = kNoChoice; // the checked format button
    int DataSource = kNoChoice;
    int DataOrder = kNoChoice;
    OpFlagSet OpFlags{};

    bool operator==(const RandomTxFields&) const = default;
};

// A number field of the page, described once: the field (its objectName),
// the command that carries its value, its caption, its hint, its limits when
// the page is made and the working copy's value it shows. "%min" and "%max"
// in a hint stand for the limits, so that the numbers a tooltip gives are
// the field's own.
template <typename Fields> struct TxSpinField {
    const char* Name;
    std::string_view Mnemonic;
    const char* Caption;
    const char* Hint;
    IntLimits Limits;
    int Fields::*Of;
};
// The hint with the limits in place of "%min" and "%max".
std::string HintWithLimits(const char* hint, IntLimits limits);
template <typename Fields> std::string HintOf(const TxSpinField<Fields>& field) {
    return HintWithLimits(field.Hint, field.Limits);
}

inline constexpr TxSpinField<TimedTxFields> kTimedChannelField{
    "RzTimedChannel",    mn::TCH,
    "Channel",           "Enter Timed Transmission Channel",
    kTimedChannelLimits, &TimedTxFields::Channel};
inline constexpr TxSpinField<TimedTxFields> kTimedWindowField{
    "RzTimedWindowLength",
    mn::TWL,
    "Window",
    "Enter Timed Transmission Window Length (%min -> %max)",
    kTimedWindowLimits,
    &TimedTxFields::WindowLength};
// The random channel's minimum follows the enable box (RandomChannelMinimum)
// and the interval's limits the mode: these are the limits of a page made
// with random transmissions off, in GOES mode.
inline constexpr TxSpinField<RandomTxFields> kRandomChannelField{
    "RzRandomChannel", mn::RCH,
    "Channel",         "Enter Random Transmission Channel",
    {0, kMaxChannel},  &RandomTxFields::Channel};
inline constexpr TxSpinField<RandomTxFields> kRandomIntervalField{
    "RzRandomInterval",
    mn::RIN,
    "Interval",
    "Enter Random Interval (%min->%max Minutes)",
    kGoesRandomIntervalLimits,
    &RandomTxFields::Interval};
// The hint's numbers are the usual range, not the field's limits.
inline constexpr TxSpinField<RandomTxFields> kRandomPercentField{
    "RzRandomPercent",    mn::RPC,
    "Randomness",         "Enter Percent Randomization (10%->%55)",
    kRandomPercentLimits, &RandomTxFields::Percent};
inline constexpr TxSpinField<RandomTxFields> kRandomRepeatField{
    "RzRandomRepeatCnt", mn::RRC,
    "Repeat Cnt",        "Random Transmission Repeat Count (%min->%max)",
    kRandomRepeatLimits, &RandomTxFields::RepeatCount};

// The interval as the field shows it: whole with days allowed, otherwise
// without its day part.
std::string IntervalFieldText(const std::string& interval, bool allowIntervalDays);
// The interval as the record keeps it: a text without days gets "00:".
std::string IntervalFromField(const std::string& text);

TimedTxFields LoadTimedTxFields(const TTimedTxParams& timed, bool allowIntervalDays);
// Copies the fields into the record; nothing while timed transmissions are
// off. Choices without selection leave their record field.
void StoreTimedTxFields(const TimedTxFields& fields, XmtrConfig& cfg);
TimedTxFields BlankTimedTxFields();

RandomTxFields LoadRandomTxFields(const TRandomTxParams& random, bool argosMode);
// Copies the fields into the record; nothing while random transmissions are off.
void StoreRandomTxFields(const RandomTxFields& fields, XmtrConfig& cfg, bool argosMode);
// After a store: every field the user left as it was shown gives back the
// record's value as it was loaded, so that a value the field cannot show as
// it is (a day part hidden by the interval mask, a choice beyond the
// buttons, a channel above the bit rate's limit) goes back unchanged.
void KeepUneditedTimed(const TimedTxFields& now, const TimedTxFields& shown,
                       const TTimedTxParams& loaded, XmtrConfig& cfg);
void KeepUneditedRandom(const RandomTxFields& now, const RandomTxFields& shown,
                        const TRandomTxParams& loaded, XmtrConfig& cfg, bool argosMode);
// Random flags 1 and 2 are unticked; 3 and 4 keep their ticks.
RandomTxFields BlankRandomTxFields(const RandomTxFields& current);
// Random flags 0, 5, 6 and 7 are for future use and cannot be ticked.
bool RandomOpFlagSelectable(int flag);

// What choosing a bit rate does to the channel and the choices beside it.
struct BitRateReaction {
    int MaxChannel = kMaxChannel;
    int Channel = 0;     // the channel after the choice (lowered to the limit)
    std::string Message; // the information box, "" for none
    bool PreambleEnabled = false;
    bool PreambleLong = false; // the preamble is set to "Long"
    bool InterleaverEnabled = false;
};

BitRateReaction TimedBitRateReaction(int bitRate, int channel);
BitRateReaction RandomBitRateReaction(int bitRate, int channel);
// After a change of the timed channel or window: a preamble can be chosen
// only at 100 bps up to channel 200.
bool TimedPreambleEnabled(int bitRate, int channel);

// The data source choices: what they allow beside them.
struct DataSourceReaction {
    bool DataOrderEnabled = false;
    bool FlagsSixSevenEnabled = true; // timed only
    bool ShowDataPage = false;        // the buffer page is shown (its preference set on)
    bool ShowTriggerPage = false;     // random only
    bool HideTriggerPage = false;     // random only
};
DataSourceReaction TimedDataSourceReaction(int dataSource);
DataSourceReaction RandomDataSourceReaction(int dataSource);

// The random data format buttons: which are enabled and which is checked
// (kNoChoice: none).
struct RandomFormatButtons {
    bool AsciiEnabled = true;
    bool PseudoEnabled = true;
    bool BinaryEnabled = true;
    int Checked = kNoChoice;

    bool operator==(const RandomFormatButtons&) const = default;
};
// ARGOS/SCD messages are binary-coded: ASCII is not offered, and with sensor
// data the message is binary. Without apply (showing what was read) the
// checked button is the model's format, whatever the mode allows: only the
// user's choice of a data source applies the rule.
RandomFormatButtons RefreshRandomDataFormat(int modelFormat, int dataSource, bool argosMode,
                                            bool apply = true);

// Where the page stands when it is entered.
struct TxSetupInputs {
    bool TimedEnabled = false;
    bool RandomEnabled = false;
    bool ArgosMode = false;
    bool MonitorMode = false;
    // "Configure TAVIN From A Template" without "ModifyOnDownload".
    bool TemplateLocked = false;
};

struct TxSetupView {
    bool TimedCaptionGreyed = false;
    bool RandomCaptionGreyed = false;
    // The random fields below are adapted only while its caption is not greyed.
    bool AdaptRandom = true;
    bool PercentEnabled = true;
    int FixedPercent = -1; // the percent field shows this in the ARGOS modes
    int IntervalMin = kGoesRandomIntervalLimits.Min;
    int IntervalMax = kGoesRandomIntervalLimits.Max;
    bool BitRateEnabled = true;    // random bit rate and interleaver choices
    bool ClearRateChoices = false; // they lose their selection
    bool DataFormatEnabled = true; // the random "Data Format" group
};
TxSetupView TabTxSetupView(const TxSetupInputs& in);
// In GOES mode the random interleaver can be chosen at 300 and 1200 bps only.
bool RandomInterleaverEnabled(int bitRate);

// The limits of the random channel field: 0 while random transmissions are
// off, the maximum of the bit rate otherwise.
int RandomChannelMinimum(bool randomEnabled);
int RandomChannelMaximum(int bitRate);
int TimedChannelMaximum(int bitRate);

// The random interval in minutes: 5 to 99, in the ARGOS modes 35 to 300.
using IntervalLimits = IntLimits;
IntervalLimits RandomIntervalLimits(bool argosMode);

} // namespace tavin
