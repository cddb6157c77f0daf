/*
 * Tests the reader and writer of a word list packed as a stream of 6-bit codes, in which an entry
 * copies a prefix from the one before it and spells out the rest. An entry's text is a word, a
 * rarity digit or #, capital attribute letters, a # and part-of-speech codes. Images come from
 * PackSymbols, which uses the library's code table but not its bit packing, or from LexiconWriter
 * through Write; DecodeAll drains a Lexicon and hands back its entries. The tests go from
 * hand-built streams through damaged and cut ones to round trips, skipping, rewinding and loading
 * from disk.
 */
#include "engine/lexicon/lexicon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/lexicon/lexicon_codes.h"
#include "engine/base/letter_counts.h"
#include "engine/lexicon/lexicon_writer.h"

namespace quorlax {
namespace {

namespace lc = lexicon_codes;

// Packs symbols the long way round, one bit at a time, so that the reader's
// bit layout is checked against an independent writer.
std::vector<std::uint8_t> PackSymbols(const std::vector<int>& symbols) {
    std::vector<bool> bits;
    for (int symbol : symbols) {
        int code = lc::kCodeOfSymbol[symbol];
        // The top bit goes first, so a code may straddle two bytes: the second symbol has two bits
        // in byte 0 and four in byte 1.
        for (int bit = 5; bit >= 0; --bit)
            bits.push_back(((code >> bit) & 1) != 0);
    }
    // Rounding up leaves zero bits after the last code: three symbols take 18 bits and so 3 bytes,
    // of which 6 bits are padding; four symbols fill the 3 bytes exactly.
    std::vector<std::uint8_t> bytes((bits.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i])
            bytes[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
    }
    return bytes;
}

int L(char c) {
    return c - 'A';
}
// An ordinary digit leaves room for attribute letters after it, while a closing one also writes
// the # that ends them: kOrd + 3 gives 3, kClose + 1 gives 1#. As a prefix count the two mean the
// same.
constexpr int kOrd = lc::kFirstOrdinaryDigit;
constexpr int kClose = lc::kFirstClosingDigit;

// Reads from the current position to the end. The reader's messages go to the caller's string if
// one is given; it is not cleared here, so a caller that reuses a string clears it first.
std::vector<std::string> DecodeAll(Lexicon& lexicon, std::string* message = nullptr) {
    std::vector<std::string> entries;
    std::string out, scratch;
    std::string& text = message ? *message : scratch;
    int guard = 0;
    while (lexicon.NextLexiconEntry(out, kNoSkipLimit, text) > 0) {
        entries.push_back(out);
        if (++guard > 10'000'000)
            ADD_FAILURE() << "decoder does not stop";
    }
    EXPECT_TRUE(lexicon.AtEnd());
    return entries;
}

// Entry order matters, as each prefix is counted against the entry added before it. A refused
// entry is reported with the writer's reason and left out of the image.
std::vector<std::uint8_t> Write(const std::vector<std::string>& entries) {
    LexiconWriter writer;
    for (const auto& entry : entries) {
        std::string error;
        EXPECT_TRUE(writer.Add(entry, &error)) << entry << ": " << error;
    }
    return writer.Finish();
}

TEST(LexiconCodesTest, PermutationIsOneToOne) {
    std::set<int> symbols(lc::kSymbolOfCode.begin(), lc::kSymbolOfCode.end());
    EXPECT_EQ(symbols.size(), 64u);
    EXPECT_EQ(*symbols.rbegin(), 63);
    for (int code = 0; code < 64; ++code) {
        EXPECT_EQ(lc::kCodeOfSymbol[lc::kSymbolOfCode[code]], code);
    }
}

// The prefix count 5 copies GREEN from the entry before. A closing # in the rarity's place gives
// ##, that is, no rarity and no attributes. kAttributeLast on the W writes the W and the closing
// #, and symbol 63 ends the entry. The small and digit codes count from their first member, with
// digits starting at 1, so kPosFirstDigit + 8 is 9.
TEST(LexiconReaderTest, DecodesHandBuiltStream) {
    // GREEN 3 W #AN, then GREENS with prefix 5 and a closing #, then AT LAST.
    std::vector<int> symbols = {kOrd + 0,
                                L('G'),
                                L('R'),
                                L('E'),
                                L('E'),
                                L('N'),
                                kOrd + 3,
                                L('W') + lc::kAttributeLast,
                                L('A'),
                                L('N'),
                                63,
                                kOrd + 5,
                                L('S'),
                                lc::kClosingHash,
                                63,
                                kClose + 0,
                                L('A'),
                                L('T'),
                                lc::kSpace,
                                L('L'),
                                L('A'),
                                L('S'),
                                L('T'),
                                lc::kClosingHash,
                                lc::kPosFirstSmall + ('s' - 'a'),
                                63,
                                kClose + 0,
                                L('O'),
                                L('H'),
                                lc::kClosingHash,
                                lc::kPosBang,
                                lc::kPosCaret,
                                lc::kPosFirstDigit + 8,
                                63,
                                lc::kEnd};
    Lexicon lexicon;
    lexicon.LoadImage(PackSymbols(symbols));
    std::string message;
    EXPECT_EQ(DecodeAll(lexicon, &message),
              (std::vector<std::string>{"GREEN3W#AN", "GREENS##", "AT LAST##s", "OH##!^9"}));
    EXPECT_EQ(message, "");
}

TEST(LexiconReaderTest, PrefixCountsFromDigitsAndCapitals) {
    // A 12-letter word, then prefix count C (12) copies all of it; a closing
    // digit as prefix count means the same as an ordinary one.
    std::vector<int> symbols;
    symbols.push_back(kOrd + 0);
    for (char c : std::string("ABCDEFGHIJKL"))
        symbols.push_back(L(c));
    symbols.insert(symbols.end(), {kClose + 1, 63});
    // Capitals carry on from the digits, A being 10, so Z gives the longest prefix a count can
    // express, 35.
    symbols.insert(symbols.end(), {L('C'), L('M'), kClose + 2, 63});
    symbols.insert(symbols.end(), {kClose + 3, L('Z'), kClose + 4, 63});
    symbols.push_back(lc::kEnd);
    Lexicon lexicon;
    lexicon.LoadImage(PackSymbols(symbols));
    EXPECT_EQ(DecodeAll(lexicon),
              (std::vector<std::string>{"ABCDEFGHIJKL1#", "ABCDEFGHIJKLM2#", "ABCZ4#"}));
}

TEST(LexiconReaderTest, EndSymbolEndsTheLexiconWithBytesLeft) {
    std::vector<int> symbols = {kOrd + 0, L('A'), L('X'), kClose + 1, 63, lc::kEnd,
                                kOrd + 0, L('B'), L('Y'), kClose + 1, 63};
    Lexicon lexicon;
    lexicon.LoadImage(PackSymbols(symbols));
    std::string out, message;
    EXPECT_EQ(lexicon.NextLexiconEntry(out, kNoSkipLimit, message), 4);
    EXPECT_EQ(out, "AX1#");
    EXPECT_FALSE(lexicon.AtEnd());
    EXPECT_EQ(lexicon.NextLexiconEntry(out, kNoSkipLimit, message), 0);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(lexicon.AtEnd());
    // Meeting the end symbol moves the position past the leftover bytes, so BY1# never comes out
    // and a further call finds nothing either.
    EXPECT_EQ(lexicon.Position(), lexicon.Size());
    EXPECT_EQ(lexicon.NextLexiconEntry(out, kNoSkipLimit, message), 0);
}

// Four codes of 6 bits fill 3 bytes, so the phase, the number of codes used in the current group,
// is back at 0.
TEST(LexiconReaderTest, PositionAdvancesAfterSecondThirdAndFourthCode) {
    Lexicon lexicon;
    // One entry of exactly 4 symbols, then the end.
    lexicon.LoadImage(PackSymbols({kOrd + 0, L('A'), kClose + 0, 63, lc::kEnd}));
    std::string out, message;
    EXPECT_EQ(lexicon.Position(), 0u);
    EXPECT_EQ(lexicon.Phase(), 0);
    EXPECT_EQ(lexicon.NextLexiconEntry(out, kNoSkipLimit, message), 3);
    EXPECT_EQ(out, "A0#");
    EXPECT_EQ(lexicon.Position(), 3u);
    EXPECT_EQ(lexicon.Phase(), 0);
}

// Damage is replaced by a usable value so that the entries after it still come out. Counts of 26
// and 9 against AB1# are both cut to 3: the copy takes in the rarity digit, and C2# follows it to
// give AB1C2#. A space in the count's place takes the last count, 2, so AB is copied from ABC and
// D3# follows.
TEST(LexiconReaderTest, BadSymbolsLeaveMessagesButDecodingGoesOn) {
    struct Case {
        const char* name;
        std::vector<int> symbols;
        std::vector<std::string> expect;
        const char* message;
    } cases[] = {
        {"undefined symbol in a word reads as Q",
         {kOrd + 0, L('A'), 55, L('B'), kClose + 1, 63, lc::kEnd},
         {"AQB1#"},
         kLexiconBadCharacterMessage},
        {"undefined prefix symbol counts as Q, i.e. 26 (clamped to what the previous entry holds)",
         {kOrd + 0, L('A'), L('B'), kClose + 1, 63, 60, L('C'), kClose + 2, 63, lc::kEnd},
         {"AB1#", "AB1C2#"},
         kLexiconBadPrefixMessage},
        {"space as prefix reuses the previous count",
         {kOrd + 0, L('A'), L('B'), kClose + 1, 63, kOrd + 2, L('C'), kClose + 2, 63, lc::kSpace,
          L('D'), kClose + 3, 63, lc::kEnd},
         {"AB1#", "ABC2#", "ABD3#"},
         kLexiconBadPrefixMessage},
        {"prefix longer than the previous entry is cut to it",
         {kOrd + 0, L('A'), L('B'), kClose + 1, 63, kOrd + 9, L('C'), kClose + 2, 63, lc::kEnd},
         {"AB1#", "AB1C2#"},
         kLexiconBadPrefixMessage},
        {"symbol 63 inside a word is a closing 0",
         {kOrd + 0, L('A'), L('B'), 63, L('N'), 63, lc::kEnd},
         {"AB0#N"},
         ""},
        {"digits among attributes are passed through",
         {kOrd + 0, L('A'), L('B'), kOrd + 1, kOrd + 2, 62, 63, lc::kEnd},
         {"AB124#"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lexicon lexicon;
        lexicon.LoadImage(PackSymbols(c.symbols));
        std::string message;
        EXPECT_EQ(DecodeAll(lexicon, &message), c.expect);
        EXPECT_EQ(message, c.message);
    }
}

TEST(LexiconReaderTest, DamagedImagesNeverOverrunOrHang) {
    std::string message;
    {
        SCOPED_TRACE("all 0xFF");
        Lexicon lexicon;
        lexicon.LoadImage(std::vector<std::uint8_t>(446586, 0xFF));
        auto entries = DecodeAll(lexicon, &message);
        EXPECT_TRUE(entries.empty());
        EXPECT_EQ(message, kLexiconTruncatedMessage);
    }
    {
        SCOPED_TRACE("all zero");
        Lexicon lexicon;
        lexicon.LoadImage(std::vector<std::uint8_t>(100000, 0));
        // The block before left the very same text in message; without this the check below could
        // pass on it.
        message.clear();
        EXPECT_TRUE(DecodeAll(lexicon, &message).empty());
        EXPECT_EQ(message, kLexiconTruncatedMessage);
    }
    {
        SCOPED_TRACE("an over-long entry is dropped, the next one is kept");
        std::vector<int> symbols = {kOrd + 0};
        // The letters run past kMaxEntryLength. The entry after them has prefix count 0 and so
        // needs nothing from the dropped one.
        for (int i = 0; i < 300; ++i)
            symbols.push_back(L('A') + i % 26);
        symbols.insert(symbols.end(),
                       {kClose + 1, 63, kOrd + 0, L('O'), L('K'), kClose + 2, 63, lc::kEnd});
        Lexicon lexicon;
        lexicon.LoadImage(PackSymbols(symbols));
        message.clear();
        EXPECT_EQ(DecodeAll(lexicon, &message), std::vector<std::string>{"OK2#"});
        EXPECT_EQ(message, kLexiconOverlongMessage);
    }
    {
        SCOPED_TRACE("random bytes");
        // A fixed seed gives the same bytes on each run. Sizes run from 0 to 2999 and skip limits
        // from 0 to 39, so skipping meets damaged data as well. That the loop ends at all is half
        // of the check.
        std::mt19937 random(7);
        for (int round = 0; round < 200; ++round) {
            std::vector<std::uint8_t> bytes(random() % 3000);
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(random());
            Lexicon lexicon;
            lexicon.LoadImage(bytes);
            std::string out;
            while (lexicon.NextLexiconEntry(out, static_cast<int>(random() % 40), message) > 0) {
                ASSERT_LE(out.size(), kMaxEntryLength);
            }
            EXPECT_TRUE(lexicon.AtEnd());
        }
    }
}

TEST(LexiconReaderTest, TruncatedStreamGivesOnlyWholeEntries) {
    const std::vector<std::string> entries = {"AT LAST##s", "ATE5#VT", "GREEN3W#AN", "GREENS##"};
    const auto image = Write(entries);
    // Bit positions at which entries end. A cut that leaves an entry whole
    // but not the next code loses nothing that could be noticed.
    std::vector<std::size_t> ends = {0};
    {
        Lexicon whole;
        whole.LoadImage(image);
        std::string out, message;
        while (whole.NextLexiconEntry(out, kNoSkipLimit, message) > 0) {
            // Position counts the bytes finished with and Phase the codes used in the current
            // group of four. One code in, that is byte 0 plus 6 bits; two codes, byte 1 plus 4;
            // three, byte 2 plus 2; a full group, byte 3 plus 0.
            static const int kBitsInByte[4] = {0, 6, 4, 2};
            ends.push_back(whole.Position() * 8 + kBitsInByte[whole.Phase()]);
        }
    }
    // A cut is clean if fewer than 6 bits follow the end of an entry. The first entry takes 11
    // codes, 66 bits: 8 bytes stop inside it and 9 bytes, 72 bits, hold a whole further code, so
    // neither cut is clean. The 0 put into ends makes the empty image clean.
    auto cleanCut = [&](std::size_t cut) {
        return std::any_of(ends.begin(), ends.end(),
                           [&](std::size_t end) { return cut * 8 >= end && cut * 8 < end + 6; });
    };
    for (std::size_t cut = 0; cut < image.size(); ++cut) {
        SCOPED_TRACE(cut);
        Lexicon lexicon;
        lexicon.LoadImage(std::vector<std::uint8_t>(image.begin(), image.begin() + cut));
        std::string message;
        auto decoded = DecodeAll(lexicon, &message);
        // std::equal gets no end for entries, so the count must be checked first or it could read
        // past them.
        ASSERT_LE(decoded.size(), entries.size());
        EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), entries.begin()));
        EXPECT_EQ(message, cleanCut(cut) ? "" : kLexiconTruncatedMessage);
    }
}

TEST(LexiconReaderTest, EmptyAndTinyImages) {
    for (std::size_t size = 0; size < 4; ++size) {
        SCOPED_TRACE(size);
        Lexicon lexicon;
        lexicon.LoadImage(std::vector<std::uint8_t>(size, 0x5A));
        std::string out, message;
        EXPECT_EQ(lexicon.NextLexiconEntry(out, kNoSkipLimit, message), 0);
        EXPECT_TRUE(lexicon.AtEnd());
    }
}

TEST(LexiconRoundTripTest, TrickyEntries) {
    // Longer than the 35 characters that a prefix count can express: the next word shares all 40,
    // copies 35 and spells out the other five A's again.
    std::string longWord(40, 'A');
    std::vector<std::string> entries = {
        "A##",
        "A'S0#S",
        "AT LAST##s",
        "ATE5#VT",
        "ATE5#Z",  // same word twice: the whole word is a prefix
        "GREEN3W#AN",
        "GREEN-EYED#DEFGKLNSTUVWXYZ#A",
        "GREENER9ABC#a",
        "HI#C#!^123456789",
        "HIYA#XV#ABCDEGIJNPQSTVZabeghijprsv",
        longWord + "##N",
        longWord + "B1#N",  // common prefix beyond 35
        longWord + "BC2#",
        "O'ER-THE-TOP7NY#Av",
        "ZZZ##",
        "ZZ1#",  // out of order: the whole word is copied from a longer one
        "A0#",
    };
    Lexicon lexicon;
    lexicon.LoadImage(Write(entries));
    std::string message;
    EXPECT_EQ(DecodeAll(lexicon, &message), entries);
    EXPECT_EQ(message, "");
}

TEST(LexiconWriterTest, RefusesWhatCannotBeEncodedAndStaysUnchanged) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "no rarity digit or # after the word"},
        {"GREEN", "no rarity digit or # after the word"},
        {"3#N", "the entry has no word"},
        {"green3#N", "'g' cannot appear in a word"},
        {"GR\xe9"
         "EN3#N",
         "byte 0xE9 cannot appear in a word"},
        {"GREEN3W", "no # before the part-of-speech codes"},
        {"GREEN3Wx#N", "attribute code 'x' is not a capital letter"},
        {"GREEN3#N0", "part-of-speech code '0' cannot be written"},
        {"GREEN3#N#", "part-of-speech code '#' cannot be written"},
    };
    LexiconWriter writer;
    ASSERT_TRUE(writer.Add("AB1#"));
    // Finish is called here and more entries are added after it, so it must leave the writer able
    // to go on.
    const auto before = writer.Finish();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(writer.Add(c.text, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(writer.Add(c.text));  // no error text wanted
    }
    // The word, the digit and the # count together: this text is one character over
    // kMaxEntryLength, and the next is exactly that long.
    EXPECT_FALSE(writer.Add(std::string(kMaxEntryLength - 1, 'A') + "1#"));
    EXPECT_TRUE(writer.Add(std::string(kMaxEntryLength - 2, 'A') + "1#"));
    EXPECT_EQ(writer.EntryCount(), 2u);
    EXPECT_NE(writer.Finish(), before);

    // The refused entries left no trace: the stream is that of the good ones.
    LexiconWriter clean;
    clean.Add("AB1#");
    clean.Add(std::string(kMaxEntryLength - 2, 'A') + "1#");
    EXPECT_EQ(writer.Finish(), clean.Finish());
}

