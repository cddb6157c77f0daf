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
