#include "engine/search/anagram_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/words/score_percent.h"
#include "engine_fixture.h"
#include "search_fixture.h"

namespace quorlax {
namespace {

using testing::BruteForceKeys;
using testing::KeptKeys;
using testing::kEvilDogs;
using testing::LexiconOf;
using testing::RandomLexicon;
using testing::RunSearch;
using testing::SearchSettings;

// An engine over a fixture lexicon, stepped to the end of its search with
// every anagram kept unless the case says otherwise.
struct SearchRun {
    explicit SearchRun(const std::vector<std::string>& lexicon, const std::string& subject,
                       RunSettings settings = SearchSettings(), bool exhaustive = true,
                       Clock* clock = nullptr)
        : engine(clock ? std::make_unique<AnagramEngine>(*clock)
                       : std::make_unique<AnagramEngine>()) {
        engine->UseLexiconImage(LexiconOf(lexicon));
        engine->settings = settings;
        engine->exhaustive = exhaustive;
        EXPECT_TRUE(engine->SetSubject(subject));
        engine->targetStage = Stage::Search;
    }

    StepResult Run(int* steps = nullptr) { return RunSearch(*engine, steps); }

    // Kept anagrams as "score text" lines, in kept order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 1; i <= engine->keptAnagrams.Count(); ++i) {
            const Anagram* a = engine->keptAnagrams.At(i);
            lines.push_back(std::to_string(a->score) + " " + a->displayText);
        }
        return lines;
    }

    std::unique_ptr<AnagramEngine> engine;
};

