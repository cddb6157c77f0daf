#include <gtest/gtest.h>

#include <functional>

#include "engine/anagram_engine.h"
#include "engine/words/score_percent.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

using testing::MakeLexicon;
using testing::PlainSettings;
using testing::RunSteps;
using testing::ScratchFolder;
using testing::Stored;

constexpr char kZeroWords[] =
    "Limiting the number of words to zero is guaranteed to produce no anagrams at all. Switch "
    "the Maximum words flag off or set the number of words higher.";
constexpr char kZeroKeep[] = "Keeping zero anagrams will not achieve anything useful.";
constexpr char kNoSource[] =
    "With the lexicon switched off and no custom dictionaries selected finding anagrams is "
    "impossible. Select one or more custom dictionaries or switch the \"Use custom dictionaries "
    "only\" flag off.";

// An engine that has scanned "a cat last" once with a baseline of settings,
// and one custom dictionary selected.
class InputPassTest : public ::testing::Test {
  protected:
    void SetUp() override { Prepare(Baseline()); }

    void Prepare(const RunSettings& settings) {
        holder = std::make_unique<AnagramEngine>();
        AnagramEngine& engine = *holder;
        engine.SetProgramDirectory(folder.Path());
        folder.Write("dictionaries/mine.txt", "tacs,N\n");
        folder.Write("dictionaries/other.txt", "acts,N\n");
        PopulateDictionaryList(engine.dictionaryDirectory, engine.dictionaries);
        engine.dictionaries.entries[0].selected = true;
        engine.UseLexiconImage(MakeLexicon({"AT LAST5#s", "CAT5#N", "SALT5#N"}));
        engine.settings = settings;
        ASSERT_TRUE(engine.SetSubject("a cat last"));
        engine.targetStage = Stage::Word;
        ASSERT_EQ(RunSteps(engine), StepResult::Done);
        ASSERT_EQ(engine.subwordTotal, 4);
    }

    static RunSettings Baseline() {
        RunSettings s = PlainSettings();
        s.minQuality = true;
        s.minQualityPercent = 40;
        s.timeLimit = true;
        s.timeLimitSeconds = 60;
        s.maxWords = false;
        s.maxWordsCount = 3;
        return s;
    }

    // Back to the Input stage and one Input pass, as a front end does.
    StepResult InputPass() {
        holder->SetStage(Stage::Input);
        holder->targetStage = Stage::Word;
        return holder->Step();
    }

    ScratchFolder folder;
    std::unique_ptr<AnagramEngine> holder;
};

