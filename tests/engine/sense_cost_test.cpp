#include "engine/search/sense_cost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "engine/search/anagram_search.h"
#include "engine_fixture.h"
#include "search_fixture.h"

namespace quorlax {
namespace {

using testing::kEvilDogs;
using testing::LexiconOf;
using testing::RunSearch;
using testing::SearchSettings;

Subword MakeWord(const char* text, std::uint32_t partsOfSpeech, std::uint32_t attributes = 0) {
    Subword w;
    w.text = text;
    w.partsOfSpeech = partsOfSpeech;
    w.attributes = attributes;
    return w;
}

TEST(SenseScoringTest, ChargesWordsRisingWithTheirCountRepeatsAndToneUnderMix) {
    const Subword dog = MakeWord("DOG", pos::kNoun);
    const Subword god = MakeWord("GOD", pos::kNoun);
    const Subword cad = MakeWord("CAD", pos::kNoun, attr::kMildSatire);
    const std::int32_t three = 2 * kSenseWordCost + kSenseWordRise;
    const struct {
        const char* name;
        std::vector<const Subword*> words;
        bool mix;
        std::int32_t cost;
    } cases[] = {
        {"one word", {&dog}, true, 0},
        {"one tone word", {&cad}, true, 0},
        {"two words", {&dog, &god}, true, kSenseWordCost},
        {"three words", {&dog, &god, &dog}, false, three + kSenseRepeatCost},
        {"four words",
         {&dog, &god, &cad, &god},
         false,
         3 * kSenseWordCost + 3 * kSenseWordRise + kSenseRepeatCost},
        {"a tone word among two, Mix", {&cad, &dog}, true, kSenseWordCost + kSenseToneWordCost},
        {"a tone word among two, other emphasis", {&cad, &dog}, false, kSenseWordCost},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SenseWordsCost(c.words.data(), static_cast<int>(c.words.size()), c.mix), c.cost)
            << c.name;
    }
}

TEST(SenseScoringTest, ChargesVerbOpeningsAndVerbLinksOfAChosenOrder) {
    const struct {
        std::vector<std::int8_t> classes;
        std::int32_t cost;
    } orders[] = {
        {{1, 5}, 0},                       // noun, verb
        {{4, 1}, kSenseVerbOpeningCost},   // verb first
        {{1, 8, 12}, kSenseVerbLinkCost},  // two verbs in a row
        {{15, 7, 1}, kSenseVerbOpeningCost + kSenseVerbLinkCost},
        {{16, 19, 1}, 0},  // adjective, adverb, noun
        {{kClassless, 4}, 0},
    };
    for (const auto& o : orders) {
        Arrangement a;
        a.count = static_cast<int>(o.classes.size());
        for (int p = 0; p < a.count; ++p)
            a.wordClass[p] = o.classes[p];
        EXPECT_EQ(SenseOrderCost(a), o.cost) << ::testing::PrintToString(o.classes);
    }
}

// One reading of an order: its cost in score units and how uneven its
// junctions are, as the arranger is meant to weigh them.
struct Reading {
    std::int32_t cost = 0;
    std::int32_t unevenness = 0;
};

bool IsVerb(int c) {
    return c >= 4 && c <= 15;
}

Reading ReadingOf(const std::vector<const Subword*>& words, const std::vector<int>& classes) {
    Reading r;
    auto junction = [&](int from, int to) {
        int table = from < 0 || to < 0 ? kClasslessJunctionCost : ClassCost[from][to];
        if (from == 21 && to == 0)
            table = kSensePronounEndCost;
        r.cost += 3 * table;
        r.unevenness += table * table;
        if (from == 0 && IsVerb(to))
            r.cost += kSenseVerbOpeningCost;
        if (IsVerb(from) && IsVerb(to))
            r.cost += kSenseVerbLinkCost;
        if (from != 0 && to != 0 && table > kSenseFairJunction)
            r.cost += kSenseDearJunctionCost * (table - kSenseFairJunction);
    };
    junction(0, classes[0]);
    for (std::size_t p = 1; p < words.size(); ++p) {
        junction(classes[p - 1], classes[p]);
        const std::string& before = words[p - 1]->text;
        const bool vowel = std::string("AEIOU").find(words[p]->text[0]) != std::string::npos;
        if ((before == "AN" && !vowel) || (before == "A" && vowel))
            r.cost += 3 * kArticlePenalty;
    }
    junction(classes.back(), 0);
    return r;
}

std::vector<int> ClassesOf(const Subword& w) {
    std::vector<int> classes;
    for (int k = 1; k < kWordClassCount; ++k) {
        if (w.partsOfSpeech & (1u << k))
            classes.push_back(k);
    }
    if (classes.empty())
        classes.push_back(-1);
    return classes;
}

// The cheapest reading over every order and class combination, by brute force.
Reading BestReading(std::vector<const Subword*> words) {
    Reading best{INT32_MAX, INT32_MAX};
    std::sort(words.begin(), words.end());
    do {
        std::vector<std::vector<int>> choices;
        for (const Subword* w : words)
            choices.push_back(ClassesOf(*w));
        std::vector<std::size_t> at(words.size(), 0);
        for (;;) {
            std::vector<int> classes;
            for (std::size_t i = 0; i < words.size(); ++i)
                classes.push_back(choices[i][at[i]]);
            const Reading r = ReadingOf(words, classes);
            if (r.cost < best.cost || (r.cost == best.cost && r.unevenness < best.unevenness))
                best = r;
            std::size_t i = 0;
            while (i < at.size() && ++at[i] == choices[i].size())
                at[i++] = 0;
            if (i == at.size())
                break;
        }
    } while (std::next_permutation(words.begin(), words.end()));
    return best;
}

// Over random words, the arranger finds the cheapest reading of all orders
// and, among equally cheap ones, the most even; the order and classes it
// reports have that reading, and a remembered answer is the same answer.
TEST(SenseScoringTest, ArrangesTheCheapestAndThenMostEvenReading) {
    const char* texts[] = {"A", "AN", "EGG", "TOY", "ME", "OWL"};
    const std::uint32_t codes[] = {pos::kNoun,
                                   pos::kPluralNoun,
                                   pos::kTransBase,
                                   pos::kVerbPast,
                                   pos::kAdjective,
                                   pos::kAdverb,
                                   pos::kPronoun,
                                   pos::kPreposition,
                                   pos::kIntransThird,
                                   pos::kIndefiniteArticle,
                                   pos::kDefiniteArticle,
                                   0};
    std::mt19937 random(29);
    std::vector<Subword> pool;
    for (int i = 0; i < 40; ++i) {
        std::uint32_t bits = 0;
        for (int k = 0, n = 1 + static_cast<int>(random() % 3); k < n; ++k)
            bits |= codes[random() % std::size(codes)];
        pool.push_back(MakeWord(texts[random() % std::size(texts)], bits));
    }
    SenseArranger arranger;
    for (int round = 0; round < 300; ++round) {
        const int count = 2 + static_cast<int>(random() % (kSenseOrderedWords - 1));
        std::vector<const Subword*> words;
        for (int i = 0; i < count; ++i)
            words.push_back(&pool[random() % pool.size()]);
        SCOPED_TRACE(round);
        Arrangement first;
        const std::int32_t cost = arranger.Arrange(words.data(), count, first);
        const Reading best = BestReading(words);
        ASSERT_EQ(cost, best.cost);
        ASSERT_EQ(first.count, count);
        std::vector<const Subword*> ordered;
        std::vector<int> classes;
        for (int p = 0; p < count; ++p) {
            ordered.push_back(words[first.order[p]]);
            classes.push_back(first.wordClass[p]);
        }
        const Reading chosen = ReadingOf(ordered, classes);
        EXPECT_EQ(chosen.cost, best.cost);
        EXPECT_EQ(chosen.unevenness, best.unevenness);

        Arrangement again;
        EXPECT_EQ(arranger.Arrange(words.data(), count, again), cost);
        EXPECT_EQ(again.order, first.order);
        EXPECT_EQ(again.wordClass, first.wordClass);
    }
}

// The table reads a noun that can be a transitive verb as the verb when it
// opens a line ("place to see"); a reader takes the noun.
TEST(SenseScoringTest, PrefersANounOpeningToAVerbReading) {
    const Subword place = MakeWord("PLACE", pos::kNoun | pos::kTransBase);
    const Subword owl = MakeWord("OWL", pos::kNoun);
    const Subword* nouns[] = {&place, &owl};
    Arrangement plain;
    ArrangeWords(nouns, 2, plain);
    ASSERT_EQ(plain.wordClass[0], 8);  // the table reads the verb, for 1 against 3
    SenseArranger arranger;
    Arrangement sense;
    EXPECT_EQ(arranger.Arrange(nouns, 2, sense), 3 * 3);
    EXPECT_EQ(sense.wordClass[0], 1);
    EXPECT_EQ(sense.wordClass[1], 1);
}

// A kept anagram, with what the plain scoring makes of its words as shown.
struct Kept {
    int words = 0;
    std::int32_t score = 0;
    std::int32_t plainScore = 0;      // the words' scores plus 3 times the plain arrangement
    bool inPlainOrder = false;        // shown in the order the plain arrangement picks
    std::int32_t senseWordsCost = 0;  // SenseWordsCost of its words
};

// Kept anagrams by their word-set key.
std::map<std::string, Kept> KeptByKey(const std::string& subject, bool sense) {
    const auto owned = std::make_unique<AnagramEngine>();  // too big for the stack
    AnagramEngine& engine = *owned;
    engine.UseLexiconImage(LexiconOf(kEvilDogs));
    engine.settings = SearchSettings();
    engine.settings.senseScoring = sense;
    engine.exhaustive = true;
    EXPECT_TRUE(engine.SetSubject(subject));
    engine.targetStage = Stage::Search;
    EXPECT_EQ(RunSearch(engine), StepResult::Done);
    std::map<std::string, Kept> byKey;
    for (int i = 1; i <= engine.keptAnagrams.Count(); ++i) {
        const Anagram* a = engine.keptAnagrams.At(i);
        const std::vector<const Subword*> words(a->words.begin(), a->words.end());
        Kept k;
        k.words = static_cast<int>(words.size());
        k.score = a->score;
        std::vector<std::string> texts;
        for (const Subword* w : words) {
            k.plainScore += w->score;
            texts.push_back(w->text);
        }
        k.inPlainOrder = true;
        if (k.words > 1) {
            Arrangement plain;
            ArrangeWords(words.data(), k.words, plain);
            k.plainScore += 3 * plain.cost;
            for (int p = 0; p < k.words; ++p)
                k.inPlainOrder = k.inPlainOrder && plain.order[p] == p;
        }
        k.senseWordsCost = SenseWordsCost(words.data(), k.words, engine.settings.emphasisMix);
        std::sort(texts.begin(), texts.end());
        byKey[::testing::PrintToString(texts)] = k;
    }
    return byKey;
}

// The walk counts each placed word's share of the word-count cost in its
// bounds; they must stay lower bounds: a small kept list under a falling
// threshold ends with exactly the best scores an exhaustive run finds.
TEST(SenseScoringTest, TheWalksBoundsKeepTheBestScoresWithSenseScoringOn) {
    const struct {
        const char* name;
        std::vector<std::string> lexicon;
        std::string subject;
        int keep;
        int maxWords;  // 0: no word limit
    } cases[] = {
        {"evil dogs", kEvilDogs, "evil dogs", 8, 0},
        {"random, four words", testing::RandomLexicon("listen silent", 250, 2), "listen silent", 30,
         4},
        {"random, repeated letters", testing::RandomLexicon("banana bandana", 200, 3),
         "banana bandana", 25, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scores = [&](bool exhaustive, int keep) {
            const auto owned = std::make_unique<AnagramEngine>();
            AnagramEngine& engine = *owned;
            engine.UseLexiconImage(LexiconOf(c.lexicon));
            engine.settings = SearchSettings();
            engine.settings.senseScoring = true;
            engine.settings.keepCount = keep;
            engine.settings.maxWords = c.maxWords > 0;
            engine.settings.maxWordsCount = c.maxWords > 0 ? c.maxWords : 3;
            engine.exhaustive = exhaustive;
            EXPECT_TRUE(engine.SetSubject(c.subject));
            engine.targetStage = Stage::Search;
            EXPECT_EQ(RunSearch(engine), StepResult::Done);
            std::vector<std::int32_t> found;
            for (int i = 1; i <= engine.keptAnagrams.Count(); ++i)
                found.push_back(engine.keptAnagrams.At(i)->score);
            std::sort(found.begin(), found.end());
            return found;
        };
        std::vector<std::int32_t> all = scores(true, 1'000'000);
        ASSERT_GT(all.size(), static_cast<std::size_t>(c.keep));
        all.resize(static_cast<std::size_t>(c.keep));
        EXPECT_EQ(scores(false, c.keep), all);
    }
}

// Off, every score is the words' plus three times the plain arrangement cost,
// shown in the plain order; on, the same word sets are kept, a one-word
// anagram scores the same and a longer one pays at least its words' sense
// cost on top of the plain score.
TEST(SenseScoringTest, OffScoresArePlainAndOnTheSameSetsCostMore) {
    const auto plain = KeptByKey("evil dogs", false);
    const auto sense = KeptByKey("evil dogs", true);
    ASSERT_GT(plain.size(), 10u);
    ASSERT_EQ(plain.size(), sense.size());
    int several = 0;
    for (const auto& [key, p] : plain) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(sense.contains(key));
        const Kept& s = sense.at(key);
        EXPECT_EQ(p.score, p.plainScore);
        EXPECT_TRUE(p.inPlainOrder);
        if (p.words == 1) {
            EXPECT_EQ(s.score, p.score);
            continue;
        }
        ++several;
        EXPECT_GE(s.score, p.score + s.senseWordsCost);
    }
    EXPECT_GT(several, 10);
}

}  // namespace
}  // namespace quorlax
