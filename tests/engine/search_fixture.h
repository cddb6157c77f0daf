// Helpers for the search tests: a by-rating store filled by hand, fixture
// lexicons, a Step loop that also resumes a paused search, and an
// independent enumerator of the word sets a subject allows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/anagram_engine.h"
#include "engine/anagrams/word_set_key.h"
#include "engine/base/letter_counts.h"
#include "engine/lexicon/lexicon_writer.h"
#include "engine_fixture.h"

namespace quorlax::testing {

// A small lexicon of the letters of EVIL DOGS: nouns, verbs, adjectives and
// chains of words sharing their letters.
inline const std::vector<std::string> kEvilDogs = {
    "DEVIL5#N", "DEVILS5#p", "DIG5#V",  "DIGS5#T",  "DOG5#N",  "DOGS5#p",  "DOVE5#N",
    "DOVES5#p", "EVIL5#A",   "GEL5#N",  "GELS5#p",  "GOD5#N",  "GODS5#p",  "I5#r",
    "ID5#N",    "IS5#V",     "LED5#V",  "LEG5#N",   "LEGS5#p", "LID5#N",   "LIDS5#p",
    "LIVE5#A",  "LIVED5#Z",  "LO5#!",   "LOG5#N",   "LOGS5#p", "OD5#N",    "OIL5#N",
    "OILS5#p",  "SLID5#Z",   "SO5#v",   "SOD5#N",   "SOIL5#N", "SOLID5#A", "VEIL5#N",
    "VEILS5#p", "VILE5#A",   "VOID5#N", "VOIDS5#p", "GOLD5#N", "GOLDS5#p", "OLDIES5#p",
};

// Subwords in a by-rating store, as the scan would leave them.
class SubwordFixture {
  public:
    SubwordFixture() {
        store.Init([](Subword* s) { delete s; }, CompareByRating);
    }

    Subword* Add(const std::string& text, int score, std::uint32_t partsOfSpeech = pos::kNoun) {
        auto* subword = new Subword;
        subword->text = text;
        subword->score = static_cast<std::uint8_t>(score);
        subword->scanScore = static_cast<std::uint8_t>(score);
        subword->groupScore = static_cast<std::uint8_t>(score);
        subword->partsOfSpeech = partsOfSpeech;
        subword->storeOrder = ++stored;
        store.Insert(subword, score);
        return subword;
    }

    std::vector<Subword*> InOrder() const {
        std::vector<Subword*> all;
        for (auto* e = store.First(); e; e = OrderedStore<Subword>::Next(e))
            all.push_back(e->Payload());
        return all;
    }

    OrderedStore<Subword> store;
    int stored = 0;
};

inline std::vector<std::uint8_t> LexiconOf(std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    LexiconWriter writer;
    for (const auto& entry : entries) {
        std::string error;
        EXPECT_TRUE(writer.Add(entry, &error)) << entry << ": " << error;
    }
    return writer.Finish();
}

// Words spelt from random letters of the subject, with random parts of
// speech, so that many share their letters and many repeat letters.
inline std::vector<std::string> RandomLexicon(const std::string& subject, int count,
                                              unsigned seed) {
    static const char* kCodes[] = {"N", "p", "V", "A", "v", "P", "D", "I", "r", "s", "NV", "!"};
    const auto counts = LetterCounts::Of(subject);
    std::string pool;
    for (int i = 0; i < 26; ++i)
        pool += std::string(counts.count[i], char('A' + i));
    std::mt19937 random(seed);
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) {
        std::shuffle(pool.begin(), pool.end(), random);
        const std::string word = pool.substr(0, 1 + random() % 5);
        entries.push_back(word + char('0' + random() % 10) + "#" + kCodes[random() % 12]);
    }
    return entries;
}

// Settings that keep every anagram: no pressure, no time limit, room for all.
inline RunSettings SearchSettings() {
    RunSettings settings = PlainSettings();
    settings.timeLimit = false;
    settings.pressure = 0;
    settings.keepCount = 1'000'000;
    return settings;
}

// Steps as a front end does until Done or Failed; a search that paused itself
// is continued, as the user would.
inline StepResult RunSearch(AnagramEngine& engine, int* steps = nullptr, int limit = 2'000'000) {
    int count = 0;
    StepResult result;
    do {
        engine.paused = false;
        result = engine.Step();
        ++count;
    } while (result != StepResult::Done && result != StepResult::Failed && count < limit);
    if (steps)
        *steps = count;
    EXPECT_LT(count, limit) << "search never finished";
    return result;
}

// The word-set keys of the kept anagrams, in kept order.
inline std::vector<std::string> KeptKeys(const AnagramEngine& engine,
                                         bool keepApostrophes = false) {
    std::vector<std::string> keys;
    for (int i = 1; i <= engine.keptAnagrams.Count(); ++i)
        keys.push_back(WordSetKey(engine.keptAnagrams.At(i)->displayText, keepApostrophes));
    return keys;
}

// Every multiset of usable subwords whose letters, with the compulsory
// words', are exactly the subject's, of at most `maxWords` words placed
// beside the compulsory ones and (when `maxTextWords` > 0) at most that many
// words of text in all: its word-set keys. Written without the index: plain
// recursion over the subwords in store order.
inline std::set<std::string> BruteForceKeys(const AnagramEngine& engine, int maxWords,
                                            int maxTextWords = 0, bool keepApostrophes = false) {
    std::vector<const Subword*> usable;
    std::vector<LetterCounts> letters;
    for (auto* e = engine.ByRating().First(); e; e = SubwordStore::Next(e)) {
        const Subword* s = e->Payload();
        if (s->Has(subword_state::kExcluded))
            continue;
        usable.push_back(s);
        letters.push_back(LetterCounts::Of(s->text));
    }
    std::array<int, 26> left{};
    for (int i = 0; i < 26; ++i)
        left[i] = engine.subjectCounts.count[i] - engine.compulsoryCounts[i];
    std::string compulsoryText;
    for (const Subword* c : engine.compulsoryWords)
        compulsoryText += " " + c->text;

    std::set<std::string> keys;
    std::vector<const Subword*> chosen;
    std::function<void(std::size_t)> walk = [&](std::size_t from) {
        bool done = true;
        for (int v : left)
            done = done && v == 0;
        if (done && !chosen.empty()) {
            std::string text;
            for (const Subword* s : chosen)
                text += s->text + " ";
            text += compulsoryText;
            if (maxTextWords <= 0 || WordCountOf(text) <= maxTextWords)
                keys.insert(WordSetKey(text, keepApostrophes));
            return;
        }
        if (done || static_cast<int>(chosen.size()) >= maxWords)
            return;
        for (std::size_t i = from; i < usable.size(); ++i) {
            bool fits = true;
            for (int k = 0; k < 26 && fits; ++k)
                fits = letters[i].count[k] <= left[k];
            if (!fits)
                continue;
            for (int k = 0; k < 26; ++k)
                left[k] -= letters[i].count[k];
            chosen.push_back(usable[i]);
            walk(i);
            chosen.pop_back();
            for (int k = 0; k < 26; ++k)
                left[k] += letters[i].count[k];
        }
    };
    walk(0);
    // The subject's own words are no anagram of it.
    keys.erase(WordSetKey(engine.subject.View(), keepApostrophes));
    return keys;
}

}  // namespace quorlax::testing