TEST(LexiconWriterTest, EmptyStreamIsJustTheEnd) {
    LexiconWriter writer;
    auto bytes = writer.Finish();
    EXPECT_EQ(bytes, PackSymbols({lc::kEnd}));
    Lexicon lexicon;
    lexicon.LoadImage(bytes);
    EXPECT_TRUE(DecodeAll(lexicon).empty());
}

TEST(LexiconWriterTest, MatchesTheBitLayoutAtEveryPadding) {
    // Streams whose last group holds 1, 2, 3 and 4 codes.
    const std::vector<std::vector<std::string>> lists = {
        {"A0#"}, {"AB0#"}, {"ABC0#"}, {"ABCD0#"}, {"A0#", "AB1#N"}};
    // Rebuilds by hand the codes expected from the writer. A0# takes a prefix count, A, a closing
    // 0, 63 and the end, five codes, so its last group holds 1; each further letter adds one.
    for (const auto& list : lists) {
        std::vector<int> symbols;
        std::string previous;
        for (const auto& entry : list) {
            std::string word = entry.substr(0, entry.find_first_of("0123456789#"));
            std::size_t prefix = 0;
            // The prefix is shared between words, not entries, so a rarity digit that happens to
            // match is never part of it.
            while (prefix < std::min(word.size(), previous.size()) &&
                   word[prefix] == previous[prefix]) {
                ++prefix;
            }
            symbols.push_back(kOrd + static_cast<int>(prefix));
            for (std::size_t i = prefix; i < word.size(); ++i)
                symbols.push_back(L(word[i]));
            symbols.push_back(kClose + (entry[word.size()] - '0'));
            // These entries have no attributes, so the part-of-speech codes start two characters
            // after the word, behind the rarity digit and the #.
            for (char c : entry.substr(word.size() + 2))
                symbols.push_back(L(c));
            symbols.push_back(63);
            previous = word;
        }
        symbols.push_back(lc::kEnd);
        EXPECT_EQ(Write(list), PackSymbols(symbols)) << list.back();
    }
}

