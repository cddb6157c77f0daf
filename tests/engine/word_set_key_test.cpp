/*
 * Checks how free text is reduced to a key of its words and how such a key is hashed. The words
 * are lower-cased, sorted and joined with underscores, so texts holding the same words in another
 * order share a key. The hash XORs one table entry for each key character, picked by class and
 * position; the table's contents are repeatable, so exact values can be expected.
 */
#include "engine/anagrams/word_set_key.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anagrams/hash_key_table.h"

namespace quorlax {
namespace {

// With apostrophes kept, one survives between two letters or after a final s. Dropping one joins
// its neighbours, so "Nun's" gives "nuns" and not "nun" and "s". Repeated words stay in the key:
// "b B a A ab" gives five.
TEST(WordSetKeyTest, BothApostropheModes) {
    struct {
        const char* name;
        std::string text;
        std::string kept;     // keepApostrophes on
        std::string dropped;  // keepApostrophes off
    } cases[] = {
        {"sorted and lower case", "Nun's trollopy, outdated massacre.",
         "massacre_nun's_outdated_trollopy", "massacre_nuns_outdated_trollopy"},
        {"the same words unpunctuated", "Trollopy, outdated nuns massacre.",
         "massacre_nuns_outdated_trollopy", "massacre_nuns_outdated_trollopy"},
        {"apostrophe after s", "The Joneses' dog", "dog_joneses'_the", "dog_joneses_the"},
        {"apostrophe before a letter", "Rock'n'roll", "rock'n'roll", "rocknroll"},
        {"apostrophe at the end after another letter", "Goin' home", "goin_home", "goin_home"},
        {"apostrophe starting a word", "'Tis true", "tis_true", "tis_true"},
        {"lone apostrophe starts no word", "a ' b", "a_b", "a_b"},
        {"hyphens, digits and other characters split", "rock-and-roll 4ever\xc3\x97!x\xe2\x82\xacy",
         "and_ever_rock_roll_x_y", "and_ever_rock_roll_x_y"},
        {"accented letters key as their base letters",
         "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m's Stra\xc3\x9f"
         "e",
         "angstrom's_strasse_zoe", "angstroms_strasse_zoe"},
        {"an 8-bit byte reads as its Latin-1 letter", "Zo\xeb", "zoe", "zoe"},
        {"no words", " ,.!' 42 ", "", ""},
        {"byte order", "b B a A ab", "a_a_ab_b_b", "a_a_ab_b_b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WordSetKey(c.text, true), c.kept);
        EXPECT_EQ(WordSetKey(c.text, false), c.dropped);
    }
}

TEST(WordSetKeyTest, LimitsOnWordsAndLength) {
    // Thirty words are taken, the rest ignored.
    std::string text;
    // The 31st word, "a", would sort to the front of the key, so its absence shows that the limit
    // acts before the sorting.
    for (int i = 0; i < 30; ++i)
        text += "b ";
    EXPECT_EQ(WordCountOf(text + "a"), 30);
    EXPECT_EQ(WordSetKey(text + "a", true).find('a'), std::string::npos);

    // The join stops before the word that would make the key 256 or longer.
    const std::string w100(100, 'w');
    const std::string x100(100, 'x');
    const std::string y54(54, 'y');
    // 100 + 1 + 100 makes 201, and 1 + 54 more would reach 256. The "z" would still fit, so its
    // absence shows the join stops rather than skips.
    EXPECT_EQ(WordSetKey(w100 + " " + x100 + " " + y54 + " z", false), w100 + "_" + x100);
    const std::string y53(53, 'y');
    EXPECT_EQ(WordSetKey(w100 + " " + x100 + " " + y53, false).size(), 255u);

    // A word of 256 characters ends the splitting: the "aa" after it is never
    // taken, and the long word stops the join.
    EXPECT_EQ(WordSetKey("zz " + std::string(256, 'q') + " aa", false), "");
    EXPECT_EQ(WordSetKey("zz " + std::string(255, 'q') + " aa", false), "aa");
}

TEST(WordSetKeyTest, WordCount) {
    EXPECT_EQ(WordCountOf(""), 1);
    EXPECT_EQ(WordCountOf("Cat."), 1);
    EXPECT_EQ(WordCountOf("Nun's trollopy, outdated massacre."), 4);
    EXPECT_EQ(WordCountOf("Oh My Goodness! Rock-and-roll."), 6);
}

TEST(HashKeyTableTest, FilledFromTheSeededGenerator) {
    // Each draw gives its low byte, the first draw the highest place: 18467 is 0x4823 and gives
    // 23. Positions within a class fill in order.
    const HashKeyTable table;
    // The draws 41, 18467, 6334, 26500 give the bytes 29 23 BE 84.
    EXPECT_EQ(table.At(0, 0), 0x2923BE84u);
    // Then 19169, 15724, 11478, 29358.
    EXPECT_EQ(table.At(0, 1), 0xE16CD6AEu);
    const HashKeyTable again;
    for (int c = 0; c < HashKeyTable::kClasses; ++c) {
        for (int p = 0; p < HashKeyTable::kPositions; ++p)
            ASSERT_EQ(again.At(c, p), table.At(c, p));
    }
}

TEST(HashKeyTableTest, HashIsTheXorOfCharacterClassAndPosition) {
    const HashKeyTable table;
    EXPECT_EQ(table.Hash(""), 0u);
    // Letters are classes 1 upward from 'a', the underscore is 0 and the apostrophe 27.
    EXPECT_EQ(table.Hash("b'_a"),
              table.At(2, 0) ^ table.At(27, 1) ^ table.At(0, 2) ^ table.At(1, 3));
    EXPECT_EQ(table.Hash("AB"), table.Hash("ab"));
    // Position 50 wraps onto the column of position 0.
    const std::string longKey = std::string(50, '_') + "c";
    EXPECT_EQ(table.Hash(longKey), table.Hash(std::string(50, '_')) ^ table.At(3, 0));
    EXPECT_EQ(table.HashText("Nun's trollopy, outdated massacre.", false),
              table.HashText("Trollopy, outdated nuns massacre.", false));
    // Only the apostrophe in "nun's" separates these two keys; without it both texts key alike.
    EXPECT_NE(table.HashText("Nun's trollopy, outdated massacre.", true),
              table.HashText("Trollopy, outdated nuns massacre.", true));
}

}  // namespace
}  // namespace quorlax
