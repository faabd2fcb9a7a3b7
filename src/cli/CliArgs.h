#pragma once
// A command line as the parser understood it: the command, its positional
// arguments and the options given, by their long names.

#include "CliCommand.h"
#include "CliWriter.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavin {

class CliArgs {
public:
    CliArgs(std::ostream& out, std::ostream& err) : writer_(out, err) {}

    const CliCommand* Command() const { return command_; }
    // The arguments after the command's words.
    const std::vector<std::string>& Positional() const { return positional_; }
    bool Has(const std::string& longName) const { return values_.count(longName) != 0; }
    // The last value given for an option that takes one.
    std::optional<std::string> Value(const std::string& longName) const;
    // The port given with --port; empty when none.
    std::string Port() const { return Value("port").value_or(std::string()); }
    // The preferences file: --ini, else the default (beside the program).
    std::string Ini() const;
    bool IniGiven() const { return Has("ini"); }
    // Progress on standard error: on a terminal, or when asked for.
    bool Progress() const;

    // Everything the command prints.
    const CliWriter& Writer() const { return writer_; }

    // Filled by the parser.
    void SetCommand(const CliCommand* command) { command_ = command; }
    void SetPositional(std::vector<std::string> words) { positional_ = std::move(words); }
    void Add(const std::string& longName, std::vector<std::string> values) {
        values_[longName] = std::move(values);
    }
    void SetDefaultIni(std::string path) { defaultIni_ = std::move(path); }
    void SetStderrIsTerminal(bool tty) { writer_.SetErrIsTerminal(tty); }

private:
    CliWriter writer_;
    const CliCommand* command_ = nullptr;
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>> values_;
    std::string defaultIni_;
};

// What a command's option parser makes of the arguments: the options, or
// what is wrong with them. The parsers are plain functions of the parsed
// command line, run before anything is opened or read, and tested as tables.
struct OptionError {
    std::string text;
};

template <class Options> struct Parsed {
    Parsed(Options o) : options(std::move(o)) {}
    Parsed(OptionError e) : error(std::move(e.text)) {}

    Options options;
    std::string error; // empty when the options are good

    bool Ok() const { return error.empty(); }
};

} // namespace tavin
