/*
 * Converts between the timed and random transmission records of XmtrConfig and the page's field
 * copies, and works out which limits, choices and groups each bit rate, data source and mode
 * allows. The functions fit one sequence: Load* when the page is shown, with that result kept as
 * the shown copy, then Store* of the edited copy, then KeepUnedited* with the shown copy and the
 * record as loaded. That last step gives fields the user did not touch their loaded values again.
 * Store* and KeepUnedited* do nothing while that kind of transmission is off or a copy is blank.
 */
#include "editor/TxSetupRules.h"

#include "editor/SetupPageTexts.h"

namespace tavin {

namespace {

// A record index as a choice: values beyond the page's buttons show none.
int Choice(int index, int count) {
    // With count 3, record values 0 to 2 show as their button and 3 shows no selection.
    return index >= 0 && index < count ? index : kNoChoice;
}

template <typename T> void StoreChoice(int choice, T& field) {
    // A choice without selection leaves the record field as it was.
    if (choice != kNoChoice) {
        field = static_cast<T>(choice);
    }
}

} // namespace

std::string HintWithLimits(const char* hint, IntLimits limits) {
    std::string text = hint;
    // Every "%min" and "%max" is replaced, and the search resumes after the inserted number. With
    // limits {5, 240}, "(%min -> %max)" becomes "(5 -> 240)".
    for (const auto& [mark, value] : {std::pair{"%min", limits.Min}, {"%max", limits.Max}}) {
        const std::string number = std::to_string(value);
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, 4, number);
            at += number.size();
        }
    }
    return text;
}

std::string IntervalFieldText(const std::string& interval, bool allowIntervalDays) {
    // A day-and-time text is 11 characters: "01:02:30:00" shows as "02:30:00" when days are not
    // allowed.
    if (allowIntervalDays || interval.size() <= 8) {
        return interval;
    }
    return interval.substr(3, 8);
}

std::string IntervalFromField(const std::string& text) {
    // Reverse of the field text: "02:30:00" becomes "00:02:30:00", so a hidden day part comes back
    // as 00 until KeepUneditedTimed restores it.
    return text.size() > 8 ? text : "00:" + text;
}

TimedTxFields LoadTimedTxFields(const TTimedTxParams& timed, bool allowIntervalDays) {
    TimedTxFields f;
    f.Channel = timed.Channel;
    f.WindowLength = timed.WindowLength;
    f.FirstTx = timed.FirstTx;
    f.Interval = IntervalFieldText(timed.Interval, allowIntervalDays);
    f.BitRate = Choice(timed.BitRate, 3);
    f.Preamble = Choice(timed.Preamble, 2);
    f.Interleaver = Choice(timed.Interleaver, 3);
    f.DataFormat = Choice(timed.DataFormat, 3);
    f.DataSource = Choice(timed.DataSource, 2);
    f.DataOrder = Choice(timed.DataOrder, 2);
    f.OpFlags = timed.OpFlags;
    return f;
}

void StoreTimedTxFields(const TimedTxFields& f, XmtrConfig& cfg) {
    if (!cfg.TimedEnabled || f.Blank) {
        return;
    }
    TTimedTxParams& t = cfg.TimedTx;
    t.Channel = f.Channel;
    t.WindowLength = f.WindowLength;
    t.Interval = IntervalFromField(f.Interval);
    t.FirstTx = f.FirstTx;
    StoreChoice(f.BitRate, t.BitRate);
    StoreChoice(f.Interleaver, t.Interleaver);
    StoreChoice(f.DataFormat, t.DataFormat);
    StoreChoice(f.Preamble, t.Preamble);
    StoreChoice(f.DataSource, t.DataSource);
    StoreChoice(f.DataOrder, t.DataOrder);
    t.OpFlags = f.OpFlags;
}

TimedTxFields BlankTimedTxFields() {
    TimedTxFields f;
    f.Blank = true;
    return f;
}