TEST_F(InputPassTest, DecisionsAgainstThePreviousPass) {
    AnagramEngine* engine = holder.get();
    using Change = std::function<void(AnagramEngine&)>;
    const auto R = InputDecision::Rescan;
    const auto S = InputDecision::Research;
    const auto T = InputDecision::Trim;
    struct Case {
        const char* name;
        Change change;
        InputDecision expected;
    } cases[] = {
        {"nothing", [](AnagramEngine&) {}, T},
        {"other letters", [](AnagramEngine& e) { e.SetSubject("a cat lasts"); }, R},
        {"same letters, no shuffle", [](AnagramEngine& e) { e.SetSubject("last act, a"); }, T},
        {"shuffle", [](AnagramEngine& e) { e.settings.shuffle = true; }, R},
        {"male", [](AnagramEngine& e) { e.settings.genderMale = true; }, R},
        {"female", [](AnagramEngine& e) { e.settings.genderFemale = true; }, R},
        {"inanimate alone", [](AnagramEngine& e) { e.settings.genderInanimate = false; }, T},
        {"plural", [](AnagramEngine& e) { e.settings.plural = true; }, R},
        {"satire", [](AnagramEngine& e) { e.settings.emphasisSatire = true; }, R},
        {"flattery", [](AnagramEngine& e) { e.settings.emphasisFlattery = true; }, R},
        {"mix", [](AnagramEngine& e) { e.settings.emphasisMix = true; }, R},
        {"neutral alone", [](AnagramEngine& e) { e.settings.emphasisNeutral = false; }, T},
        {"dropped H", [](AnagramEngine& e) { e.settings.droppedH = true; }, R},
        {"vulgar", [](AnagramEngine& e) { e.settings.vulgar = true; }, R},
        {"custom only", [](AnagramEngine& e) { e.settings.customOnly = true; }, R},
        {"interjections", [](AnagramEngine& e) { e.settings.interjections = true; }, R},
        {"british", [](AnagramEngine& e) { e.settings.british = true; }, R},
        {"american", [](AnagramEngine& e) { e.settings.american = true; }, R},
        {"subword changes", [](AnagramEngine& e) { e.settings.useSubwordChanges = true; }, R},
        {"second tier, vulgar off", [](AnagramEngine& e) { e.settings.offensiveSecondTier = true; },
         R},
        {"other dictionary", [](AnagramEngine& e) { e.dictionaries.entries[1].selected = true; },
         R},
        {"min quality off", [](AnagramEngine& e) { e.settings.minQuality = false; }, S},
        {"min quality lower", [](AnagramEngine& e) { e.settings.minQualityPercent = 30; }, S},
        {"min quality higher", [](AnagramEngine& e) { e.settings.minQualityPercent = 50; }, T},
        {"time limit off, list not below worst",
         [](AnagramEngine& e) { e.settings.timeLimit = false; }, T},
        {"time limit off, threshold below worst",
         [](AnagramEngine& e) {
             e.thresholdBelowWorst = true;
             e.settings.timeLimit = false;
         },
         S},
        {"time limit longer, threshold below worst",
         [](AnagramEngine& e) {
             e.thresholdBelowWorst = true;
             e.settings.timeLimitSeconds = 120;
         },
         S},
        {"time limit shorter, threshold below worst",
         [](AnagramEngine& e) {
             e.thresholdBelowWorst = true;
             e.settings.timeLimitSeconds = 30;
         },
         T},
        {"keep more", [](AnagramEngine& e) { e.settings.keepCount = 151; }, S},
        {"keep fewer", [](AnagramEngine& e) { e.settings.keepCount = 10; }, T},
        {"word limit on", [](AnagramEngine& e) { e.settings.maxWords = true; }, S},
        {"word count while off", [](AnagramEngine& e) { e.settings.maxWordsCount = 5; }, T},
        {"archive", [](AnagramEngine& e) { e.settings.includeArchive = true; }, S},
        {"weeded", [](AnagramEngine& e) { e.settings.includeWeeded = true; }, S},
        {"apostrophes", [](AnagramEngine& e) { e.settings.ignoreApostrophes = true; }, S},
        {"pressure", [](AnagramEngine& e) { e.settings.pressure = 9; }, T},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine = holder.get();
        const Subword* before = Stored(*engine, "CAT");
        c.change(*engine);
        ASSERT_EQ(InputPass(), StepResult::StageChanged);
        EXPECT_EQ(engine->stage, Stage::Word);
        EXPECT_EQ(engine->LastInputDecision(), c.expected);
        if (c.expected == R) {
            EXPECT_EQ(engine->subwordTotal, 0);
            EXPECT_EQ(engine->ByRating().Count(), 0);
        } else {
            EXPECT_EQ(Stored(*engine, "CAT"), before) << "subwords must survive";
        }
        // The snapshot is the pass just made.
        EXPECT_EQ(engine->Snapshot().settings, engine->settings);
        EXPECT_EQ(engine->Snapshot().subject, engine->subject.Str());
    }
}

