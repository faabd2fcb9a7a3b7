#pragma once
// The program's texts are single bytes: the transmitter's lines, the
// configuration, template and log files, the preferences. Latin-1 maps every
// byte to the character of the same number and back, so a text crosses into
// a widget and back unchanged whatever its bytes; UTF-8 would turn a lone
// byte of 0x80 or more into U+FFFD. A character above U+00FF, which no byte
// stands for, comes back as "?".
//
// File names are not texts of this kind: they go through the local 8-bit
// encoding of the system, as the file dialogs give them.

#include <QString>

#include <string>
#include <string_view>

namespace tavin {

QString Latin1(std::string_view text);
// A C string, up to its NUL.
QString Latin1(const char* text);
std::string Latin1(const QString& text);

} // namespace tavin