RandomTxFields LoadRandomTxFields(const TRandomTxParams& random, bool argosMode) {
    RandomTxFields f;
    // In the ARGOS modes the interval and repeat count come from the ARGOS fields and the percent
    // shows 10. Channel, bit rate and interleaver keep their defaults.
    if (argosMode) {
        f.ArgosChannel = random.ArgosChannel;
        f.Interval = random.ArgosInterval;
        f.Percent = 10;
        f.RepeatCount = random.ArgosRepeatCount;
    } else {
        f.Channel = random.Channel;
        f.Interval = random.Interval;
        f.Percent = random.Percent;
        f.RepeatCount = random.RepeatCount;
        f.BitRate = Choice(random.BitRate, 3);
        f.Interleaver = Choice(random.Interleaver, 3);
    }
    f.DataFormat = Choice(random.DataFormat, 3);
    f.DataSource = Choice(random.DataSource, 2);
    f.DataOrder = Choice(random.DataOrder, 2);
    // Flags 0, 5, 6 and 7 cannot be ticked by the user, but a unit that
    // holds them keeps them.
    f.OpFlags = random.OpFlags;
    return f;
}

void StoreRandomTxFields(const RandomTxFields& f, XmtrConfig& cfg, bool argosMode) {
    if (!cfg.RandomEnabled || f.Blank) {
        return;
    }
    TRandomTxParams& r = cfg.RandomTx;
    if (argosMode) {
        r.ArgosChannel = f.ArgosChannel;
        r.ArgosInterval = f.Interval;
        r.ArgosRepeatCount = f.RepeatCount;
        // In the ARGOS modes only formats 1 and 2 are stored; format 0 or no selection keeps the
        // record's format.
        if (f.DataFormat == 1 || f.DataFormat == 2) {
            r.DataFormat = static_cast<std::uint8_t>(f.DataFormat);
        }
    } else {
        r.Channel = f.Channel;
        r.Interval = f.Interval;
        r.Percent = f.Percent;
        StoreChoice(f.BitRate, r.BitRate);
        StoreChoice(f.Interleaver, r.Interleaver);
        r.RepeatCount = f.RepeatCount;
        StoreChoice(f.DataFormat, r.DataFormat);
    }
    StoreChoice(f.DataSource, r.DataSource);
    StoreChoice(f.DataOrder, r.DataOrder);
    r.OpFlags = f.OpFlags;
}

RandomTxFields BlankRandomTxFields(const RandomTxFields& current) {
    RandomTxFields f;
    f.Blank = true;
    // Flags 3 and 4 and the unselectable flags keep the current ticks; every other field goes back
    // to its default.
    f.OpFlags = current.OpFlags;
    f.OpFlags[1] = false;
    f.OpFlags[2] = false;
    return f;
}

bool RandomOpFlagSelectable(int flag) {
    return flag >= 1 && flag <= 4;
}

int TimedChannelMaximum(int bitRate) {
    // Timed: 133 at 1200 bps, and 266 otherwise, including no selection.
    return bitRate == kRate1200 ? kMaxChannel1200 : kMaxChannel;
}

int RandomChannelMaximum(int bitRate) {
    // Random: 200 at 100 bps, 133 at 1200 bps, and 266 otherwise.
    switch (bitRate) {
    case kRate100:
        return kMaxChannel100Random;
    case kRate1200:
        return kMaxChannel1200;
    default:
        return kMaxChannel;
    }
}

IntervalLimits RandomIntervalLimits(bool argosMode) {
    return argosMode ? kArgosRandomIntervalLimits : kGoesRandomIntervalLimits;
}

int RandomChannelMinimum(bool randomEnabled) {
    return randomEnabled ? 1 : 0;
}

BitRateReaction TimedBitRateReaction(int bitRate, int channel) {
    BitRateReaction r;
    r.Channel = channel;
    r.MaxChannel = TimedChannelMaximum(bitRate);
    // At 100 bps the preamble is offered only when HasShortPreamble accepts the channel, and is
    // otherwise forced to long. At 1200 bps a channel of 150 is lowered to 133 with a message. No
    // selection leaves every choice disabled.
    switch (bitRate) {
    case kRate100:
        r.PreambleEnabled = HasShortPreamble(channel);
        r.PreambleLong = !r.PreambleEnabled;
        break;
    case kRate300:
        r.InterleaverEnabled = true;
        break;
    case kRate1200:
        if (channel > kMaxChannel1200) {
            r.Message = texts::kChannelOutOfRange1200;
            r.Channel = kMaxChannel1200;
        }
        r.InterleaverEnabled = true;
        break;
    default:
        break;
    }
    return r;
}