std::string RandomEntry(std::mt19937& random, const std::string& word) {
    static const std::string kPos = "ABCDEGIJNPQSTVZabeghijprsv!^123456789";
    std::string entry = word;
    entry += random() % 5 == 0 ? '#' : static_cast<char>('0' + random() % 10);
    for (int n = static_cast<int>(random() % 4); n > 0; --n) {
        entry += static_cast<char>('A' + random() % 26);
    }
    entry += '#';
    for (int n = static_cast<int>(random() % 5); n > 0; --n)
        entry += kPos[random() % kPos.size()];
    return entry;
}

// Random words over a small alphabet, sorted, so that prefixes are shared
// often and sometimes beyond the 35-character cap.
std::vector<std::string> RandomLexicon(std::mt19937& random, int count) {
    static const std::string kChars = "AEIRST' -";
    std::set<std::string> words;
    while (static_cast<int>(words.size()) < count) {
        std::string word;
        // About one word in ten starts with 30 to 39 E's, which lets neighbours share more than a
        // prefix count can express.
        if (random() % 10 == 0)
            word = std::string(30 + random() % 10, 'E');
        int length = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            word += kChars[random() % (i == 0 ? 6 : kChars.size())];
        words.insert(word);
    }
    std::vector<std::string> entries;
    for (const auto& word : words)
        entries.push_back(RandomEntry(random, word));
    return entries;
}

