/*
 * Sends results to the output stream and messages to the error stream. Results stay buffered until
 * FlushOut, while Err flushes each message at once. Note adds "tavin-cli: " and a newline, and
 * BoxNote first turns "\r" breaks into "\n".
 */
#include "CliWriter.h"

#include "CliExit.h"

#include <QJsonDocument>

#include <cstdarg>
#include <cstdio>

namespace tavin {

void CliWriter::Out(std::string_view text) const {
    *out_ << text;
}

void CliWriter::OutLine(std::string_view text) const {
    *out_ << text << '\n';
}

void CliWriter::Json(const QJsonObject& doc) const {
    OutLine(QJsonDocument(doc).toJson(QJsonDocument::Compact).toStdString());
}

void CliWriter::JsonIndented(const QJsonObject& doc) const {
    Out(QJsonDocument(doc).toJson(QJsonDocument::Indented).toStdString());
}

void CliWriter::FlushOut() const {
    out_->flush();
}

void CliWriter::Err(std::string_view text) const {
    *err_ << text;
    err_->flush();
}

void CliWriter::Note(std::string_view text) const {
    Err("tavin-cli: " + std::string(text) + "\n");
}

void CliWriter::BoxNote(std::string_view text) const {
    Note(BoxText(text));
}

int CliWriter::BadInput(std::string_view text) const {
    Note(text);
    return kExitBadInput;
}

int CliWriter::BoxBadInput(std::string_view text) const {
    BoxNote(text);
    return kExitBadInput;
}

std::string BoxText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return out;
}

std::string Formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The first call only measures, so the list is copied beforehand because a va_list used by
    // vsnprintf cannot be used again. A negative size gives an empty string, and size + 1 lets the
    // terminator fall on the string's own final null.
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) {
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    return out;
}

} // namespace tavin