BitRateReaction RandomBitRateReaction(int bitRate, int channel) {
    BitRateReaction r;
    r.Channel = channel;
    r.MaxChannel = RandomChannelMaximum(bitRate);
    r.InterleaverEnabled = RandomInterleaverEnabled(bitRate);
    // Only a known bit rate lowers the channel: at 100 bps channel 220 becomes 200 with the 100
    // bps message.
    if (bitRate >= kRate100 && bitRate <= kRate1200 && channel > r.MaxChannel) {
        r.Message =
            bitRate == kRate100 ? texts::kChannelOutOfRange100 : texts::kChannelOutOfRange1200;
        r.Channel = r.MaxChannel;
    }
    return r;
}

bool RandomInterleaverEnabled(int bitRate) {
    return bitRate == kRate300 || bitRate == kRate1200;
}

bool TimedPreambleEnabled(int bitRate, int channel) {
    // Same rule as the 100 bps case of TimedBitRateReaction, for when the channel changes instead
    // of the rate.
    return bitRate == kRate100 && HasShortPreamble(channel);
}

DataSourceReaction TimedDataSourceReaction(int dataSource) {
    DataSourceReaction r;
    // Only source 1 counts as sensor data; any other value, kNoChoice included, disables data
    // order and allows flags 6 and 7.
    const bool sensor = dataSource == 1;
    r.DataOrderEnabled = sensor;
    r.FlagsSixSevenEnabled = !sensor;
    r.ShowDataPage = sensor;
    return r;
}

DataSourceReaction RandomDataSourceReaction(int dataSource) {
    DataSourceReaction r;
    const bool sensor = dataSource == 1;
    r.DataOrderEnabled = sensor;
    r.ShowDataPage = sensor;
    // The trigger page is shown with sensor data and hidden otherwise, so exactly one of the two
    // flags is set.
    r.ShowTriggerPage = sensor;
    r.HideTriggerPage = !sensor;
    return r;
}

RandomFormatButtons RefreshRandomDataFormat(int modelFormat, int dataSource, bool argosMode,
                                            bool apply) {
    RandomFormatButtons b;
    // Outside the ARGOS modes, or when only showing the model, the buttons stay enabled and a
    // format beyond the three shows none.
    if (!argosMode || !apply) {
        b.Checked = Choice(modelFormat, 3);
        return b;
    }
    b.AsciiEnabled = false;
    if (dataSource == 1) {
        b.PseudoEnabled = false;
        b.BinaryEnabled = false;
        b.Checked = 2;
    } else {
        // Without sensor data, format 2 stays checked and any other, 0 included, becomes 1.
        b.Checked = modelFormat == 2 ? 2 : 1;
    }
    return b;
}

TxSetupView TabTxSetupView(const TxSetupInputs& in) {
    TxSetupView v;
    // Monitor mode or a locked template greys both captions even when that transmission kind is
    // enabled.
    const bool locked = in.MonitorMode || in.TemplateLocked;
    v.TimedCaptionGreyed = !in.TimedEnabled || locked;
    v.RandomCaptionGreyed = !in.RandomEnabled || locked;
    v.AdaptRandom = !v.RandomCaptionGreyed;
    const IntervalLimits interval = RandomIntervalLimits(in.ArgosMode);
    v.IntervalMin = interval.Min;
    v.IntervalMax = interval.Max;
    // The ARGOS modes fix the percent at 10, take away the random bit rate with its selection and
    // widen the interval to 35..300 minutes.
    if (in.ArgosMode) {
        v.PercentEnabled = false;
        v.FixedPercent = 10;
        v.BitRateEnabled = false;
        v.ClearRateChoices = true;
        v.DataFormatEnabled = true;
    }
    return v;
}

