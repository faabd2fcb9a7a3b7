/*
 * Checks the Latin1 conversions in both directions: each byte 0 to 255 becomes the character with
 * the same code and converts back, a character above 0xFF becomes '?', and a std::string keeps an
 * embedded NUL while a C string stops at it.
 */
#include "support/qt/Latin1.h"

#include <gtest/gtest.h>

#include <string>

using namespace tavin;

namespace {

// Index equals byte value, so the text's character at b can be compared with b.
std::string EveryByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

TEST(Latin1, EveryByteIsTheCharacterOfItsNumberAndComesBack) {
    const std::string bytes = EveryByte();
    const QString text = Latin1(bytes);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(text.at(b).unicode(), b) << "byte " << b;
    }
    EXPECT_EQ(Latin1(text), bytes);
}

TEST(Latin1, Cases) {
    struct Case {
        const char* what;
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", QString(), ""},
        {"a command line", QStringLiteral("TCH=95"), "TCH=95"},
        {"a label with an accent", QStringLiteral("Rivi\u00E8re"), "Rivi\xE8re"},
        {"the top byte", QString(QChar(0xFF)), "\xFF"},
        {"a character no byte stands for", QStringLiteral("5\u20AC"), "5?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Latin1(c.text), c.bytes) << c.what;
        // Rows with '?' only go one way: converting '?' back cannot restore the lost character.
        if (c.bytes.find('?') == std::string::npos) {
            EXPECT_EQ(Latin1(c.bytes), c.text) << c.what;
        }
    }
}

TEST(Latin1, ATextKeepsItsNulButACStringEndsThere) {
    const std::string bytes("A\0B", 3);
    EXPECT_EQ(Latin1(bytes).size(), 3);
    EXPECT_EQ(Latin1(bytes.c_str()), QStringLiteral("A"));
    EXPECT_EQ(Latin1(Latin1(bytes)), bytes);
}

} // namespace
