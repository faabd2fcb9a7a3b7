/*
 * Reads and writes the value forms found in transmitter replies: integers, plain reals,
 * colon-separated times and intervals, choice words, and operation flags as two hex digits. Reply
 * values are split from a line at "=" and ",", and UncutWord drops a word the splitter's fixed
 * window may have cut short.
 */
#include "protocol/ValueForms.h"

#include "support/StringRoutines.h"

namespace tavin {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    c = UpperChar(c);
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Each colon-separated group must be one or two digits: "1:02:03" is three groups, while "1::3"
// and "123:00:00" fail.
bool DigitGroups(std::string_view text, int minGroups, int maxGroups) {
    int groups = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(':', start);
        const auto part =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (part.empty() || part.size() > 2) {
            return false;
        }
        for (char c : part) {
            if (!IsDigit(c)) {
                return false;
            }
        }
        ++groups;
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return groups >= minGroups && groups <= maxGroups;
}

} // namespace

bool ReadUnsigned(std::string_view text, std::int32_t& value) {
    return IsIntegerText(text, false) && TextToInt32(text, value);
}

bool ReadSigned(std::string_view text, std::int32_t& value) {
    return TextToInt32(text, value);
}

bool ReadPlainReal(std::string_view text, double& value) {
    return IsFloatText(text, true) && TextToReal(text, value);
}

bool IsTimeShape(std::string_view text) {
    return DigitGroups(text, 3, 3);
}

bool IsIntervalShape(std::string_view text) {
    return DigitGroups(text, 3, 4);
}

// SameText decides a match. The position of the first matching word wins, and -1 means none
// matched.
int ChoiceIndex(std::string_view text, std::span<const std::string_view> words) {
    int i = 0;
    for (std::string_view w : words) {
        if (SameText(w, text)) {
            return i;
        }
        ++i;
    }
    return -1;
}

bool ReadHexFlags(std::string_view text, OpFlagSet& flags) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (HexDigit(c) < 0) {
            return false;
        }
    }
    // Only the low byte counts, so a long value needs only its last two digits.
    int low = HexDigit(text.back());
    // For "1A3" only "A3" counts: low is 3 + 16*10 = 163, and its bits fill the flags from bit 0
    // up.
    if (text.size() > 1) {
        low += 16 * HexDigit(text[text.size() - 2]);
    }
    for (int i = 0; i < kOpFlagCount; ++i) {
        flags[i] = (low >> i) & 1;
    }
    return true;
}

std::string FormatHexFlags(const OpFlagSet& flags) {
    int value = 0;
    for (int i = 0; i < kOpFlagCount; ++i) {
        if (flags[i]) {
            // Flag i sets bit i, so flags 0 and 1 alone give 3, which is written as "03", high
            // digit first.
            value |= 1 << i;
        }
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[value >> 4], kHex[value & 15]};
}

std::string UncutWord(int n, std::string_view text, std::string_view delimiters) {
    std::string word = SplitWord(n, text, delimiters);
    // A text no longer than the window, or an empty word, cannot have been cut.
    if (text.size() <= kSplitWordWindow || word.empty()) {
        return word;
    }
    // A word that reaches the window's last character changes when the
    // window is one shorter; it was cut unless a delimiter follows it.
    const bool reachesEdge = SplitWord(n, text.substr(0, kSplitWordWindow - 1), delimiters) != word;
    if (reachesEdge && delimiters.find(text[kSplitWordWindow]) == std::string_view::npos) {
        return {};
    }
    return word;
}

std::string ReplyValue(std::string_view line, int k) {
    return UncutWord(k + 1, line, "=,");
}

std::string_view AfterFirst(std::string_view line, char c) {
    const auto at = line.find(c);
    // Empty when c is absent; the part after c can also be empty.
    return at == std::string_view::npos ? std::string_view{} : line.substr(at + 1);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace tavin