namespace {

// The field was left as shown: the record keeps the value it was loaded with.
template <typename S, typename T>
void Keep(const S& now, const S& shown, const T& loaded, T& field) {
    // The comparison is between field values, but the restored value is the record's raw one: a
    // record choice of 5, shown as kNoChoice and left so, stays 5.
    if (now == shown) {
        field = loaded;
    }
}

template <typename F, typename R>
void KeepFlags(const F& now, const F& shown, const R& loaded, R& field) {
    // Each operation flag is compared on its own, so ticking one flag still restores the loaded
    // state of the others.
    for (int i = 0; i < kOpFlagCount; ++i) {
        Keep(now[i], shown[i], loaded[i], field[i]);
    }
}

} // namespace

void KeepUneditedTimed(const TimedTxFields& now, const TimedTxFields& shown,
                       const TTimedTxParams& loaded, XmtrConfig& cfg) {
    // A blank copy on either side leaves nothing to compare, so the stored values stand.
    if (!cfg.TimedEnabled || now.Blank || shown.Blank) {
        return;
    }
    TTimedTxParams& t = cfg.TimedTx;
    Keep(now.Channel, shown.Channel, loaded.Channel, t.Channel);
    Keep(now.WindowLength, shown.WindowLength, loaded.WindowLength, t.WindowLength);
    // An interval shown as "02:30:00" and left alone restores "01:02:30:00" from the loaded
    // record.
    Keep(now.Interval, shown.Interval, loaded.Interval, t.Interval);
    Keep(now.FirstTx, shown.FirstTx, loaded.FirstTx, t.FirstTx);
    Keep(now.BitRate, shown.BitRate, loaded.BitRate, t.BitRate);
    Keep(now.Preamble, shown.Preamble, loaded.Preamble, t.Preamble);
    Keep(now.Interleaver, shown.Interleaver, loaded.Interleaver, t.Interleaver);
    Keep(now.DataFormat, shown.DataFormat, loaded.DataFormat, t.DataFormat);
    Keep(now.DataSource, shown.DataSource, loaded.DataSource, t.DataSource);
    Keep(now.DataOrder, shown.DataOrder, loaded.DataOrder, t.DataOrder);
    KeepFlags(now.OpFlags, shown.OpFlags, loaded.OpFlags, t.OpFlags);
}

void KeepUneditedRandom(const RandomTxFields& now, const RandomTxFields& shown,
                        const TRandomTxParams& loaded, XmtrConfig& cfg, bool argosMode) {
    if (!cfg.RandomEnabled || now.Blank || shown.Blank) {
        return;
    }
    TRandomTxParams& r = cfg.RandomTx;
    if (argosMode) {
        Keep(now.ArgosChannel, shown.ArgosChannel, loaded.ArgosChannel, r.ArgosChannel);
        // The ARGOS interval shares the Interval field, so it is compared there and restored into
        // ArgosInterval.
        Keep(now.Interval, shown.Interval, loaded.ArgosInterval, r.ArgosInterval);
        Keep(now.RepeatCount, shown.RepeatCount, loaded.ArgosRepeatCount, r.ArgosRepeatCount);
    } else {
        Keep(now.Channel, shown.Channel, loaded.Channel, r.Channel);
        Keep(now.Interval, shown.Interval, loaded.Interval, r.Interval);
        Keep(now.Percent, shown.Percent, loaded.Percent, r.Percent);
        Keep(now.RepeatCount, shown.RepeatCount, loaded.RepeatCount, r.RepeatCount);
        Keep(now.BitRate, shown.BitRate, loaded.BitRate, r.BitRate);
        Keep(now.Interleaver, shown.Interleaver, loaded.Interleaver, r.Interleaver);
    }
    Keep(now.DataFormat, shown.DataFormat, loaded.DataFormat, r.DataFormat);
    Keep(now.DataSource, shown.DataSource, loaded.DataSource, r.DataSource);
    Keep(now.DataOrder, shown.DataOrder, loaded.DataOrder, r.DataOrder);
    KeepFlags(now.OpFlags, shown.OpFlags, loaded.OpFlags, r.OpFlags);
}

} // namespace tavin
