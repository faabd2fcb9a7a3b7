/*
 * Collects plot points and event marks from log records, either from decoded LogRecord values or
 * by parsing the text lines of a decoded log. Each point goes through AddPoint to the series of
 * its trimmed label. series_ keeps the series in first-seen order, and index_ maps each label to
 * its position. The record type picks the samples, minimum, maximum or average list. Both paths
 * measure time in seconds from the decoder's base date, so lines and records of one log line up.
 * Clear empties series, index and events together.
 */
#include "datalog/LogPlotData.h"

#include "datalog/LogValueFormat.h"
#include "datalog/SavedHexLog.h"
#include "support/StringRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavin {

namespace {

// Indexed by the event number minus one in AddRecord.
constexpr const char* kEventNames[] = {"STX", "ETX", "SYNC", "TCXO", "OCXO"};

// Reads count decimal digits at `at` into value. Returns false when they run past the end or one
// is not a digit, and then value may be partly set.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& value) {
    if (at + count > s.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// "mm/dd/yyyy HH:MM:SS" starting at `at`.
bool ReadDateTime(std::string_view s, std::size_t at, LogDateTime& t) {
    // The day is only checked against 1..31, not against the month's length; the year may be any
    // four digits.
    return Digits(s, at, 2, t.month) && s[at + 2] == '/' && Digits(s, at + 3, 2, t.day) &&
           s[at + 5] == '/' && Digits(s, at + 6, 4, t.year) && s[at + 10] == ' ' &&
           Digits(s, at + 11, 2, t.hour) && s[at + 13] == ':' && Digits(s, at + 14, 2, t.minute) &&
           s[at + 16] == ':' && Digits(s, at + 17, 2, t.second) && t.month >= 1 && t.month <= 12 &&
           t.day >= 1 && t.day <= 31 && t.hour < 24 && t.minute < 60 && t.second < 60;
}

constexpr std::size_t kDateTimeChars = 19;

} // namespace

void LogPlotData::Clear() {
    series_.clear();
    index_.clear();
    events_.clear();
}

LogPlotSeries& LogPlotData::SeriesFor(std::string_view label) {
    // Labels are trimmed, so "LVL " from a record and "LVL" from a line land in one series.
    const std::string key(TrimLogLine(label));
    auto it = index_.find(key);
    if (it == index_.end()) {
        it = index_.emplace(key, series_.size()).first;
        series_.push_back(LogPlotSeries{key, {}, {}, {}, {}});
    }
    return series_[it->second];
}

const LogPlotSeries* LogPlotData::Find(std::string_view label) const {
    const auto it = index_.find(std::string(TrimLogLine(label)));
    return it == index_.end() ? nullptr : &series_[it->second];
}

std::size_t LogPlotData::PointCount() const {
    std::size_t n = 0;
    for (const LogPlotSeries& s : series_) {
        n += s.PointCount();
    }
    return n;
}

bool LogPlotData::TimeSpan(double& first, double& last) const {
    bool any = false;
    auto take = [&](double t) {
        // first and last are only written once a time is seen; the first time sets both.
        first = any ? std::min(first, t) : t;
        last = any ? std::max(last, t) : t;
        any = true;
    };
    for (const LogPlotSeries& s : series_) {
        for (const auto* points : {&s.samples, &s.minimum, &s.maximum, &s.average}) {
            for (const LogPlotPoint& p : *points) {
                take(p.time);
            }
        }
    }
    for (const LogPlotEvent& e : events_) {
        take(e.time);
    }
    return any;
}

void LogPlotData::AddPoint(std::string_view label, std::uint8_t type, double time, double value) {
    LogPlotSeries& s = SeriesFor(label);
    const LogPlotPoint p{time, value};
    switch (type) {
    case kLogMinimum:
        s.minimum.push_back(p);
        break;
    case kLogMaximum:
        s.maximum.push_back(p);
        break;
    case kLogAverage:
        s.average.push_back(p);
        break;
    // Plain samples, and any type not listed above, go to samples.
    default:
        s.samples.push_back(p);
        break;
    }
}

void LogPlotData::AddRecord(const LogRecord& record, const TLOG_REC& decoder) {
    const double time = record.time;
    if (record.type == kLogEvent) {
        // Events outside STX..OCXO are dropped without a mark.
        if (record.number >= kEventStx && record.number <= kEventOcxo) {
            events_.push_back({time, kEventNames[record.number - 1]});
        }
        return;
    }
    int labelIndex = -1;
    bool internal = false;
    // Samples carry the sensor number 0..63 directly, and internal ones are offset by
    // kInternalLabelBase. Summaries carry 64..127 for the non-internal labels and 128..191 for
    // internal ones, so number 130 is internal sensor 2. Any other number gives no point.
    if (record.type == kLogSdi12Sample || record.type == kLogInternalSample) {
        internal = record.type == kLogInternalSample;
        if (record.number < 64) {
            labelIndex = record.number + (internal ? TLOG_REC::kInternalLabelBase : 0);
        }
    } else if (record.type >= kLogMinimum && record.type <= kLogAverage) {
        if (record.number >= 64 && record.number < 128) {
            labelIndex = record.number - 64;
        } else if (record.number >= 128 && record.number < 192) {
            internal = true;
            labelIndex = record.number - 128 + TLOG_REC::kInternalLabelBase;
        }
    }
    if (labelIndex < 0) {
        return;
    }
    // An empty value, meaning there is no number to plot, adds nothing.
    const auto value = LogNumericValue(record, internal, decoder.BucketMultiplier());
    if (value) {
        AddPoint(decoder.SensorLabel(labelIndex), record.type, time, *value);
    }
}

bool LogPlotData::AddRecordLine(std::string_view line, const TLOG_REC& decoder) {
    // The date is the one fixed landmark: the counter in front is optional
    // and a label may hold digits or blanks, so the label is read backwards
    // from the date.
    LogDateTime when;
    // Starting at 5 leaves room for the four-character label and a blank before the date. In
    // "00002 LVL  01/01/2000 01:00:05 123.4 MIN" the date is found at 11, the label is "LVL " at 6
    // and "00002" is the counter. Without the counter, the date sits at 5 and the label at 0.
    std::size_t at = 5;
    for (; at + kDateTimeChars <= line.size(); ++at) {
        if (line[at - 1] == ' ' && ReadDateTime(line, at, when)) {
            break;
        }
    }
    if (at + kDateTimeChars > line.size()) {
        return false;
    }
    const std::string_view label = line.substr(at - 5, 4);
    const std::string_view before = TrimLogLine(line.substr(0, at - 5));
    // Anything before the label other than an integer counter means this is not a record line.
    if (!before.empty() && !IsIntegerText(before, false)) {
        return false;
    }
    // Uses the same base date as the decoder's record times, so text and records plot on one axis.
    const double time = static_cast<double>(decoder.RecordSeconds(when));
    const std::string_view name = TrimLogLine(label);
    // An event line is recognized by its label alone; any text after its date is not read.
    for (const char* event : kEventNames) {
        if (name == event) {
            events_.push_back({time, event});
            return true;
        }
    }
    std::string rest(TrimLogLine(line.substr(at + kDateTimeChars)));
    // A line without a MIN, MAX or AVG suffix counts as a plain sample.
    std::uint8_t type = kLogSdi12Sample;
    static const std::pair<const char*, std::uint8_t> kSuffixes[] = {
        {" MIN", kLogMinimum}, {" MAX", kLogMaximum}, {" AVG", kLogAverage}};
    for (const auto& [suffix, kind] : kSuffixes) {
        const std::string_view sfx(suffix);
        if (rest.size() >= sfx.size() &&
            rest.compare(rest.size() - sfx.size(), sfx.size(), sfx) == 0) {
            type = kind;
            rest.resize(rest.size() - sfx.size());
            break;
        }
    }
    char* end = nullptr;
    // The rest must be one finite number with nothing after it. Otherwise the line still counts as
    // a record line but adds no point.
    const double value = std::strtod(rest.c_str(), &end);
    if (rest.empty() || end == rest.c_str() || !std::isfinite(value) ||
        !TrimLogLine(std::string_view(end)).empty()) {
        return true; // a record line without a number ("N/M")
    }
    AddPoint(label, type, time, value);
    return true;
}

void LogPlotData::AddFileLines(const std::vector<std::string>& lines, TLOG_REC& decoder) {
    // A hex log runs through the decoder, which is left in the state the log leaves it in. For a
    // decoded log, lines that are not record lines are ignored.
    if (IsHexLogFile(lines)) {
        DecodeSavedHexLog(lines, decoder,
                          [&](const LogRecord& record) { AddRecord(record, decoder); });
        return;
    }
    for (const std::string& line : lines) {
        AddRecordLine(line, decoder);
    }
}

} // namespace tavin