TEST(AnagramSearchTest, FindsExactlyTheWordSetsABruteForceFinds) {
    struct Case {
        const char* name;
        std::vector<std::string> lexicon;
        std::string subject;
        int maxWords;  // 0: no word limit
        std::vector<std::string> compulsory;
        bool noDuplicateWordSets;  // no two subword choices spell one key
    } cases[] = {
        {"evil dogs", kEvilDogs, "evil dogs", 0, {}, true},
        {"evil dogs, two words", kEvilDogs, "evil dogs", 2, {}, true},
        {"evil dogs with GOD compulsory", kEvilDogs, "evil dogs", 0, {"GOD"}, true},
        {"AN twice", {"AN5#I", "NA5#v", "A5#I", "N5#N", "NAAN5#N"}, "an an", 0, {}, true},
        {"two Zs",
         {"ZIP5#N", "ZAP5#V", "ZA5#N", "PI5#N", "PIP5#N", "PAP5#N", "PIZZA5#N", "ZIZ5#N", "AZ5#N",
          "P5#N", "ZAPP5#N"},
         "zip zap",
         0,
         {},
         true},
        {"phrases, two words",
         {"AT LAST5#s", "CAT5#N", "A5#I", "SALT5#N", "CATS5#p", "TA5#!", "LAST5#A", "AT5#P",
          "ACTS5#p", "TALC5#N"},
         "a cat last",
         2,
         {},
         false},
        {"hyphens and apostrophes, two words",
         {"X-RAY5#N", "O'ER5#P", "RAY5#N", "X5#N", "ROE5#N", "ORE5#N", "OX5#N", "YAR5#A", "ROXY5#N",
          "EAR5#N", "ERR5#V", "AX5#N"},
         "x-ray roe",
         2,
         {},
         true},
        {"random, four words",
         RandomLexicon("the quick brown", 300, 1),
         "the quick brown",
         4,
         {},
         true},
        {"random, five words",
         RandomLexicon("listen silent", 250, 2),
         "listen silent",
         5,
         {},
         true},
        {"random, repeated letters",
         RandomLexicon("banana bandana", 200, 3),
         "banana bandana",
         4,
         {},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings settings = SearchSettings();
        settings.maxWords = c.maxWords > 0;
        settings.maxWordsCount = c.maxWords > 0 ? c.maxWords : 3;
        SearchRun run(c.lexicon, c.subject, settings);
        AnagramEngine& engine = *run.engine;
        if (!c.compulsory.empty()) {
            engine.targetStage = Stage::Word;
            ASSERT_EQ(RunSearch(engine), StepResult::Done);
            for (const auto& word : c.compulsory) {
                Subword* subword = testing::Stored(engine, word);
                ASSERT_NE(subword, nullptr) << word;
                ASSERT_TRUE(engine.AddCompulsory(*subword));
            }
            engine.targetStage = Stage::Search;
        }
        const StepResult result = run.Run();

        const int limit = c.maxWords > 0 ? c.maxWords : kMaxAnagramWords;
        const auto expected =
            BruteForceKeys(engine, limit - static_cast<int>(c.compulsory.size()), c.maxWords);
        const auto kept = KeptKeys(engine);
        const std::set<std::string> keptSet(kept.begin(), kept.end());
        EXPECT_EQ(keptSet.size(), kept.size()) << "a word set is kept twice";
        EXPECT_EQ(keptSet, expected);
        EXPECT_EQ(result, expected.empty() ? StepResult::Failed : StepResult::Done);
        // Each set of subwords is judged once: nothing stored twice.
        if (c.noDuplicateWordSets) {
            EXPECT_EQ(engine.Search().anagramsFound, engine.keptAnagrams.Count());
            EXPECT_EQ(engine.Search().duplicatesDropped, 0);
        }
        // The walk ends back at the root with every first word tried.
        EXPECT_EQ(engine.Search().state.depth, 0);
        EXPECT_EQ(engine.Search().firstWordsTried, engine.Index().firstWordsTotal);
    }
}

TEST(AnagramSearchTest, ChainedSubwordsAreSingleWordAnagramsWithoutArrangementCost) {
    // The subject "evil" itself is no anagram of it.
    SearchRun run({"EVIL3#A", "LIVE5#A", "VILE7#A", "VEIL1#N"}, "evil");
    ASSERT_EQ(run.Run(), StepResult::Done);
    const AnagramEngine& engine = *run.engine;
    ASSERT_EQ(engine.keptAnagrams.Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        const Anagram* a = engine.keptAnagrams.At(i);
        ASSERT_EQ(a->words.size(), 1u);
        EXPECT_EQ(a->score, a->words[0]->score) << a->displayText;
        EXPECT_EQ(a->displayText.back(), '.');
    }
    EXPECT_EQ(engine.Index().firstWordsTotal, 1);  // one chain
}

TEST(AnagramSearchTest, TheSameChainTwiceGivesEachPairOnce) {
    SearchRun run({"AN5#I", "NA5#v"}, "an na");
    ASSERT_EQ(run.Run(), StepResult::Done);
    EXPECT_EQ(KeptKeys(*run.engine).size(), 2u);
    const auto keys = KeptKeys(*run.engine);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              (std::set<std::string>{"an_an", "na_na"}));  // "an na" is the subject
    EXPECT_EQ(run.engine->Search().anagramsFound, 2);
    EXPECT_EQ(run.engine->Search().duplicatesDropped, 0);
}

TEST(AnagramSearchTest, AWordLimitOfTwoDropsPhrasesThatMakeThree) {
    RunSettings settings = SearchSettings();
    settings.maxWords = true;
    settings.maxWordsCount = 2;
    // CAT + AT LAST is two subwords but three words; CAT + AT + LAST is never
    // placed at all. Only TACT + SALAT is left.
    const std::vector<std::string> lexicon = {"AT LAST5#s", "CAT5#N", "AT5#P", "LAST5#A"};
    {
        SearchRun run(lexicon, "cat at last", settings);
        ASSERT_EQ(run.Run(), StepResult::Failed);
        EXPECT_EQ(run.engine->messageText,
                  "No anagrams found. You may want to try again with a larger number of permitted "
                  "words.");
        EXPECT_EQ(run.engine->targetStage, Stage::Input);
    }
    std::vector<std::string> more = lexicon;
    more.push_back("TACT5#N");
    more.push_back("SALAT5#N");
    SearchRun run(more, "cat at last", settings);
    ASSERT_EQ(run.Run(), StepResult::Done);
    EXPECT_EQ(KeptKeys(*run.engine), std::vector<std::string>{"salat_tact"});
    EXPECT_EQ(run.engine->Search().anagramsFound, 1);
}

