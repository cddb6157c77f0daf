#include "settings/stored_value.h"

#include <gtest/gtest.h>

#include <string>

namespace quorlax {
namespace {

TEST(StoredValueTest, EncodedFormsArePlainAsciiAndDecodeToTheOriginal) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    EXPECT_EQ(EncodeStoredInt(1000), "1000");
    EXPECT_EQ(EncodeStoredInt(-5), "-5");
    EXPECT_EQ(EncodeStoredText("4"), "\"4\"");
    EXPECT_EQ(EncodeStoredText("O\xe9 \"x\"\n"), "\"O\\xe9 \\\"x\\\"\\n\"");

    std::string encoded = EncodeStoredText(everyByte);
    for (char c : encoded) {
        ASSERT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(static_cast<unsigned char>(c));
    }
    EXPECT_EQ(DecodeStoredValue(encoded), StoredValue(everyByte));
    // Text that looks like a number keeps its type.
    EXPECT_EQ(DecodeStoredValue(EncodeStoredText("42")), StoredValue(std::string("42")));
}

TEST(StoredValueTest, DecodesHandWrittenForms) {
    struct Case {
        const char* name;
        std::string stored;
        StoredValue expected;
    };
    const Case cases[] = {
        {"bare integer", "1000", 1000},
        {"negative", "-12", -12},
        {"leading zeros", "007", 7},
        {"blanks around", "  42 \t", 42},
        {"quoted number is text", "\"7\"", std::string("7")},
        {"quoted with trailing blanks", "\"x y \"  ", std::string("x y ")},
        {"empty quotes", "\"\"", std::string()},
        {"bare word is text", "Fred Smith", std::string("Fred Smith")},
        {"bare empty is text", "", std::string()},
        {"plus sign is text", "+3", std::string("+3")},
        {"beyond 32 bits is text", "2147483648", std::string("2147483648")},
        {"number then word is text", "12 pt", std::string("12 pt")},
        {"upper-case hex escape", "\"\\xE9\"", std::string("\xe9")},
        {"unclosed quote", "\"abc", std::monostate{}},
        {"lone quote", "\"", std::monostate{}},
        {"escaped closing quote", "\"abc\\\"", std::monostate{}},
        {"inner bare quote", "\"a\"b\"", std::monostate{}},
        {"unknown escape", "\"\\q\"", std::monostate{}},
        {"short hex escape", "\"\\x4\"", std::monostate{}},
        {"bad hex escape", "\"\\xg0\"", std::monostate{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeStoredValue(c.stored), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace quorlax
