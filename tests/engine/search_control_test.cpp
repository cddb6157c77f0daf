/*
 * Pins the arithmetic that steers an anagram search, then watches the same rules act inside a
 * running engine. A lower score is better, so loosening raises the score threshold while the
 * percentage that describes it falls. The first group feeds the control functions tables of inputs
 * and expected results. The second builds an engine, overrides state such as its threshold,
 * pressure or clock, and calls Step until it no longer returns MoreWork. Those tests often save a
 * value before a step and compare it afterwards, which is how restarts and wind-down are
 * recognised.
 */
#include "engine/search/search_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/words/score_percent.h"
#include "engine_fixture.h"
#include "search_fixture.h"

namespace quorlax {
namespace {

using testing::LexiconOf;
using testing::RunSearch;
using testing::SearchSettings;

// The rows sit on both sides of the boundaries. Nine letters start at 10%, while 10 and 15 letters
// start at 40%. From 16 letters the number of good words decides: 701 gives 87%, 700 and 301 give
// 80%, and 300 gives 70%.
TEST(SearchControlTest, StartingThresholdFollowsLengthAndGoodWords) {
    RunSettings settings;
    settings.minQuality = false;
    const struct {
        int letters, good, compulsory, percent;
    } cases[] = {
        {9, 5000, 0, 10}, {10, 0, 0, 40},   {15, 900, 0, 40}, {16, 701, 0, 87},
        {16, 700, 0, 80}, {20, 301, 0, 80}, {20, 300, 0, 70}, {20, 0, 30, 70},
    };
    for (const auto& c : cases) {
        // The compulsory count is added to the score, not to the percentage. The last row
        // therefore expects the score for 70% plus 30, a slightly looser threshold than the same
        // subject gets with no compulsory words.
        EXPECT_EQ(StartingThreshold(c.letters, c.good, c.compulsory, settings),
                  PercentToScore(c.percent) + c.compulsory)
            << c.letters << " letters, " << c.good << " good";
    }
    settings.minQuality = true;
    settings.minQualityPercent = 60;
    // Only ever lowered: 70% stays, 10% becomes 60%.
    EXPECT_EQ(StartingThreshold(20, 0, 0, settings), PercentToScore(70));
    // The lowering is in score terms. Five letters would start at 10%, a high score, and the 60%
    // minimum replaces it with a lower and stricter one.
    EXPECT_EQ(StartingThreshold(5, 0, 0, settings), PercentToScore(60));
}

// With 100 first words, each is worth 0.01. Within the current word the first 100 units of the
// third argument add 0.005 of that share each, and later ones 0.0005. So 50 units give 0.4025, and
// 500 give 0.40 + (0.5 + 0.2) * 0.01 = 0.407.
TEST(SearchControlTest, FractionDoneCountsFirstWordsAndAShareOfTheCurrent) {
    EXPECT_DOUBLE_EQ(FractionDone(100, 40, 0), 0.40);
    EXPECT_DOUBLE_EQ(FractionDone(100, 40, 50), 0.40 + 50 * 0.01 * 0.005);
    EXPECT_DOUBLE_EQ(FractionDone(100, 40, 500), 0.40 + (400 * 0.0005 + 0.5) * 0.01);
    // Uncapped, 2000 units would be 0.5 + 1900 * 0.0005 = 1.45 shares, more than the whole word.
    // The result stops 0.00001 short of the next word, so progress cannot overtake the count of
    // words really finished.
    EXPECT_DOUBLE_EQ(FractionDone(100, 40, 2000), 0.40 + 0.01 - 0.00001);
    EXPECT_DOUBLE_EQ(FractionDone(100, 100, 2000), 1.0);
}

// Pressure 5 is the neutral setting: 0.4 * 150 + 1 = 61. Each step below 5 moves a fifth of the
// way towards the end of the list, so pressure 4 adds 178 / 10 = 17 after integer division, giving
// 78. Each step above 5 takes off a tenth of 61, which reaches the front at 15.
TEST(SearchControlTest, PressurePicksAPositionInTheKeptList) {
    EXPECT_EQ(PressurePosition(0.4, 150, 5), 61);
    EXPECT_EQ(PressurePosition(0.4, 150, 4), 61 + (89 * 2) / 10);
    EXPECT_EQ(PressurePosition(0.4, 150, 1), 61 + (89 * 8) / 10);
    EXPECT_EQ(PressurePosition(0.4, 150, 10), 61 - 30);
    EXPECT_EQ(PressurePosition(0.4, 150, 15), 1);
    EXPECT_EQ(PressurePosition(0.4, 150, 16), 1);
    // Here 1.0 * 150 + 1 would be 151, one past the end, so the position is held at the list's
    // length.
    EXPECT_EQ(PressurePosition(1.0, 150, 5), 150);

    // Up to pressure 15 the threshold is one better than the score given. Past 15 the position can
    // move no further forward, so each extra step takes off 8 more: 69 - 8 = 61 at 16 and 69 - 40
    // = 29 at 20. For a score of 20 that would be negative, and the result stops at 1.
    EXPECT_EQ(PressureThreshold(70, 15), 69);
    EXPECT_EQ(PressureThreshold(70, 16), 61);
    EXPECT_EQ(PressureThreshold(70, 20), 29);
    EXPECT_EQ(PressureThreshold(20, 20), 1);
}

TEST(SearchControlTest, LooseningStepsDownThePercentage) {
    RunSettings settings;
    settings.minQuality = false;
    // 5 of 150 kept after a quarter of the search.
    const double fill = 5.0 / 150;
    // The first argument is progress and the second how full the kept list is. At 5% progress even
    // an empty list is left alone. At 11% the list must be less than 0.45 full to loosen, and at
    // 21% a list that is 0.99 full still does. A full list is not loosened at 90%.
    EXPECT_TRUE(ShouldLoosen(0.25, fill));
    EXPECT_FALSE(ShouldLoosen(0.05, 0.0));
    EXPECT_TRUE(ShouldLoosen(0.11, 0.44));
    EXPECT_FALSE(ShouldLoosen(0.11, 0.45));
    EXPECT_TRUE(ShouldLoosen(0.21, 0.99));
    EXPECT_FALSE(ShouldLoosen(0.9, 1.0));

    // The q in the rows is fill divided by fraction, that is, how well the list keeps pace with
    // the search. For the first row it is (5 / 150) / 0.25 = 0.13. The further q falls, the larger
    // the drop. In the last row a drop of 20 would leave 10%, and half of 30 less one gives 14%
    // instead.
    const struct {
        int percent;
        double fill, fraction;
        int expected;
    } cases[] = {
        {80, fill, 0.25, 63},  // q 0.13: 17 lower
        {80, 0.5, 0.4, 76},    // q 1.25: 4 lower
        {80, 0.3, 0.4, 73},    // q 0.75: 7 lower
        {80, 0.22, 0.4, 71},   // q 0.55: 9 lower
        {80, 0.14, 0.4, 66},   // q 0.35: 14 lower
        {80, 0.02, 0.4, 60},   // q 0.05: 20 lower
        {30, 0.02, 0.4, 14},   // s / 2 - 1
    };
    for (const auto& c : cases) {
        const auto loosened =
            LoosenedThreshold(PercentToScore(c.percent), c.fill, c.fraction, settings);
        // This has to be fatal, because the next line dereferences the optional.
        ASSERT_TRUE(loosened.has_value()) << c.percent;
        EXPECT_EQ(*loosened, PercentToScore(c.expected)) << c.percent << " " << c.fill;
    }
    // There is nothing below 0% to loosen to, and that is reported as an empty optional, not as an
    // unchanged threshold.
    EXPECT_FALSE(LoosenedThreshold(PercentToScore(0), 0.0, 0.5, settings).has_value());

    // A minimum quality of 60% is a floor, and at 60% loosening stops.
    settings.minQuality = true;
    settings.minQualityPercent = 60;
    // Without the floor this would be 70 - 17 = 53%, using the same drop as the first row of the
    // table. The minimum holds it at 60%.
    EXPECT_EQ(LoosenedThreshold(PercentToScore(70), fill, 0.25, settings), PercentToScore(60));
    EXPECT_FALSE(LoosenedThreshold(PercentToScore(60), fill, 0.25, settings).has_value());
}

// The estimate doubles with every three letters from 3 s at 40 letters, so 52 letters give 3,000 *
// 2^4 = 48,000 ms. The same growth at 200 letters would come to about 3.4e19 ms, beyond even a
// signed 64-bit integer, so long subjects need their own bound.
TEST(SearchControlTest, ExpectedSearchTimeGrowsWithTheLettersUpToTheLimit) {
    EXPECT_EQ(ExpectedSearchMs(40, false, 0), 3'000);
    EXPECT_EQ(ExpectedSearchMs(43, false, 0), 6'000);
    EXPECT_EQ(ExpectedSearchMs(52, false, 0), 48'000);
    EXPECT_LT(ExpectedSearchMs(10, false, 0), 10);
    EXPECT_EQ(ExpectedSearchMs(52, true, 10), 10'000);
    EXPECT_EQ(ExpectedSearchMs(40, true, 10), 3'000);  // well within the limit
    EXPECT_EQ(ExpectedSearchMs(52, true, 0), 48'000);  // a zero limit caps nothing
    // Subjects of 200 letters stay within range.
    EXPECT_GT(ExpectedSearchMs(200, false, 0), ExpectedSearchMs(60, false, 0));
}

// A long subject covers a tiny fraction of its first words within a time
// limit; the share of the limit used then stands in for it, so that the
// loosening rules still fire while there is time to fill the list.
TEST(SearchControlTest, LooseningProgressCountsTheTimeLimitUsed) {
    const struct {
        double fraction;
        bool limitOn;
        std::int32_t searchTime, limitSeconds;
        double expected;
    } cases[] = {
        {0.001, false, 9'000, 10, 0.001},  // no limit: the fraction alone
        {0.001, true, 500, 10, 0.05},      // 5% of the limit used
        {0.001, true, 2'100, 10, 0.21},
        {0.30, true, 1'000, 10, 0.30},   // ahead of the clock: the fraction
        {0.001, true, 25'000, 10, 1.0},  // past the limit: no more than all
        {0.001, true, 500, 0, 0.001},    // a zero limit divides nothing
    };
    // The result is the larger of the two shares. Search time is in milliseconds and the limit in
    // seconds, so 2,100 of 10 s is 2,100 / 10,000 = 0.21. The time share is capped at 1.0 before
    // it is used.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LooseningProgress(c.fraction, c.limitOn, c.searchTime, c.limitSeconds),
                         c.expected)
            << c.searchTime << " of " << c.limitSeconds << " s";
    }
    // 40 of 1,000 kept after 6% of a 10-second limit: loosen, though the walk
    // has covered only 0.1% of its first words.
    EXPECT_FALSE(ShouldLoosen(0.001, 0.04));
    // 600 ms of 10 s is 0.06, just past the 5% at which even an empty list was still left alone.
    EXPECT_TRUE(ShouldLoosen(LooseningProgress(0.001, true, 600, 10), 0.04));
}

TEST(SearchControlTest, TimeLimitChecksComeEvery2And3PercentOfTheLimit) {
    RunSettings settings;
    settings.timeLimit = true;
    settings.timeLimitSeconds = 60;
    settings.pressure = 4;
    SearchControl control;
    control.currentPressure = 4;
    // Seconds times 20 is 2% of the limit in milliseconds: 60 * 20 = 1,200. Later checks before
    // the limit are seconds times 30 apart, which is 3%, or 1,800 ms.
    control.nextPressureCheck = settings.timeLimitSeconds * 20;
    EXPECT_EQ(control.nextPressureCheck, 1200);

    control.estimatedRemaining = 100'000;  // running late: pressure up
    // 1,201 ms spent plus 100,000 ms remaining is well past the 60,000 ms limit, so the pressure
    // rises by a single step. The next check is counted from the time passed in, not from when
    // this one was due.
    TimeLimitCheck(control, 1201, settings);
    EXPECT_EQ(control.nextPressureCheck, 1201 + 1800);
    EXPECT_EQ(control.currentPressure, 5);
    EXPECT_TRUE(control.pressureChanged);

    // Lowered by hand so that the next check can be seen to leave it alone. Spent and remaining
    // time then add up to 53,001 ms, between 48,000 and 60,000, where the pressure holds.
    control.pressureChanged = false;
    control.estimatedRemaining = 50'000;  // 51 s in all: within 80..100% of the limit
    TimeLimitCheck(control, 3001, settings);
    EXPECT_EQ(control.currentPressure, 5);
    EXPECT_FALSE(control.pressureChanged);

    control.estimatedRemaining = 1'000;  // early: pressure down, never below the setting
    TimeLimitCheck(control, 4801, settings);
    EXPECT_EQ(control.currentPressure, 4);
    // The total is still far below 80% of the limit, but the pressure already equals
    // settings.pressure, which is its lower bound.
    TimeLimitCheck(control, 6601, settings);
    EXPECT_EQ(control.currentPressure, 4);

    TimeLimitCheck(control, 61'000, settings);  // past the limit: every 1.2 s
    EXPECT_EQ(control.nextPressureCheck, 62'200);
}

// The cap is the larger of kTimePressureCap and the user's setting, so a setting of 30 is neither
// lowered nor raised. At INT32_MAX one more step would overflow, as would adding the search time
// to the remaining time in 32 bits.
TEST(SearchControlTest, TimeLimitPressureRisesGraduallyToACap) {
    RunSettings settings;
    settings.timeLimit = true;
    settings.timeLimitSeconds = 1;
    SearchControl control;
    control.estimatedRemaining = INT32_MAX;  // hopelessly late at every check
    struct Case {
        std::int32_t setting;
        std::int32_t cap;
    };
    // The highest setting the command line accepts must not overflow.
    for (const Case c : {Case{4, kTimePressureCap}, Case{30, 30}, Case{INT32_MAX, INT32_MAX}}) {
        SCOPED_TRACE(c.setting);
        settings.pressure = c.setting;
        control.currentPressure = c.setting;
        // Forty checks that rise by at most one each have to be enough to climb from 4 to
        // kTimePressureCap.
        for (int check = 0; check < 40; ++check) {
            const std::int32_t before = control.currentPressure;
            TimeLimitCheck(control, 100 + check, settings);
            EXPECT_LE(control.currentPressure - before, 1);
        }
        EXPECT_EQ(control.currentPressure, c.cap);
    }
}

// Before the limit the verdict depends on spent plus remaining time: 1,000 + 9,001 is 1 ms too
// much and counts as Behind. After it only the time spent matters, so 10,001 to 10,500 ms is
// WindingDown and 10,501 is Over. The last row needs a sum wider than 32 bits.
TEST(SearchControlTest, StandingAgainstTheLimit) {
    struct Case {
        bool limitOn;
        std::int32_t searchTime;
        std::int32_t remaining;
        TimeStanding standing;
    };
    // A 10 s limit: 500 ms of grace past it.
    const Case cases[] = {
        {false, 50'000, 0, TimeStanding::NoLimit},
        {true, 1'000, 8'000, TimeStanding::OnTime},
        {true, 1'000, 9'001, TimeStanding::Behind},
        {true, 10'000, 0, TimeStanding::OnTime},
        {true, 10'001, 0, TimeStanding::WindingDown},
        {true, 10'500, INT32_MAX, TimeStanding::WindingDown},
        {true, 10'501, 0, TimeStanding::Over},
        {true, INT32_MAX, INT32_MAX, TimeStanding::Over},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.searchTime);
        EXPECT_EQ(StandingAgainstLimit(c.limitOn, c.searchTime, c.remaining, 10), c.standing);
    }
    EXPECT_EQ(TimeLimitGraceMs(1), kMinimumGraceMs);
    // The largest limit the program or the command line takes.
    EXPECT_EQ(StandingAgainstLimit(true, 2'000'000'000, 0, 2'000'000), TimeStanding::OnTime);
    // That limit is 2,000,000,000 ms. With its grace it still has to end below INT32_MAX, or a
    // 32-bit search time could never be reported as Over.
    EXPECT_EQ(StandingAgainstLimit(true, INT32_MAX, 0, 2'000'000), TimeStanding::Over);
}

// Each step must strictly lower the threshold, or the loop here would not end. Getting from
// INT32_MAX to zero in 80 steps means losing nearly a quarter per step on average. Small values
// matter too, since a cut that rounds to nothing would stick above zero.
TEST(SearchControlTest, WindDownReachesZeroWithinAFewDozenSteps) {
    for (const std::int32_t start : {1, 7, 220, 1000, INT32_MAX}) {
        SCOPED_TRACE(start);
        std::int32_t threshold = start;
        int steps = 0;
        while (threshold > 0) {
            const std::int32_t next = WindDownThreshold(threshold);
            ASSERT_LT(next, threshold);
            threshold = next;
            ++steps;
        }
        EXPECT_EQ(threshold, 0);
        EXPECT_LE(steps, 80);
    }
    // Zero maps to itself, so winding down again cannot push the threshold negative.
    EXPECT_EQ(WindDownThreshold(0), 0);
}

// The rows fix which cause wins when several apply. A minimum quality above 0% comes first, then
// compulsory words, the word limit, and the custom lexicon. At 0% the quality rule cannot be to
// blame, so the third row blames the word limit. With compulsory words the user goes back to the
// Word stage, otherwise to Input.
TEST(SearchControlTest, NothingFoundSaysWhyAndWhereToGo) {
    struct Case {
        const char* name;
        bool minQuality;
        int percent;
        bool maxWords, customOnly;
        int compulsory;
        const char* message;
        Stage stage;
    } cases[] = {
        {"quality", true, 60, false, false, 0,
         "No anagrams exist which score 60% or higher. You may wish to try again with a lower "
         "limit.",
         Stage::Input},
        {"quality, compulsory", true, 45, true, false, 2,
         "No anagrams found which score 45% or higher. You may wish to change the compulsory "
         "words or go back to input stage and lower the limit.",
         Stage::Word},
        {"word limit", true, 0, true, true, 0,
         "No anagrams found. You may want to try again with a larger number of permitted words.",
         Stage::Input},
        {"custom only", false, 60, false, true, 0,
         "No anagrams found. This may be because you are not using the main lexicon. Please try "
         "again.",
         Stage::Input},
        {"plain", false, 60, false, false, 0,
         "This text is so short or has such obscure letters that no anagrams have been found at "
         "all. Please try again with something else.",
         Stage::Input},
        {"one compulsory", false, 60, true, true, 1,
         "No anagrams found. You may wish to release the compulsory word and try again.",
         Stage::Word},
        {"more compulsory", false, 60, false, false, 3,
         "No anagrams found. You may wish to release one or more compulsory words and try "
         "again.",
         Stage::Word},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings settings;
        settings.minQuality = c.minQuality;
        settings.minQualityPercent = c.percent;
        settings.maxWords = c.maxWords;
        settings.customOnly = c.customOnly;
        const NothingFound outcome = NothingFoundOutcome(settings, c.compulsory);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.targetStage, c.stage);
    }
}

// ---- The control inside the engine -------------------------------------

std::vector<std::string> Lexicon() {
    // Holds several words that use up "evil dogs" between them, such as EVIL with DOGS or VILE
    // with GODS, so a search over that subject has something to keep.
    return {"DEVIL5#N", "DOG5#N",  "DOGS5#p", "EVIL5#A", "GEL5#N",  "GOD5#N",  "GODS5#p",
            "I5#r",     "ID5#N",   "IS5#V",   "LEG5#N",  "LEGS5#p", "LIVE5#A", "LIVED5#Z",
            "LO5#!",    "LOG5#N",  "LOGS5#p", "OD5#N",   "OIL5#N",  "SO5#v",   "SOD5#N",
            "VEIL5#N",  "VILE5#A", "VOID5#N", "DIG5#V",  "DIGS5#T", "SLID5#Z", "SOLID5#A",
            "LID5#N",   "LIDS5#p", "OILS5#p", "SOIL5#N", "DOVE5#N", "DOVES5#p"};
}

// Steps one at a time with a clock that ends every slice after 500
// iterations, so the control acts between many small slices.
struct SteppedEngine {
    explicit SteppedEngine(
        RunSettings settings,
        std::vector<std::string> lexicon = testing::RandomLexicon("the quick brown", 300, 1),
        std::string subject = "the quick brown")
        : clock(1), engine(clock) {
        engine.UseLexiconImage(LexiconOf(std::move(lexicon)));
        engine.settings = settings;
        engine.timeSlice = 1;
        EXPECT_TRUE(engine.SetSubject(subject));
        engine.targetStage = Stage::Search;
        // Runs the earlier stages here, so a test receives an engine that is ready to search.
        // Values it then writes, such as scoreThreshold, are not overwritten by the steps that
        // lead up to the search.
        while (!engine.indexBuilt || engine.stage != Stage::Search) {
            EXPECT_NE(engine.Step(), StepResult::Failed) << engine.messageText;
        }
    }
    // Must stay above engine: members are constructed in declaration order, and engine is given
    // this clock.
    ManualClock clock;
    AnagramEngine engine;
};

TEST(SearchControlEngineTest, PressureSetsTheThresholdFromTheKeptListOnceEightFirstWordsAreTried) {
    RunSettings settings = SearchSettings();
    settings.keepCount = 5;
    settings.pressure = 5;
    SteppedEngine run(settings);
    AnagramEngine& engine = run.engine;
    bool applied = false;
    StepResult result = StepResult::MoreWork;
    while (result == StepResult::MoreWork) {
        const std::int32_t before = engine.scoreThreshold;
        // Saved so that a count lower than this after the step reveals a restart inside it.
        const int restartsBefore = engine.Search().firstWordsTried;
        result = engine.Step();
        if (engine.Search().firstWordsTried < restartsBefore)
            continue;  // a loosening restart set the threshold instead
        const bool full = engine.keptAnagrams.Count() >= settings.keepCount;
        if (full && engine.Search().firstWordsTried > kPressureFirstWords) {
            // The position follows the larger of the two fractions, as fractionDone alone falls
            // back when the walk restarts.
            const double f = std::max(engine.control.bestFraction, engine.control.fractionDone);
            const int r = PressurePosition(f, engine.keptAnagrams.Count(), 5);
            // At pressure 5 the rule is simply one better than the score at position r. With 5
            // kept and f at 0.4, r is 2 + 1 = 3.
            EXPECT_EQ(engine.scoreThreshold, engine.keptAnagrams.ApproximateAt(r)->score - 1);
            applied = true;
        } else if (engine.Search().firstWordsTried <= kPressureFirstWords && full) {
            // Before nine first words only the kept-list rule moves it.
            EXPECT_LE(engine.scoreThreshold, before);
        }
    }
    // The comparison above sits behind a condition, so without this the test could pass having
    // never made it.
    EXPECT_TRUE(applied);
    EXPECT_EQ(result, StepResult::Done);
}

TEST(SearchControlEngineTest, AbortEndsTheSearchWithTheSliceAndSaysSo) {
    RunSettings settings = SearchSettings();
    settings.keepCount = 100'000;  // never full: nothing else ends the walk early
    struct Case {
        const char* name;
        std::int32_t threshold;
        int stepsBefore;
        bool keeps;
    } cases[] = {
        {"with anagrams kept", 400, 3, true},
        // Nothing can pass a threshold of 0: an abort then is no sign that the
        // subject has no anagrams, so no diagnosis follows.
        {"with nothing kept", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SteppedEngine run(settings);
        AnagramEngine& engine = run.engine;
        engine.scoreThreshold = c.threshold;
        for (int i = 0; i < c.stepsBefore; ++i)
            ASSERT_EQ(engine.Step(), StepResult::MoreWork);
        const int kept = engine.keptAnagrams.Count();
        // Emptied so that text left from the setup cannot be taken for a diagnosis after the
        // abort.
        engine.messageText.Clear();
        engine.abortRequested = true;
        EXPECT_EQ(engine.Step(), StepResult::Done);
        EXPECT_EQ(engine.statusText, "Anagram search aborted.");
        EXPECT_TRUE(engine.messageText.Empty()) << engine.messageText;
        EXPECT_EQ(engine.targetStage, Stage::Search);
        // The aborting step may still add to the list before it ends, so the count may grow but
        // not shrink.
        EXPECT_GE(engine.keptAnagrams.Count(), kept) << "the kept anagrams stay";
        EXPECT_EQ(engine.keptAnagrams.Count() > 0, c.keeps);
        if (c.stepsBefore > 0) {
            EXPECT_LT(engine.Search().firstWordsTried, engine.Index().firstWordsTotal)
                << "the walk ended before its end";
        }
        EXPECT_EQ(engine.Step(), StepResult::Done) << "and it stays ended";
    }
}

TEST(SearchControlEngineTest, LooseningRestartsKeepingWhatWasFound) {
    RunSettings settings = SearchSettings();
    settings.keepCount = 150;
    settings.minQuality = true;
    settings.minQualityPercent = 5;
    SteppedEngine run(settings);
    AnagramEngine& engine = run.engine;
    // Set after the engine has reached the search stage, in place of the threshold it started
    // with. The list then stays far from full, which is what triggers loosening.
    engine.scoreThreshold = PercentToScore(97);  // too strict to find much
    int restarts = 0;
    int kept = 0;
    StepResult result = StepResult::MoreWork;
    while (result == StepResult::MoreWork) {
        const std::int32_t threshold = engine.scoreThreshold;
        const int tried = engine.Search().firstWordsTried;
        result = engine.Step();
        EXPECT_GE(engine.keptAnagrams.Count(), kept) << "a restart emptied the list";
        kept = engine.keptAnagrams.Count();
        // A restart shows as a count of first words that was above zero and is back at zero while
        // the search still has work. The step that finishes the search is left out.
        if (result == StepResult::MoreWork && engine.Search().firstWordsTried == 0 && tried > 0) {
            ++restarts;
            // A looser threshold is a higher score. The 5% minimum checked below still bounds how
            // far it may rise.
            EXPECT_GT(engine.scoreThreshold, threshold);
            EXPECT_TRUE(engine.panel.panelForce);
            EXPECT_GE(ScoreToPercent(engine.scoreThreshold), 5);
        }
    }
    EXPECT_GT(restarts, 0);
    EXPECT_EQ(result, StepResult::Done);
    EXPECT_GT(engine.keptAnagrams.Count(), 0);
}

// A search far longer than its limit, on a clock that moves 50 ms at every
// reading (a slice of 500 steps is 100 ms of search time): the limit ends it
// within the grace, whether or not the kept list fills and whatever pressure
// is asked for.
TEST(SearchControlEngineTest, TimeLimitEndsALongSearchWithinTheGrace) {
    struct Case {
        const char* name;
        int keepCount;
        std::int32_t pressure;
    };
    const Case cases[] = {
        {"list never full, no pressure", 1'000'000, 0},
        {"list full, highest pressure", 5, INT32_MAX},
        {"list full, default pressure", 20, 4},
    };
    const std::string subject = "the quick brown fox jumps over a lazy dog";
    const std::int32_t slice = 100;
    // The time is judged between slices, so a search may overrun the end of its grace by up to one
    // slice of 100 ms.
    const std::int32_t end = 1000 + static_cast<std::int32_t>(TimeLimitGraceMs(1)) + slice;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool limit : {false, true}) {
            RunSettings settings = SearchSettings();
            settings.keepCount = c.keepCount;
            settings.pressure = c.pressure;
            settings.timeLimit = limit;
            settings.timeLimitSeconds = 1;
            SteppedEngine run(settings, testing::RandomLexicon(subject, 600, 7), subject);
            AnagramEngine& engine = run.engine;
            run.clock.SetStepPerRead(slice / 2);
            engine.timeSlice = slice / 2;
            StepResult result = StepResult::MoreWork;
            bool woundDown = false;
            // The bound on search time is what stops the runs without a limit, which go on well
            // past the latest moment a limited run may end.
            while (result == StepResult::MoreWork && engine.Search().searchTime <= 2 * end) {
                const std::int32_t before = engine.scoreThreshold;
                // Lowered before each step, so a pause raised by one step does not hold up the
                // next.
                engine.paused = false;
                result = engine.Step();
                const std::int32_t time = engine.Search().searchTime;
                if (time > 1000 && time <= 1000 + TimeLimitGraceMs(1) && limit) {
                    // A step that ends inside the grace must have tightened the threshold at least
                    // as far as one wind-down from its earlier value. Other rules may take it
                    // lower still.
                    EXPECT_LE(engine.scoreThreshold, WindDownThreshold(before));
                    woundDown = true;
                }
            }
            if (!limit) {
                // Without the limit the same search is still going.
                EXPECT_EQ(result, StepResult::MoreWork);
                // This run is the control: as it is still busy at twice the allowed time, the
                // limited run below cannot have ended just by running out of words.
                continue;
            }
            EXPECT_TRUE(woundDown);
            EXPECT_NE(result, StepResult::MoreWork);
            EXPECT_LE(engine.Search().searchTime, end);
        }
    }
}

// A limit that ends a search which kept nothing ends it as an abort does:
// the subject is not diagnosed. Without the limit the same search runs out
// and is. Every word has an even number of letters and the subject an odd
// one, so no anagram exists, but the walk takes many slices to learn it.
TEST(SearchControlEngineTest, TimeLimitThatEndsASearchWithNothingKeptIsNoDiagnosis) {
    const std::string subject = "the quick brown fox jumps";
    std::vector<std::string> lexicon;
    for (const auto& entry : testing::RandomLexicon(subject, 600, 7)) {
        // The index of the first digit is the number of letters before it, so "EVIL5#A" gives 4
        // and is kept while "DOG5#N" gives 3 and is dropped. An entry without a digit yields npos,
        // which is odd, and is dropped too. The subject has 21 letters, a total that even-length
        // words cannot reach.
        if (entry.find_first_of("0123456789") % 2 == 0)
            lexicon.push_back(entry);
    }
    for (const bool limit : {false, true}) {
        SCOPED_TRACE(limit);
        RunSettings settings = SearchSettings();
        settings.timeLimit = limit;
        settings.timeLimitSeconds = 1;
        SteppedEngine run(settings, lexicon, subject);
        AnagramEngine& engine = run.engine;
        // Three slices pass the limit and its grace.
        run.clock.SetStepPerRead(300);
        engine.timeSlice = 300;
        engine.messageText.Clear();
        StepResult result = StepResult::MoreWork;
        int steps = 0;
        // The step bound only keeps a search that never ends from hanging the test. The increment
        // is skipped once the result changes, so steps is then the number of calls made.
        while (result == StepResult::MoreWork && steps++ < 100'000)
            result = engine.Step();
        EXPECT_EQ(engine.keptAnagrams.Count(), 0);
        if (!limit) {
            EXPECT_EQ(result, StepResult::Failed);
            EXPECT_EQ(engine.messageText, NothingFoundOutcome(settings, 0).message);
            // Gives the bound of 10 steps on the limited run its meaning: without a limit the same
            // walk takes longer than that.
            EXPECT_GT(steps, 10) << "the walk must outlast the limit";

            continue;
        }
        EXPECT_EQ(result, StepResult::Done);
        EXPECT_EQ(engine.statusText, "Anagram search aborted.");
        EXPECT_TRUE(engine.messageText.Empty()) << engine.messageText;
        EXPECT_EQ(engine.targetStage, Stage::Search);
        EXPECT_LE(steps, 10);
    }
}

TEST(SearchControlEngineTest, LooseningRestartKeepsTheTimeLimitsPressure) {
    for (const bool limit : {false, true}) {
        SCOPED_TRACE(limit);
        RunSettings settings = SearchSettings();
        settings.keepCount = 150;
        settings.pressure = 2;
        settings.timeLimit = limit;
        // So far off that even 2% of it, where the first pressure check would fall, is 2,000 s
        // away. No check can change the pressure planted below before the restart.
        settings.timeLimitSeconds = 100'000;  // never reached
        SteppedEngine run(settings);
        AnagramEngine& engine = run.engine;
        engine.scoreThreshold = PercentToScore(97);  // too strict to find much
        engine.control.currentPressure = 9;          // as earlier time-limit checks left it
        bool restarted = false;
        while (!restarted) {
            const int tried = engine.Search().firstWordsTried;
            // Fatal, because once the search has ended no restart could follow and the loop would
            // spin.
            ASSERT_EQ(engine.Step(), StepResult::MoreWork) << "no loosening restart";
            restarted = engine.Search().firstWordsTried == 0 && tried > 0;
        }
        // With a limit, the 9 survives the restart. Without one, the restart goes back to
        // settings.pressure, which is 2.
        EXPECT_EQ(engine.control.currentPressure, limit ? 9 : 2);
    }
}

// Taking DOG out of "evil dogs" leaves E, V, I, L and S. EVIL would strand the S and LIES the V,
// so nothing can be completed beside the compulsory word.
TEST(SearchControlEngineTest, NothingKeptBesideOneCompulsoryWordGoesBackToTheWordStage) {
    AnagramEngine engine;
    engine.UseLexiconImage(LexiconOf({"DOG5#N", "EVIL5#A", "LIES5#p"}));
    engine.settings = SearchSettings();
    ASSERT_TRUE(engine.SetSubject("evil dogs"));
    engine.targetStage = Stage::Word;
    // The first run stops at the Word stage, where the stored DOG can be looked up and made
    // compulsory. Only then is the target moved on to the search.
    ASSERT_EQ(RunSearch(engine), StepResult::Done);
    ASSERT_TRUE(engine.AddCompulsory(*testing::Stored(engine, "DOG")));
    engine.targetStage = Stage::Search;
    ASSERT_EQ(RunSearch(engine), StepResult::Failed);
    EXPECT_EQ(engine.messageText,
              "No anagrams found. You may wish to release the compulsory word and try again.");
    EXPECT_EQ(engine.targetStage, Stage::Word);
}

TEST(SearchControlEngineTest, DiagnosticsSendTheUserBack) {
    AnagramEngine engine;
    engine.UseLexiconImage(LexiconOf({"AB5#N", "CAB5#N"}));
    engine.settings = SearchSettings();
    ASSERT_TRUE(engine.SetSubject("q cab"));
    engine.targetStage = Stage::Search;
    ASSERT_EQ(RunSearch(engine), StepResult::Failed);
    EXPECT_EQ(engine.messageText,
              "No anagrams possible. The letter 'Q' does not appear in any of the subwords. You "
              "may wish to try with a different subject text.");
    EXPECT_EQ(engine.targetStage, Stage::Input);
    // The missing Q is noticed before any search begins, so the engine is still in the Word stage
    // while targetStage already points back to Input.
    EXPECT_EQ(engine.stage, Stage::Word);
}

TEST(SearchControlEngineTest, HeadingForTheWeedStageMovesThereAtTheEnd) {
    AnagramEngine engine;
    engine.UseLexiconImage(LexiconOf(Lexicon()));
    engine.settings = SearchSettings();
    ASSERT_TRUE(engine.SetSubject("evil dogs"));
    // The target lies beyond the search, so the run has to carry on through it and change stage
    // once the walk is complete. The other tests here that finish a search aim no further than the
    // search itself.
    engine.targetStage = Stage::Weed;
    ASSERT_EQ(RunSearch(engine), StepResult::Done);
    EXPECT_EQ(engine.stage, Stage::Weed);
    EXPECT_GT(engine.keptAnagrams.Count(), 0);
    EXPECT_EQ(engine.statusText, "Anagram search completed!");
}

}  // namespace
}  // namespace quorlax