TEST_F(InputPassTest, WordLimitWithZeroIsCheckedFirst) {
    AnagramEngine* engine = holder.get();
    struct Case {
        const char* name;
        bool maxWords;
        int words;
        int keep;
        bool customOnly;
        const char* message;
    } cases[] = {
        {"zero words before all else", true, 0, 0, true, kZeroWords},
        {"zero words but limit off", false, 0, 0, false, kZeroKeep},
        {"zero kept", true, 2, 0, true, kZeroKeep},
        {"custom only, nothing selected", false, 3, 10, true, kNoSource},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine = holder.get();
        for (auto& d : engine->dictionaries.entries)
            d.selected = false;
        engine->settings.maxWords = c.maxWords;
        engine->settings.maxWordsCount = c.words;
        engine->settings.keepCount = c.keep;
        engine->settings.customOnly = c.customOnly;
        engine->targetStage = Stage::Search;
        engine->SetStage(Stage::Input);
        EXPECT_EQ(engine->Step(), StepResult::Failed);
        EXPECT_EQ(engine->messageText, c.message);
        EXPECT_EQ(engine->targetStage, Stage::Input);
        EXPECT_EQ(engine->stage, Stage::Input);
        EXPECT_NE(Stored(*engine, "CAT"), nullptr) << "a refused pass changes nothing";
    }
}

