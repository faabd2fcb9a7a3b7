/*
 * Decodes the packed binary records of a data log, given as hex text, and formats them as text
 * lines. Decode reads one record at a time and keeps stream state between records: the last record
 * time, to which compressed times are added, and a format memory that records without a format
 * byte read from. ResetStream belongs before a new stream; otherwise the first compressed time or
 * omitted format would come from the previous stream. RecordLine turns a decoded LogRecord into a
 * label, a date stamp and a value, using the sensor labels, bucket multiplier and base date held
 * here.
 */
#include "datalog/TLOG_REC.h"

#include "datalog/LogValueFormat.h"
#include "support/CivilDate.h"

#include <cstdio>

namespace tavin {

namespace {

// -1 marks a character that is not hex.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Four characters for numbers under 100: index 3 gives "SDI3", 12 gives "SD12", and
// kInternalLabelBase + 5 gives "INT5".
std::string DefaultLabel(int index) {
    const bool internal = index >= TLOG_REC::kInternalLabelBase;
    const int n = internal ? index - TLOG_REC::kInternalLabelBase : index;
    std::string text = internal ? (n < 10 ? "INT" : "IN") : (n < 10 ? "SDI" : "SD");
    return text + std::to_string(n);
}

// The slot of the format memory a record uses.
int FormatSlot(int code, int sensor) {
    if (code <= 10) {
        return code;
    }
    if (code <= 13) {
        if (sensor >= 64 && sensor < 128) {
            return 136 + sensor - 64;
        }
        if (sensor >= 128 && sensor < 192) {
            return 136 + sensor - 128;
        }
        return 0;
    }
    if (code == 14 || (code >= 16 && code <= 47)) {
        return 8 + sensor;
    }
    return 72 + sensor;
}

} // namespace

int ReadHexBytes(std::string_view text, std::uint8_t* bytes, int count) {
    int n = 0;
    // Stops at count bytes, at the first pair that is not hex, or when fewer than two characters
    // remain; returns the number of bytes read.
    while (n < count && static_cast<std::size_t>(2 * n + 1) < text.size()) {
        const int hi = HexDigit(text[2 * n]);
        const int lo = HexDigit(text[2 * n + 1]);
        if (hi < 0 || lo < 0) {
            break;
        }
        bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return n;
}

void DecodeExpandedLine(std::string_view line, LogRecord& record) {
    std::uint8_t b[TLOG_REC::kMaxRecordBytes];
    // Bytes that are not in the line stay 255.
    for (auto& byte : b) {
        byte = 255;
    }
    ReadHexBytes(line, b, TLOG_REC::kMaxRecordBytes);
    // Fixed layout with nothing compressed: type, number, four-byte big-endian time, format code,
    // four value bytes.
    record.type = b[0];
    record.number = b[1];
    record.time = (std::uint32_t{b[2]} << 24) | (std::uint32_t{b[3]} << 16) |
                  (std::uint32_t{b[4]} << 8) | b[5];
    record.formatCode = b[6];
    for (int i = 0; i < 4; ++i) {
        record.value[i] = b[7 + i];
    }
}

TLOG_REC::TLOG_REC() {
    for (int i = 0; i < kLabelCount; ++i) {
        labels[i] = DefaultLabel(i);
    }
    lastRecordTime = baseDate;
}

void TLOG_REC::SetSensorLabel(int index, std::string_view label) {
    if (index < 0 || index >= kLabelCount) {
        return;
    }
    // Cut or padded with blanks to exactly four characters, so "LV" becomes "LV  ". RecordLine
    // puts the date straight after this fixed-width label.
    std::string text(label.substr(0, 4));
    text.resize(4, ' ');
    labels[index] = text;
}

const std::string& TLOG_REC::SensorLabel(int index) const {
    // Out-of-range indices get the same "ERR " marker that RecordLine returns.
    static const std::string kNone = "ERR ";
    return index >= 0 && index < kLabelCount ? labels[index] : kNone;
}

void TLOG_REC::SetBucketMultiplier(int index) {
    // An out-of-range index leaves the multiplier unchanged.
    if (index >= 0 && index < kBucketMultiplierCount) {
        bucketMultiplierIndex = static_cast<std::uint8_t>(index);
    }
}

void TLOG_REC::ResetStream() {
    current = LogRecord{};
    formatMemory.fill(0);
    runningTime = 0;
    recordLength = 0;
    lastRecordTime = baseDate;
}

std::uint8_t TLOG_REC::DecodeHexRecord(std::string_view hex) {
    return Decode(hex, true).type;
}

LogDecodeResult TLOG_REC::TryDecodeHexRecord(std::string_view hex) {
    return Decode(hex, false);
}

LogDecodeResult TLOG_REC::Decode(std::string_view hex, bool commitIncomplete) {
    std::uint8_t b[kMaxRecordBytes];
    // Bytes beyond the text read as 255; whether a byte was really there is judged by comparing
    // against available.
    for (auto& byte : b) {
        byte = 255;
    }
    const int available = ReadHexBytes(hex, b, kMaxRecordBytes);
    LogDecodeResult result;
    // needed is how many bytes the verdict rests on. With header 14 and only one byte read, the
    // sensor byte reads as 255 and would reject the record, but since 2 > 1 the result is left
    // incomplete instead.
    auto noRecord = [&](int needed) {
        // A record that is invalid only because its bytes are still missing
        // is not yet judged.
        result.complete = needed <= available;
        if (commitIncomplete || result.complete) {
            current.type = kLogNoRecord;
            recordLength = 1;
        }
        return result;
    };
    const std::uint8_t header = b[0];
    // 255 is fill between records: one byte, no record.
    if (header == 255) {
        return noRecord(1);
    }
    // Header layout: bit 7 means a compressed time, bit 6 means the format comes from memory, and
    // bits 0..5 hold the record code.
    const bool compressed = (header & 0x80) != 0;
    const bool formatOmitted = (header & 0x40) != 0;
    const int code = header & 0x3F;
    int pos = 1;
    std::uint8_t type = kLogNoRecord;
    int number = 0;
    // Codes 0..10 are events, of which only kEventStx..kEventOcxo are accepted. Codes 11..13 are
    // minimum, maximum and average with a sensor byte. Codes 14 and 15 are SDI-12 and internal
    // samples with a sensor byte under 64. Codes 16..47 are SDI-12 samples of sensor code-16, and
    // 48..63 internal samples of sensor code-48.
    if (code <= 10) {
        if (code < kEventStx || code > kEventOcxo) {
            return noRecord(1);
        }
        type = kLogEvent;
        number = code;
    } else if (code <= 15) {
        number = b[pos++];
        if (code <= 13) {
            type = static_cast<std::uint8_t>(kLogMinimum + code - 11);
        } else {
            if (number >= 64) {
                return noRecord(2);
            }
            type = code == 14 ? kLogSdi12Sample : kLogInternalSample;
        }
    } else if (code <= 47) {
        type = kLogSdi12Sample;
        number = code - 16;
    } else {
        type = kLogInternalSample;
        number = code - 48;
    }
    const int slot = FormatSlot(code, number);

    std::uint32_t time;
    if (!compressed) {
        time = (std::uint32_t{b[pos]} << 24) | (std::uint32_t{b[pos + 1]} << 16) |
               (std::uint32_t{b[pos + 2]} << 8) | b[pos + 3];
        pos += 4;
    } else if (b[pos] & 0x80) {
        time = runningTime + (b[pos] & 0x7Fu);
        pos += 1;
    } else {
        time = runningTime + ((std::uint32_t{b[pos]} << 8) | b[pos + 1]);
        pos += 2;
    }
    std::uint8_t format;
    if (formatOmitted) {
        format = formatMemory[slot];
    } else {
        format = b[pos++];
    }
    LogRecord record;
    record.type = type;
    record.number = static_cast<std::uint8_t>(number);
    record.time = time;
    record.formatCode = format;
    for (int i = 0; i < 4; ++i) {
        record.value[i] = b[pos + i];
    }
    int valueSize;
    if (type == kLogEvent) {
        valueSize = (number == kEventStx || number == kEventSync) ? 0 : 4;
    } else {
        // Sample values are two bytes for formats 6, 7, 15 or any format with bit 3 set, otherwise
        // four. STX and SYNC events carry no value. Continuing the example, a format byte of 0x06
        // gives a length of 3 + 2 = 5 bytes.
        valueSize = (format == 6 || format == 7 || format == 15 || (format & 0x08)) ? 2 : 4;
    }
    result.type = type;
    result.length = pos + valueSize;
    result.complete = result.length <= available;
    // A trial decode of a cut-off record changes no state, so it can be retried once more text has
    // arrived.
    if (!result.complete && !commitIncomplete) {
        return result;
    }
    // Only a committed record moves the running time and the format memory forward.
    runningTime = time;
    if (!formatOmitted) {
        formatMemory[slot] = format;
    }
    current = record;
    recordLength = static_cast<std::uint8_t>(result.length);
    return result;
}

LogDateTime TLOG_REC::RecordDateTime(std::uint32_t seconds) const {
    const long long base = DaysFromCivil(baseDate.year, baseDate.month, baseDate.day) * 86400LL +
                           baseDate.hour * 3600LL + baseDate.minute * 60LL + baseDate.second;
    const long long t = base + seconds;
    long long days = t / 86400;
    long long rest = t % 86400;
    // Floors the division, so a negative total still gives a time of day from 0 to 86399 seconds.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LogDateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>(rest / 60 % 60);
    dt.second = static_cast<int>(rest % 60);
    return dt;
}

long long TLOG_REC::RecordSeconds(const LogDateTime& when) const {
    const auto at = [](const LogDateTime& t) {
        return DaysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL +
               t.second;
    };
    // The inverse of RecordDateTime; negative for a date before baseDate.
    return at(when) - at(baseDate);
}

std::string TLOG_REC::RecordLine(const LogRecord& record) {
    std::string line;
    // Label: the sensor's, the event's, or a marker that ends the line.
    bool internal = false;
    // An unknown event or a bad sensor number returns a marker alone, with no date, and leaves
    // lastRecordTime as it was.
    if (record.type == kLogEvent) {
        static const char* const kEventLabels[] = {"STX ", "ETX ", "SYNC", "TCXO", "OCXO"};
        if (record.number < kEventStx || record.number > kEventOcxo) {
            return "UNKNOWN_EVENT";
        }
        line = kEventLabels[record.number - 1];
    } else if (record.type == kLogSdi12Sample || record.type == kLogInternalSample) {
        if (record.number >= 64) {
            return "ERR ";
        }
        internal = record.type == kLogInternalSample;
        line = labels[record.number + (internal ? kInternalLabelBase : 0)];
    } else if (record.type >= kLogMinimum && record.type <= kLogAverage) {
        if (record.number >= 64 && record.number < 128) {
            line = labels[record.number - 64];
        } else if (record.number >= 128 && record.number < 192) {
            internal = true;
            line = labels[record.number - 128 + kInternalLabelBase];
        } else {
            return "ERR ";
        }
    } else {
        return "ERR ";
    }

    const LogDateTime dt = RecordDateTime(record.time);
    lastRecordTime = dt;
    char stamp[40];
    // Gives, for example, "LVL " followed by " 01/01/2000 01:00:05", the layout that
    // LogPlotData::AddRecordLine parses back.
    std::snprintf(stamp, sizeof stamp, " %02d/%02d/%04d %02d:%02d:%02d", dt.month, dt.day, dt.year,
                  dt.hour, dt.minute, dt.second);
    line += stamp;

    // SYNC lines end at the date, since they carry no value.
    if (record.type == kLogEvent && record.number == kEventSync) {
        return line;
    }
    line += FormatLogValue(record, internal, bucketMultiplierIndex);
    if (record.type == kLogMinimum) {
        line += " MIN";
    } else if (record.type == kLogMaximum) {
        line += " MAX";
    } else if (record.type == kLogAverage) {
        line += " AVG";
    }
    if (record.type == kLogEvent && record.number == kEventEtx) {
        line += FormatTransmissionDetail(record);
    }
    return line;
}

void TLOG_REC::FormatRecord(const LogRecord& record, std::string& text) {
    const std::string line = RecordLine(record);
    // With the counter at zero, the line is appended to whatever text already holds. Otherwise
    // text is replaced by the counter followed by the line.
    if (recordCounter == 0) {
        text += line;
        return;
    }
    char counter[24];
    // Zero-padded to at least five digits: counter 2 gives "00002 ".
    std::snprintf(counter, sizeof counter, "%5.5u ", static_cast<unsigned>(recordCounter));
    text = counter;
    text += line;
}

} // namespace tavin