// With a full kept list the threshold follows the worst kept score down, and
// the list ends as the best of everything an exhaustive search finds.
TEST(AnagramSearchTest, AFullKeptListKeepsTheBestAndTheThresholdFollowsTheWorst) {
    const auto lexicon = RandomLexicon("the quick brown", 300, 1);
    RunSettings all = SearchSettings();
    all.maxWords = true;
    all.maxWordsCount = 4;
    SearchRun everything(lexicon, "the quick brown", all);
    ASSERT_EQ(everything.Run(), StepResult::Done);
    std::vector<std::int32_t> scores;
    for (int i = 1; i <= everything.engine->keptAnagrams.Count(); ++i)
        scores.push_back(everything.engine->keptAnagrams.At(i)->score);
    ASSERT_GT(scores.size(), 20u);

    RunSettings few = all;
    few.keepCount = 12;
    SearchRun best(lexicon, "the quick brown", few);
    ASSERT_EQ(best.Run(), StepResult::Done);
    const AnagramEngine& engine = *best.engine;
    ASSERT_EQ(engine.keptAnagrams.Count(), 12);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(engine.keptAnagrams.At(i)->score, scores[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(engine.scoreThreshold, engine.keptAnagrams.WorstScore() - 1);
    EXPECT_GT(engine.Search().anagramsFound, 12);
}

TEST(AnagramSearchTest, SlicingDoesNotChangeWhatIsKept) {
    const auto lexicon = RandomLexicon("listen silent", 250, 2);
    RunSettings settings = SearchSettings();
    settings.maxWords = true;
    settings.maxWordsCount = 5;
    settings.keepCount = 40;

    ManualClock still;  // no time passes: every slice runs to its target
    still.SetStepPerRead(0);
    SearchRun whole(lexicon, "listen silent", settings, true, &still);
    whole.engine->timeSlice = 1'000'000'000;
    int wholeSteps = 0;
    ASSERT_EQ(whole.Run(&wholeSteps), StepResult::Done);

    ManualClock ticking(1);  // every reading is a millisecond later
    SearchRun sliced(lexicon, "listen silent", settings, true, &ticking);
    sliced.engine->timeSlice = 1;
    int slicedSteps = 0;
    ASSERT_EQ(sliced.Run(&slicedSteps), StepResult::Done);

    EXPECT_GT(slicedSteps, wholeSteps + 20);
    EXPECT_EQ(sliced.Lines(), whole.Lines());
    EXPECT_EQ(sliced.engine->Search().anagramsFound, whole.engine->Search().anagramsFound);

    // And a second run of the same is the same.
    ManualClock again(1);
    SearchRun repeat(lexicon, "listen silent", settings, true, &again);
    repeat.engine->timeSlice = 1;
    ASSERT_EQ(repeat.Run(), StepResult::Done);
    EXPECT_EQ(repeat.Lines(), sliced.Lines());
}

// The duplicate index is skipped only where no two choices of subwords can
// spell one word set; everywhere the kept sets stay those of a brute force,
// each once.
TEST(AnagramSearchTest, DuplicatesAreCheckedWhereTheyCanArise) {
    const std::vector<std::string> phrases = {"AT LAST5#s", "CAT5#N", "A5#I",    "SALT5#N",
                                              "CATS5#p",    "TA5#!",  "LAST5#A", "AT5#P"};
    struct Case {
        const char* name;
        std::vector<std::string> lexicon;
        std::string subject;
        bool exhaustive;
        bool checked;
    };
    const Case cases[] = {
        {"single words, exhaustive", kEvilDogs, "evil dogs", true, false},
        {"a phrase spells two words", phrases, "a cat last", true, true},
        {"a threshold restarts the walk", kEvilDogs, "evil dogs", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings settings = SearchSettings();
        settings.minQuality = true;
        settings.minQualityPercent = 0;
        SearchRun run(c.lexicon, c.subject, settings, c.exhaustive);
        ASSERT_EQ(run.Run(), StepResult::Done);
        AnagramEngine& engine = *run.engine;
        EXPECT_EQ(engine.keptAnagrams.ChecksDuplicates(), c.checked);
        const auto kept = KeptKeys(engine);
        const std::set<std::string> keptSet(kept.begin(), kept.end());
        EXPECT_EQ(keptSet.size(), kept.size()) << "a word set is kept twice";
        if (c.exhaustive) {
            EXPECT_EQ(keptSet, BruteForceKeys(engine, kMaxAnagramWords, 0));
        }
    }
}

// The completion bound only saves steps: with time standing still (slices
// end at their first-word targets, where the control acts), every setting
// keeps the same anagrams in the same order with it as without it.
TEST(AnagramSearchTest, CompletionBoundKeepsExactlyWhatTheWalkKeptWithoutIt) {
    struct Case {
        const char* name;
        std::vector<std::string> lexicon;
        std::string subject;
        int keepCount;
        std::int32_t pressure;
        int maxWords;  // 0: no word limit
        bool exhaustive;
        bool sense = false;  // its costs come on top of what the bound counts
    };
    const Case cases[] = {
        {"evil dogs, pressure", kEvilDogs, "evil dogs", 5, 5, 0, false},
        {"evil dogs, pressure, sense scoring", kEvilDogs, "evil dogs", 5, 5, 0, false, true},
        {"random, default pressure, sense scoring", RandomLexicon("the quick brown fox", 500, 5),
         "the quick brown fox", 40, 4, 0, false, true},
        {"random, default pressure", RandomLexicon("the quick brown fox", 500, 5),
         "the quick brown fox", 40, 4, 0, false},
        {"random, high pressure, four words", RandomLexicon("listen silent", 250, 2),
         "listen silent", 20, 9, 4, false},
        {"random, no pressure", RandomLexicon("banana bandana", 200, 3), "banana bandana", 100, 0,
         0, false},
        {"random, exhaustive", RandomLexicon("listen silent", 250, 2), "listen silent", 1'000'000,
         0, 5, true},
    };
    bool saved = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings settings = SearchSettings();
        settings.keepCount = c.keepCount;
        settings.pressure = c.pressure;
        settings.maxWords = c.maxWords > 0;
        settings.maxWordsCount = c.maxWords > 0 ? c.maxWords : 3;
        settings.senseScoring = c.sense;
        struct Outcome {
            std::vector<std::string> lines;
            std::int64_t found = 0;
            std::int64_t steps = 0;
            std::int32_t threshold = 0;
        };
        auto run = [&](bool bound) {
            ManualClock still;
            SearchRun search(c.lexicon, c.subject, settings, c.exhaustive, &still);
            search.engine->timeSlice = 1'000'000'000;
            search.engine->completionBound = bound;
            EXPECT_EQ(search.Run(), StepResult::Done);
            const AnagramEngine& e = *search.engine;
            return Outcome{search.Lines(), e.anagramsFound, e.Search().stepsTaken,
                           e.scoreThreshold};
        };
        const Outcome without = run(false);
        const Outcome with = run(true);
        EXPECT_FALSE(with.lines.empty());
        EXPECT_EQ(with.lines, without.lines);
        EXPECT_EQ(with.found, without.found);
        EXPECT_EQ(with.threshold, without.threshold);
        EXPECT_LE(with.steps, without.steps);
        saved = saved || with.steps < without.steps;
    }
    EXPECT_TRUE(saved) << "the bound never dropped a branch";
}

// Without a score threshold the bound only rules out letters no words use
// up; where every letter is a word of its own nothing is ruled out, so after
// its probe the walk stops asking, and keeps what it keeps without the bound.
// A search with a threshold goes on asking.
TEST(AnagramSearchTest, ExhaustiveSearchStopsAskingABoundThatRulesNothingOut) {
    std::vector<std::string> lexicon = RandomLexicon("the quick brown fox", 300, 11);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        lexicon.push_back(std::string(1, letter) + "5#N");
    RunSettings settings = SearchSettings();
    settings.maxWords = true;
    settings.maxWordsCount = 6;
    auto run = [&](bool exhaustive, bool bound) {
        ManualClock still;
        auto search = std::make_unique<SearchRun>(lexicon, "the quick brown fox", settings,
                                                  exhaustive, &still);
        search->engine->timeSlice = 1'000'000'000;
        search->engine->completionBound = bound;
        EXPECT_EQ(search->Run(), StepResult::Done);
        return search;
    };
    const auto exhaustive = run(true, true);
    EXPECT_FALSE(exhaustive->engine->Search().BoundInUse());
    const auto without = run(true, false);
    EXPECT_GT(exhaustive->Lines().size(), 1000u);
    EXPECT_EQ(exhaustive->Lines(), without->Lines());
    settings.keepCount = 50;
    EXPECT_TRUE(run(false, true)->engine->Search().BoundInUse());
}

// A bound that the end of a slice cuts short is asked again at the next
// slice. With every slice ending at its first reading of the clock, searches
// whose outcome does not depend on where slices end (a threshold held at the
// minimum quality, a kept list never full, no pressure) keep exactly what the
// walk keeps without the bound.
TEST(AnagramSearchTest, CompletionBoundCutShortBySlicesKeepsWhatTheWalkKept) {
    struct Case {
        const char* name;
        std::vector<std::string> lexicon;
        std::string subject;
        int minQuality;
    };
    const Case cases[] = {
        {"listen silent", RandomLexicon("listen silent", 250, 2), "listen silent", 60},
        {"quick brown fox", RandomLexicon("the quick brown fox", 500, 5), "the quick brown fox",
         60},
    };
    std::int64_t cutShort = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings settings = SearchSettings();
        settings.minQuality = true;
        settings.minQualityPercent = c.minQuality;
        ManualClock still;
        SearchRun without(c.lexicon, c.subject, settings, false, &still);
        without.engine->timeSlice = 1'000'000'000;
        without.engine->completionBound = false;
        EXPECT_EQ(without.Run(), StepResult::Done);
        ManualClock ticking(1);
        SearchRun with(c.lexicon, c.subject, settings, false, &ticking);
        with.engine->timeSlice = 1;
        EXPECT_EQ(with.Run(), StepResult::Done);
        EXPECT_FALSE(with.Lines().empty());
        EXPECT_EQ(with.Lines(), without.Lines());
        EXPECT_EQ(with.engine->anagramsFound, without.engine->anagramsFound);
        cutShort += with.engine->Search().boundsCutShort;
    }
    EXPECT_GT(cutShort, 0) << "no slice ended inside a bound";
}

// Subjects that could make a naive walk run away: each step stays bounded,
// no anagram has more than 30 words, and the run ends with a result or a
// message (with an abort to hurry it after a while, as the user would).
TEST(AnagramSearchTest, HostileSubjectsStayBoundedAndEnd) {
    std::vector<std::string> runs;
    std::string as;
    for (int i = 1; i <= 12; ++i)
        runs.push_back((as += "A") + "1#N");
    std::string alphabet, pairs;
    std::vector<std::string> small;
    for (char a = 'A'; a <= 'Z'; ++a) {
        small.push_back(std::string(1, a) + "0#N");
        for (char b = a; b <= 'Z'; b += 5)
            small.push_back(std::string{a, b} + "3#V");
    }
    std::string punctuation;
    const std::string marks = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    for (int i = 0; i < 197; ++i)
        punctuation.push_back(marks[static_cast<std::size_t>(i) % marks.size()]);
    punctuation += "cat";
    std::string everyLetter;
    for (int k = 0; k < 7; ++k)
        everyLetter += "abcdefghijklmnopqrstuvwxyz";
    everyLetter.resize(200, 'e');

    struct Case {
        const char* name;
        std::vector<std::string> lexicon;
        std::string subject;
    } cases[] = {
        {"one letter 200 times", runs, std::string(200, 'a')},
        {"punctuation and three letters",
         {"CAT5#N", "ACT5#V", "AT5#P", "A5#I", "TA5#!"},
         punctuation},
        {"every letter repeated", small, everyLetter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.subject.size(), 200u);
        RunSettings settings = SearchSettings();
        settings.keepCount = 150;
        settings.pressure = 4;
        settings.timeLimit = true;
        ManualClock clock(1);
        SearchRun run(c.lexicon, c.subject, settings, false, &clock);
        AnagramEngine& engine = *run.engine;
        StepResult result = StepResult::MoreWork;
        int steps = 0;
        std::int64_t longest = 0;
        while (result != StepResult::Done && result != StepResult::Failed) {
            ASSERT_LT(steps, 200'000) << "no end in sight";
            if (steps == 5'000)
                engine.abortRequested = true;
            engine.paused = false;
            const std::int64_t before = clock.NowMs();
            result = engine.Step();
            longest = std::max(longest, clock.NowMs() - before);
            ++steps;
            ASSERT_LE(engine.Search().state.depth, kMaxAnagramWords);
        }
        // The clock moves a millisecond per reading and the time is read
        // every 500 iterations: a step that ran away would show here.
        EXPECT_LT(longest, 2000);
        if (result == StepResult::Failed) {
            EXPECT_FALSE(engine.messageText.Empty());
        }
        for (int i = 1; i <= engine.keptAnagrams.Count(); ++i)
            EXPECT_LE(engine.keptAnagrams.At(i)->wordCount, kMaxAnagramWords);
    }
}

// A streamed run of a long subject finds billions of sets: the count carries
// from slice to slice in full, and a stream with nothing kept still ends as
// a search that found something.
TEST(AnagramSearchTest, TheFoundCountGoesPastThirtyTwoBits) {
    struct Counter : AnagramSink {
        void Found(const Anagram&) override { ++sets; }
        std::int64_t sets = 0;
    };
    const auto lexicon = RandomLexicon("listen silent", 250, 2);
    RunSettings settings = SearchSettings();
    settings.maxWords = true;
    settings.maxWordsCount = 5;
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "kept");
        constexpr std::int64_t kOffset = (std::int64_t{1} << 32) - 3;
        ManualClock ticking(1);
        SearchRun run(lexicon, "listen silent", settings, true, &ticking);
        run.engine->timeSlice = 1;
        Counter counter;
        if (streamed)
            run.engine->streamTo = &counter;
        // Into the walk, then as if billions had been found before.
        while (run.engine->anagramsFound == 0) {
            run.engine->paused = false;
            const StepResult result = run.engine->Step();
            ASSERT_NE(result, StepResult::Done);
            ASSERT_NE(result, StepResult::Failed);
        }
        const std::int64_t before = run.engine->anagramsFound;
        run.engine->anagramsFound += kOffset;
        ASSERT_EQ(run.Run(), StepResult::Done);
        const std::int64_t sets = streamed ? counter.sets : run.engine->keptAnagrams.Count();
        ASSERT_GT(sets, before + 10);  // the walk went on over several slices
        EXPECT_EQ(run.engine->anagramsFound, kOffset + sets);
    }
}

}  // namespace
}  // namespace quorlax
