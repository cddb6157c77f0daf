#include "reports/web_query.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quorlax {
namespace {

constexpr char kSite[] = "https://site.example/";
constexpr char kDictionary[] = "https://dictionary.example/search";

std::string EncodedValue(std::string_view value, std::size_t capacity = kQueryCapacity) {
    const QueryField field{"v", value};
    return SubmissionEncoder("a", {&field, 1}, capacity).substr(4);  // after "a?v="
}

TEST(SubmissionEncoderTest, ValueCharacters) {
    struct Case {
        std::string_view value;
        const char* encoded;
    } cases[] = {
        {"John Smith", "John+Smith"},
        {"Ren\xE9", "Ren%E9"},
        {"it's", "it%27s"},
        {"!()-._$", "!()-._$"},
        {"Az09", "Az09"},
        {"a=b?c", "a%3Db%3Fc"},
        {"%", "%25"},
        {"+", "%2B"},
        {"x@y.example", "x%40y.example"},
        {"\t\n", "%09%0A"},
        {std::string_view("\0", 1), "%00"},
        {"\xFF", "%FF"},
        {"caf\xC3\xA9", "caf%C3%A9"},  // UTF-8 is escaped byte by byte
        {"AT&T", "AT%26T"},            // an "&" never starts a field
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(EncodedValue(c.value), c.encoded);
    }
}

TEST(SubmissionEncoderTest, EveryByteIsKeptOrEscaped) {
    const std::string kept =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$_!-().";
    for (int b = 0; b < 256; ++b) {
        const std::string value(1, static_cast<char>(b));
        const std::string out = EncodedValue(value);
        SCOPED_TRACE(b);
        if (b == ' ') {
            EXPECT_EQ(out, "+");
        } else if (kept.find(static_cast<char>(b)) != std::string::npos) {
            EXPECT_EQ(out, value);
        } else {
            char expected[4];
            std::snprintf(expected, sizeof expected, "%%%02X", b);
            EXPECT_EQ(out, expected);
        }
    }
}

TEST(SubmissionEncoderTest, AddressAndKeysAreCopied) {
    const QueryField fields[] = {{"a", "1 2"}, {"b", ""}, {"c", "x"}};
    EXPECT_EQ(SubmissionEncoder("http://h.example/p q", fields),
              "http://h.example/p q?a=1+2&b=&c=x");
    EXPECT_EQ(SubmissionEncoder("http://h.example/", {}), "http://h.example/?");
}

TEST(SubmissionEncoderTest, CapacityCutsWithoutPartialEscapes) {
    // "a?v=" is 4 characters; capacity 10 leaves room for 5 more.
    struct Case {
        std::string_view value;
        std::size_t capacity;
        const char* encoded;
    } cases[] = {
        {"abcdefgh", 10, "abcde"},
        {"abcde", 10, "abcde"},
        {"ab'c", 10, "ab%27"},  // the escape fits exactly
        {"abc'd", 10, "abc"},   // the escape would need 3, 2 remain: it and all after go
        {"abcd'", 10, "abcd"},
        {"a b", 5, ""},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + std::to_string(c.capacity));
        const QueryField field{"v", c.value};
        const std::string out = SubmissionEncoder("a", {&field, 1}, c.capacity);
        EXPECT_EQ(out.substr(std::min<std::size_t>(out.size(), 4)), c.encoded);
        EXPECT_LE(out.size(), c.capacity > 0 ? c.capacity - 1 : 0);
    }
    EXPECT_EQ(SubmissionEncoder("abcdef", {}, 4), "abc");
    EXPECT_EQ(SubmissionEncoder("abcdef", {}, 0), "");
}

TEST(SubmissionEncoderTest, HugeValuesStopAtTheCapacity) {
    ArchiveSubmission submission{"Subject", std::string(10000, 'x'), "N", "e@x", false, 2024};
    const std::string url = ArchiveSubmissionUrl(kSite, submission);
    EXPECT_EQ(url.size(), kQueryCapacity - 1);
    EXPECT_EQ(url.substr(url.size() - 3), "xxx");

    // Escapes near the end: never a broken "%X".
    submission.anagram = std::string(10000, '\'');
    const std::string escaped = ArchiveSubmissionUrl(kSite, submission);
    EXPECT_LE(escaped.size(), kQueryCapacity - 1);
    EXPECT_GT(escaped.size(), kQueryCapacity - 4);
    EXPECT_EQ(escaped.substr(escaped.size() - 3), "%27");
}

TEST(ArchiveSubmissionUrlTest, PiecesInOrder) {
    ArchiveSubmission byName{
        "Clint Eastwood", "Old West action", "Ann Lee", "ann@x.example", false, 2024};
    EXPECT_EQ(ArchiveSubmissionUrl(kSite, byName),
              "https://site.example/qxasubmit.php?subject=Clint+Eastwood&anagram=Old+West+action"
              "&submitter=Ann+Lee&email=ann%40x.example&discovered=0&how=0&discoverer=&howack=1"
              "&year=2024&stage=1&agent=1");

    ArchiveSubmission anonymous{"Ren\xE9", "It's (me)!", "Ann", "a@b", true, 2003};
    EXPECT_EQ(ArchiveSubmissionUrl(kSite, anonymous),
              "https://site.example/qxasubmit.php?subject=Ren%E9&anagram=It%27s+(me)!"
              "&submitter=Ann&email=a%40b&discovered=0&how=0&discoverer=&howack=2"
              "&year=2003&stage=1&agent=1");

    // A value cannot add or replace a field.
    ArchiveSubmission hostile{"S&year=1999", "A", "N", "e@x", false, 2024};
    const std::string url = ArchiveSubmissionUrl(kSite, hostile);
    EXPECT_NE(url.find("subject=S%26year%3D1999&anagram="), std::string::npos) << url;
    EXPECT_EQ(url.find("&year=1999"), std::string::npos);
}

TEST(LookUpUrlTest, WordsAsSent) {
    struct Case {
        std::string_view word;
        const char* url;
    } cases[] = {
        {"ICE CREAM", "https://dictionary.example/search?word=ICE+CREAM&cobrand=quorlax"},
        {"o'clock", "https://dictionary.example/search?word=o%27clock&cobrand=quorlax"},
        {"", "https://dictionary.example/search?word=&cobrand=quorlax"},
        {"Eastwood", "https://dictionary.example/search?word=Eastwood&cobrand=quorlax"},
        {"AT&T", "https://dictionary.example/search?word=AT%26T&cobrand=quorlax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word));
        EXPECT_EQ(LookUpUrl(kDictionary, c.word), c.url);
    }
}

TEST(SubmissionYearTest, PlausibleRange) {
    for (int year : {2003, 2026, 9999})
        EXPECT_TRUE(PlausibleSubmissionYear(year)) << year;
    for (int year : {1970, 2002, 10000, -1})
        EXPECT_FALSE(PlausibleSubmissionYear(year)) << year;
    EXPECT_TRUE(PlausibleSubmissionYear(CurrentUtcYear()));
}

}  // namespace
}  // namespace quorlax
