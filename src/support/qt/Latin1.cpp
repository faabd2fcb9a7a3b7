/*
 * Converts between the program's single-byte texts and QString, mapping each byte to the character
 * of the same number and back.
 */
#include "support/qt/Latin1.h"

namespace tavin {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

std::string Latin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace tavin
