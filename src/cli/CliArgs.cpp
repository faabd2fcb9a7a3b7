/*
 * Answers for options from the values the parser stored: the last value given wins, and an option
 * present with no values gives no Value.
 */
#include "CliArgs.h"

namespace tavin {

std::optional<std::string> CliArgs::Value(const std::string& longName) const {
    const auto it = values_.find(longName);
    if (it == values_.end() || it->second.empty()) {
        return std::nullopt;
    }
    return it->second.back();
}

std::string CliArgs::Ini() const {
    return Value("ini").value_or(defaultIni_);
}

bool CliArgs::Progress() const {
    return writer_.ErrIsTerminal() || Has("progress");
}

} // namespace tavin
