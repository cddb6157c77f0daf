#include "engine/search/arrangement_cache.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quorlax {
namespace {

// Remembered answers are ArrangeWords' own, for repeated combinations, for
// different words of the same profiles, for combinations that share a slot
// and for long ones, whose orders are sampled.
TEST(ArrangementCacheTest, AnswersAsArrangeWordsDoes) {
    const char* texts[] = {"A", "AN", "APPLE", "TREE", "OWL", "RUN AN", "THE", "IDEA"};
    std::mt19937 random(11);
    std::vector<Subword> words(64);
    for (auto& word : words) {
        word.text = texts[random() % std::size(texts)];
        word.partsOfSpeech = static_cast<std::uint32_t>(random()) & 0x3fff'ffffu;
        if (random() % 4 == 0)
            word.partsOfSpeech = 0;  // classless
        else if (random() % 3 == 0)
            word.partsOfSpeech &= 0x0000'0f0fu;  // few classes: profiles repeat
    }
    ArrangementCache cache;
    for (int trial = 0; trial < 6000; ++trial) {
        const int count = 2 + static_cast<int>(random() % 13);  // sampled orders from 6
        std::vector<const Subword*> chosen;
        // A small pool most of the time, so that combinations come back.
        const std::size_t pool = trial % 3 == 0 ? words.size() : 6;
        for (int i = 0; i < count; ++i)
            chosen.push_back(&words[random() % pool]);
        Arrangement expected;
        ArrangeWords(chosen.data(), count, expected);
        Arrangement got;
        cache.Arrange(chosen.data(), count, got);
        ASSERT_EQ(got.cost, expected.cost) << trial;
        ASSERT_EQ(got.count, expected.count);
        ASSERT_EQ(got.order, expected.order);
        ASSERT_EQ(got.wordClass, expected.wordClass);
        ASSERT_EQ(got.iterations, expected.iterations);
    }
}

// The key read straight off a word is the packed whole profile, for the
// Thousands of distinct combinations make the table double several times;
// what was remembered before a doubling still answers as ArrangeWords does,
// and so do combinations that meet a slot of the outgrown table holding
// another one.
TEST(ArrangementCacheTest, AnswersHoldAcrossDoublings) {
    const char* texts[] = {"A", "AN", "APPLE", "TREE", "OWL", "IDEA"};
    std::vector<Subword> words(48);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i].text = texts[i % std::size(texts)];
        words[i].partsOfSpeech = static_cast<std::uint32_t>(0x9e37'79b9u * (i + 1)) & 0x3fffu;
    }
    std::mt19937 random(5);
    std::vector<std::vector<const Subword*>> combinations(6000);
    for (auto& chosen : combinations) {
        const int count = 2 + static_cast<int>(random() % 5);
        for (int i = 0; i < count; ++i)
            chosen.push_back(&words[random() % words.size()]);
    }
    ArrangementCache cache;
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t c = 0; c < combinations.size(); ++c) {
            const auto& chosen = combinations[pass == 1 ? combinations.size() - 1 - c : c];
            const int count = static_cast<int>(chosen.size());
            Arrangement expected;
            ArrangeWords(chosen.data(), count, expected);
            Arrangement got;
            cache.Arrange(chosen.data(), count, got);
            ASSERT_EQ(got.cost, expected.cost) << pass << " " << c;
            ASSERT_EQ(got.order, expected.order);
            ASSERT_EQ(got.wordClass, expected.wordClass);
        }
    }
}

// article and vowel cases and for words with more classes than are used.
TEST(ArrangementCacheTest, KeyOfAWordIsItsPackedProfile) {
    const char* texts[] = {"A",   "a",     "AN",   "An",    "RUN A", "RUN AN", "BRA",  "TAN",
                           "'AN", "X  AN", "IDEA", "EAGLE", "owl",   "Umpire", "YAK",  "",
                           "N",   "AA",    "A AN", "ANA",   "ban",   "e",      "O'AN", "TREE"};
    const std::uint32_t classes[] = {0,           1,           0b1010,      0x3ff,      0x7ff,
                                     0x3fff'ffff, 0xffff'ffff, 0x2000'0001, 0xc000'0000};
    for (const char* text : texts) {
        for (const std::uint32_t pos : classes) {
            Subword word;
            word.text = text;
            word.partsOfSpeech = pos;
            EXPECT_EQ(PackedProfileOf(word), PackedProfile(MakeWordProfile(word)))
                << '"' << text << "\" " << std::hex << pos;
        }
    }
}

// Words are known by address: a later search's word where an earlier one
// lay is taken for itself once the cache forgets the words.
TEST(ArrangementCacheTest, ForgottenWordsAreReadAfresh) {
    Subword first;
    Subword second;
    first.text = "APPLE";
    second.text = "TREE";
    first.partsOfSpeech = 0b11;
    second.partsOfSpeech = 0x20;
    const Subword* pair[] = {&first, &second};
    Arrangement before;
    ArrangeWords(pair, 2, before);
    ArrangementCache cache;
    Arrangement got;
    cache.Arrange(pair, 2, got);
    ASSERT_EQ(got.cost, before.cost);

    first.text = "AN";  // another word, same classes, same address
    Arrangement after;
    ArrangeWords(pair, 2, after);
    ASSERT_NE(after.cost, before.cost) << "the fixture must change the arrangement";
    cache.ForgetWords();
    cache.Arrange(pair, 2, got);
    EXPECT_EQ(got.cost, after.cost);
    EXPECT_EQ(got.order, after.order);
    EXPECT_EQ(got.wordClass, after.wordClass);
}

TEST(ArrangementCacheTest, ProfilesDifferInEveryPart) {
    const WordProfile base = MakeWordProfile(0b1010, "TREE");
    for (const WordProfile& other : {MakeWordProfile(0b1011, "TREE"), MakeWordProfile(0b1010, "A"),
                                     MakeWordProfile(0b1010, "AN"), MakeWordProfile(0b1010, "OWL"),
                                     MakeWordProfile(0, "TREE")}) {
        EXPECT_NE(PackedProfile(other), PackedProfile(base));
    }
    EXPECT_EQ(PackedProfile(MakeWordProfile(0b1010, "THE")), PackedProfile(base));
}

}  // namespace
}  // namespace quorlax
