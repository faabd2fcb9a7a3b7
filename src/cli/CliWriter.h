#pragma once
// Everything tavin-cli prints goes through one writer: results on standard
// output, messages and progress on standard error. Results are not flushed
// line by line, so that results and messages reach a shared pipe in the
// order they always have; messages leave at once.

#include <QJsonObject>

#include <ostream>
#include <string>
#include <string_view>

namespace tavin {

class CliWriter {
public:
    CliWriter(std::ostream& out, std::ostream& err) : out_(&out), err_(&err) {}

    // --- Results, on standard output ---
    void Out(std::string_view text) const;
    void OutLine(std::string_view text) const;
    // One JSON object on one line.
    void Json(const QJsonObject& doc) const;
    // One JSON object over indented lines.
    void JsonIndented(const QJsonObject& doc) const;
    void FlushOut() const;

    // --- Messages and progress, on standard error ---
    void Err(std::string_view text) const;
    // "tavin-cli: TEXT".
    void Note(std::string_view text) const;
    // A note of a text made for a message box, whose line breaks are "\r".
    void BoxNote(std::string_view text) const;
    // A note of what is wrong with the input; returns kExitBadInput.
    int BadInput(std::string_view text) const;
    int BoxBadInput(std::string_view text) const;

    // Progress is drawn in place on a terminal and written as lines elsewhere.
    bool ErrIsTerminal() const { return errTty_; }
    void SetErrIsTerminal(bool tty) { errTty_ = tty; }

private:
    std::ostream* out_;
    std::ostream* err_;
    bool errTty_ = false;
};

// A message box's text for a terminal: its "\r" line breaks become "\n".
std::string BoxText(std::string_view text);

// printf's formatting into a string.
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace tavin