TEST(LexiconRoundTripTest, RandomSortedListsDecodeToThemselves) {
    std::mt19937 random(2024);
    for (int round = 0; round < 30; ++round) {
        auto entries = RandomLexicon(random, 1 + static_cast<int>(random() % 2000));
        Lexicon lexicon;
        lexicon.LoadImage(Write(entries));
        std::string message;
        ASSERT_EQ(DecodeAll(lexicon, &message), entries) << "round " << round;
        EXPECT_EQ(message, "");
    }
}

// The scan's letter check: the index of the first character at which a
// letter's tally exceeds the subject's count, or -1 when the word fits.
int FirstExcess(const std::string& entry, const LetterCounts& subject) {
    std::array<int, 26> tally{};
    for (std::size_t i = 0; i < entry.size(); ++i) {
        char c = entry[i];
        // The word ends here. Going on would tally the attribute letters, which are capitals too.
        if ((c >= '0' && c <= '9') || c == '#')
            break;
        // The index counts punctuation as well, since it is later compared with prefix lengths.
        // For TEA, the word TEATS gives 3, the place of the second T.
        if (c >= 'A' && c <= 'Z' && ++tally[c - 'A'] > subject.count[c - 'A']) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(LexiconSkipTest, SkippingFindsExactlyTheFittingEntries) {
    std::mt19937 random(99);
    auto entries = RandomLexicon(random, 5000);
    const auto image = Write(entries);
    // The words are built from A, E, I, R, S and T, so nothing fits XYZ and the list of found
    // entries must be empty.
    for (const char* subject : {"TEA", "SISTER", "A", "EERIE TREATISE", "XYZ", "ARTIST'S TEA"}) {
        SCOPED_TRACE(subject);
        const auto counts = LetterCounts::Of(subject);
        std::vector<std::string> expected;
        for (const auto& entry : entries) {
            if (FirstExcess(entry, counts) < 0)
                expected.push_back(entry);
        }

        Lexicon lexicon;
        lexicon.LoadImage(image);
        std::vector<std::string> found;
        std::string out, message;
        int limit = kNoSkipLimit;
        int decoded = 0;
        while (lexicon.NextLexiconEntry(out, limit, message) > 0) {
            ++decoded;
            // A limit holds for one call only: after a word that fits, the next entry has to be
            // looked at whatever its prefix.
            limit = kNoSkipLimit;
            int excess = FirstExcess(out, counts);
            if (excess < 0) {
                found.push_back(out);
            } else {
                // An entry that copies more than this many characters takes the surplus letter
                // with it and cannot fit. After TEAT for TEA the limit is 3: TEATS, with prefix 4,
                // is passed over, while a word sharing just TEA is decoded.
                limit = excess;
            }
        }
        EXPECT_EQ(found, expected);
        EXPECT_EQ(message, "");
        if (expected.size() < entries.size() / 2) {
            EXPECT_LT(decoded, static_cast<int>(entries.size()));  // some were really skipped
        }
    }
}

TEST(LexiconSkipTest, SkippedEntriesLeaveThePrefixSource) {
    // With limit 2, ABCD (3) and ABCE (3) are skipped; ABX copies AB from ABC.
    Lexicon lexicon;
    lexicon.LoadImage(Write({"ABC1#", "ABCD2#", "ABCE3#", "ABX4#", "ABXY5#"}));
    std::string out, message;
    ASSERT_EQ(lexicon.NextLexiconEntry(out, kNoSkipLimit, message), 5);
    // The count 2 of ABX was taken against ABCE, yet copying from ABC is right: a skipped entry
    // shares more than limit characters with the last decoded one, so its start is unchanged.
    EXPECT_EQ(lexicon.NextLexiconEntry(out, 2, message), 5);
    EXPECT_EQ(out, "ABX4#");
    EXPECT_EQ(lexicon.NextLexiconEntry(out, 2, message), 0);  // ABXY has prefix 3
    EXPECT_TRUE(lexicon.AtEnd());
}

TEST(LexiconPositionTest, RestoringReplaysTheSameEntries) {
    std::mt19937 random(5);
    auto entries = RandomLexicon(random, 300);
    Lexicon lexicon;
    lexicon.LoadImage(Write(entries));
    std::string out, message;
    for (int i = 0; i < 100; ++i)
        lexicon.NextLexiconEntry(out, kNoSkipLimit, message);
    // The entry after the mark copies its prefix from the one before, so the mark has to bring
    // back that text as well as the offset.
    const auto mark = lexicon.SavePosition();
    const auto offset = lexicon.Position();
    // Decode on, with skipping, then rewind: the entries after the mark must
    // come out as before, even though the prefix source has moved on.
    for (int i = 0; i < 57; ++i)
        lexicon.NextLexiconEntry(out, i % 3, message);
    lexicon.RestorePosition(mark);
    EXPECT_EQ(lexicon.Position(), offset);
    std::vector<std::string> rest;
    while (lexicon.NextLexiconEntry(out, kNoSkipLimit, message) > 0)
        rest.push_back(out);
    EXPECT_EQ(rest, std::vector<std::string>(entries.begin() + 100, entries.end()));

    lexicon.Reset();
    EXPECT_EQ(DecodeAll(lexicon), entries);
    lexicon.Reset();
    lexicon.MoveToEnd();
    EXPECT_TRUE(lexicon.AtEnd());
    EXPECT_EQ(lexicon.NextLexiconEntry(out, kNoSkipLimit, message), 0);
}

// Gives each test a directory named after it, so that files of one test do not meet another's, and
// removes it afterwards, also when a check has failed.
class LexiconLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("lexicon_load_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The name is fixed, so a second call in the same test would replace the file. The stream is
    // closed as the function returns, before the caller opens the path.
    std::string WriteFile(const std::vector<std::uint8_t>& bytes) {
        std::string path = (dir_ / "yak.dat").string();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(LexiconLoadTest, LoadsAFileOfTheRecordedSize) {
    const auto image = Write({"AT LAST##s", "GREEN3W#AN"});
    const auto path = WriteFile(image);
    Lexicon lexicon;
    std::string message;
    ASSERT_TRUE(lexicon.Load(path, image.size(), message)) << message;
    EXPECT_TRUE(lexicon.HasImage());
    EXPECT_EQ(lexicon.Size(), image.size());
    EXPECT_EQ(DecodeAll(lexicon), (std::vector<std::string>{"AT LAST##s", "GREEN3W#AN"}));

    // A held image is kept; the file is not read again.
    std::filesystem::remove(path);
    EXPECT_TRUE(lexicon.Load(path, image.size(), message));
    // The place is kept along with the image: DecodeAll had reached the end, and this Load does
    // not rewind.
    EXPECT_TRUE(lexicon.AtEnd());
}

TEST_F(LexiconLoadTest, FailuresLeaveNoImage) {
    // These bytes are no written lexicon, yet Load takes them at the end of each case: it compares
    // sizes and leaves the contents to the decoder.
    const std::vector<std::uint8_t> bytes(1000, 0x41);
    const auto path = WriteFile(bytes);
    struct Case {
        const char* name;
        std::string path;
        std::size_t recorded;
        std::string message;
    } cases[] = {
        {"missing file", (dir_ / "none.dat").string(), 1000,
         "Couldn't open " + (dir_ / "none.dat").string()},
        {"short file", path, 446586, "Read of dictionary was size 1000, recorded size is 446586"},
        {"oversized file", path, 999, "Read of dictionary was size 1000, recorded size is 999"},
        {"empty file expected", path, 0, "Read of dictionary was size 1000, recorded size is 0"},
        {"too large to allocate", path, static_cast<std::size_t>(-1) / 2,
         kLexiconAllocationMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
#if defined(__SANITIZE_ADDRESS__)
        if (c.message == kLexiconAllocationMessage)
            continue;  // the sanitizer aborts instead
#endif
        // A fresh Lexicon for each case, as one with an image in hand would return true without
        // looking at the path.
        Lexicon lexicon;
        std::string message;
        EXPECT_FALSE(lexicon.Load(c.path, c.recorded, message));
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(lexicon.HasImage());
        EXPECT_EQ(lexicon.Size(), 0u);
        // The next attempt starts again and can succeed.
        EXPECT_TRUE(lexicon.Load(path, 1000, message));
        EXPECT_EQ(lexicon.Size(), 1000u);
    }
}

}  // namespace
}  // namespace quorlax