TEST_F(InputPassTest, ShuffleComparesTheNormalisedText) {
    RunSettings shuffled = Baseline();
    shuffled.shuffle = true;
    struct Case {
        const char* name;
        const char* subject;
        InputDecision expected;
    } cases[] = {
        {"case and punctuation", "A CAT,  last!", InputDecision::Trim},
        {"other order", "last act, a", InputDecision::Rescan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(shuffled);
        AnagramEngine& e = *holder;
        ASSERT_TRUE(e.SetSubject(c.subject));
        ASSERT_EQ(InputPass(), StepResult::StageChanged);
        EXPECT_EQ(e.LastInputDecision(), c.expected);
    }
}

TEST_F(InputPassTest, SecondTierWithVulgarOnDoesNotRescan) {
    AnagramEngine* engine = holder.get();
    engine->settings.vulgar = true;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    ASSERT_EQ(engine->LastInputDecision(), InputDecision::Rescan);
    ASSERT_EQ(RunSteps(*engine), StepResult::Done);
    engine->settings.offensiveSecondTier = true;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(engine->LastInputDecision(), InputDecision::Trim);
}

TEST_F(InputPassTest, BackAndForwardKeepsEverything) {
    AnagramEngine* engine = holder.get();
    Subword* cat = Stored(*engine, "CAT");
    ASSERT_NE(cat, nullptr);
    ASSERT_TRUE(engine->AddCompulsory(*cat));
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(engine->LastInputDecision(), InputDecision::Trim);
    EXPECT_EQ(engine->compulsoryWords.size(), 1u);
    EXPECT_EQ(RunSteps(*engine), StepResult::Done);  // the scan is still complete
    EXPECT_EQ(engine->subwordTotal, 1);              // SALT alone fits beside CAT
}

TEST_F(InputPassTest, TighterWordLimitReleasesCompulsoryWords) {
    AnagramEngine* engine = holder.get();
    struct Case {
        const char* name;
        bool wasOn;
        int wasCount;
        bool nowOn;
        int nowCount;
        bool released;
    } cases[] = {
        {"switched on", false, 3, true, 3, true},
        {"lowered while on", true, 5, true, 4, true},
        {"raised while on", true, 4, true, 5, false},
        {"lowered while off", false, 5, false, 2, false},
        {"switched off", true, 3, false, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine = holder.get();
        engine->settings.maxWords = c.wasOn;
        engine->settings.maxWordsCount = c.wasCount;
        ASSERT_EQ(InputPass(), StepResult::StageChanged);
        ASSERT_EQ(RunSteps(*engine), StepResult::Done);
        ASSERT_TRUE(engine->AddCompulsory(*Stored(*engine, "SALT")));
        engine->compulsoryChanged = false;
        engine->settings.maxWords = c.nowOn;
        engine->settings.maxWordsCount = c.nowCount;
        ASSERT_EQ(InputPass(), StepResult::StageChanged);
        EXPECT_EQ(engine->compulsoryWords.empty(), c.released);
        EXPECT_EQ(engine->compulsoryChanged, c.released);
        if (c.released) {
            EXPECT_EQ(engine->subwordTotal, 4);
            EXPECT_EQ(engine->compulsoryScoreSum, 0);
            EXPECT_EQ(engine->SubwordCount(), 4);
        }
    }
}

TEST_F(InputPassTest, RescanReleasesCompulsoryWordsAndCounts) {
    AnagramEngine* engine = holder.get();
    ASSERT_TRUE(engine->AddCompulsory(*Stored(*engine, "SALT")));
    engine->SetSubject("a cat lasts");
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_TRUE(engine->compulsoryWords.empty());
    EXPECT_EQ(engine->compulsoryScoreSum, 0);
    EXPECT_EQ(engine->compulsoryCounts, (std::array<std::int32_t, 26>{}));
    EXPECT_EQ(engine->CategoryCounts, (std::array<std::int32_t, kRatingCount>{}));
    EXPECT_EQ(engine->wordProgress, 0);
    EXPECT_EQ(engine->distinctLetters, 5);
    ASSERT_EQ(RunSteps(*engine), StepResult::Done);
    EXPECT_EQ(engine->subwordTotal, 4);
}

// A change of subject saves the old subject's lists first. Until they can be
// written, the first attempt stops with the reason and keeps them; asking
// again goes ahead, the user having been told.
TEST_F(InputPassTest, UnsavedChangesAreNotDroppedUnseen) {
    AnagramEngine& e = *holder;
    const std::string oldKey = e.CurrentSubjectKey();
    ASSERT_EQ(oldKey, "a_cat_last");
    e.ReRate(*Stored(e, "CAT"), Rating::Superb);
    ASSERT_FALSE(e.subwordChanges.Clean());

    // A file where the data folder should be makes the save fail.
    folder.Write("blocked", "not a folder");
    e.dataDirectory = folder.Path() + "blocked/";
    ASSERT_TRUE(e.SetSubject("a cat lasts"));
    EXPECT_EQ(InputPass(), StepResult::Failed);
    EXPECT_EQ(e.messageText, "Couldn't open file " + e.dataDirectory + oldKey +
                                 "_swchange for saving subword change list.");
    EXPECT_EQ(e.targetStage, Stage::Input);
    EXPECT_EQ(e.CurrentSubjectKey(), oldKey);
    EXPECT_EQ(e.subwordChanges.Entries().size(), 1u);

    EXPECT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(e.CurrentSubjectKey(), "a_cat_lasts");
    EXPECT_TRUE(e.subwordChanges.Empty());
    EXPECT_TRUE(e.subwordChanges.Clean());

    // Without saving (the command line's --no-save) there is nothing to stop for.
    e.saveSubjectFiles = false;
    ASSERT_EQ(RunSteps(e), StepResult::Done);
    e.ReRate(*Stored(e, "CAT"), Rating::Poor);
    ASSERT_TRUE(e.SetSubject("a cat last"));
    EXPECT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_TRUE(e.subwordChanges.Empty());
}

// Anagrams planted in the kept list as a finished search would leave them,
// each with words of its own so that none is a duplicate.
void Plant(AnagramEngine& engine, const std::vector<int>& scores) {
    for (std::size_t i = 0; i < scores.size(); ++i) {
        auto anagram = std::make_unique<Anagram>();
        std::string word;
        for (std::size_t n = i; n > 0 || word.empty(); n /= 26) {
            word.push_back(static_cast<char>('a' + n % 26));
        }
        anagram->displayText = "Cat " + word + ".";
        anagram->score = scores[i];
        ASSERT_EQ(engine.keptAnagrams.StoreAnagram(std::move(anagram), true).outcome,
                  StoreOutcome::Stored);
    }
}

std::vector<int> Scores(int count, int first, int step) {
    std::vector<int> scores;
    for (int i = 0; i < count; ++i)
        scores.push_back(first + step * i);
    return scores;
}

TEST_F(InputPassTest, FewerKeptAnagramsAreTrimmedNotSearchedAgain) {
    AnagramEngine& e = *holder;
    ASSERT_EQ(e.keptAnagrams.Capacity(), 150);
    Plant(e, Scores(40, 100, 1));
    e.scoreThreshold = 500;

    e.settings.keepCount = 10;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(e.LastInputDecision(), InputDecision::Trim);
    EXPECT_EQ(e.keptAnagrams.Count(), 10);
    EXPECT_EQ(e.keptAnagrams.Capacity(), 10);
    EXPECT_EQ(e.keptAnagrams.WorstScore(), 109);
    EXPECT_EQ(e.keptAnagrams.At(1)->score, 100);
    EXPECT_EQ(e.scoreThreshold, 108);

    // Nothing changed: nothing is lost either.
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(e.LastInputDecision(), InputDecision::Trim);
    EXPECT_EQ(e.keptAnagrams.Count(), 10);
    EXPECT_EQ(e.scoreThreshold, 108);

    // More anagrams wanted: a new search, which starts from an empty list.
    e.settings.keepCount = 150;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(e.LastInputDecision(), InputDecision::Research);
    EXPECT_EQ(e.keptAnagrams.Count(), 0);
    EXPECT_EQ(e.keptAnagrams.Capacity(), 150);
}

TEST_F(InputPassTest, NewPressureAppliesAtOnceAndANewSearchIsTimedAfresh) {
    AnagramEngine& e = *holder;
    e.control.currentPressure = 12;  // raised by the time-limit checks
    e.control.nextPressureCheck = 90'000;

    e.settings.pressure = 7;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    ASSERT_EQ(e.LastInputDecision(), InputDecision::Trim);
    EXPECT_EQ(e.control.currentPressure, 7);
    EXPECT_EQ(e.control.nextPressureCheck, 90'000);  // the same search goes on

    e.control.currentPressure = 12;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);  // nothing changed
    EXPECT_EQ(e.control.currentPressure, 12);

    e.settings.keepCount = 1000;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    ASSERT_EQ(e.LastInputDecision(), InputDecision::Research);
    EXPECT_EQ(e.control.nextPressureCheck, 60 * 20);
    EXPECT_EQ(e.control.currentPressure, 7);
}

TEST_F(InputPassTest, HigherMinimumQualityTrimsLowerOneSearchesAgain) {
    AnagramEngine& e = *holder;  // minimum quality 40% in the baseline
    Plant(e, Scores(30, 10, 20));
    e.scoreThreshold = 2000;
    const std::int32_t limit = PercentToScore(60);
    int within = 0;
    for (int score : Scores(30, 10, 20))
        within += score <= limit;
    ASSERT_GT(within, 0);
    ASSERT_LT(within, 30);

    e.settings.minQualityPercent = 60;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(e.LastInputDecision(), InputDecision::Trim);
    EXPECT_EQ(e.keptAnagrams.Count(), within);
    EXPECT_LE(e.keptAnagrams.WorstScore(), limit);
    EXPECT_EQ(e.scoreThreshold, limit);

    e.settings.minQualityPercent = 50;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(e.LastInputDecision(), InputDecision::Research);
    EXPECT_EQ(e.keptAnagrams.Count(), 0);
}

TEST_F(InputPassTest, TrimmingToNothingLeavesAnEmptyList) {
    AnagramEngine& e = *holder;
    Plant(e, {900, 950});
    e.scoreThreshold = 2000;
    e.settings.minQualityPercent = 90;
    ASSERT_EQ(InputPass(), StepResult::StageChanged);
    EXPECT_EQ(e.keptAnagrams.Count(), 0);
    EXPECT_EQ(e.scoreThreshold, PercentToScore(90));
}

}  // namespace
}  // namespace quorlax
