/*
 * Checks the texts a search panel shows by feeding it hand-made figures and comparing strings
 * after each update. Two free functions, for durations and for estimates, are tested first with
 * plain numbers. The fixture then keeps one input record that a test changes field by field, so
 * what an earlier step set still holds and the steps can't be reordered. Each update hands over
 * the figures of the previous one, then stores the current ones for the next. The last test uses a
 * real engine instead: it searches once, then trims the kept list twice.
 */
#include "engine/search/search_panel.h"

#include <gtest/gtest.h>

#include "engine/anagram_engine.h"
#include "engine/words/score_percent.h"
#include "search_fixture.h"

namespace quorlax {
namespace {

TEST(FormatDurationTest, WritesHoursMinutesAndSeconds) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},           {65'000, "00:01:05"},
        {999, "00:00:00"},         {3'600'000, "01:00:00"},
        {36'610'000, "10:10:10"},  {359'999'999, "99:59:59"},
        {360'000'000, ">100 hrs"}, {-1, "???"},
    };
    // Part seconds are dropped, not rounded: 999 ms is still zero. 359'999'999 is the last
    // millisecond before 100 hours, where the clock form ends, and a negative time gives question
    // marks.
    for (const auto& c : cases)
        EXPECT_EQ(FormatDuration(c.ms), c.text) << c.ms;
}

TEST(EstimatedRemainingTest, ExtrapolatesAndIsCapped) {
    // Elapsed time scaled by what is left: 1000 * 0.75 / 0.25 = 3000.
    EXPECT_EQ(EstimatedRemaining(1000, 0.25, 1000), 3000);
    // With nothing done there is no rate to divide by, so the result is the cap less the first and
    // third arguments, 1000 + 1000.
    EXPECT_EQ(EstimatedRemaining(1000, 0.0, 1000), kEstimateCap - 2000);
    // Here the division does run, giving about 10'000'000'000 ms, and is cut to the cap itself.
    EXPECT_EQ(EstimatedRemaining(10, 1e-9, 0), kEstimateCap);
}

// A panel just after a search started, with nothing kept and no time limit.
class SearchPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        panel.Reset(&pressureChanged);
        panel.SearchStarted();
        in.firstWordsTotal = 100;
        in.currentPressure = 4;
        in.keepCount = 150;
        // Lower scores are better, so the largest value stands for a threshold that has not yet
        // gone below a worst kept score.
        in.lowestThreshold = INT32_MAX;
    }

    // The snapshot must be taken after the panel has run; taken before, it would equal the input
    // and hide every change in the counters. Pressure is not part of it, which is why a separate
    // flag reports that.
    void Update() {
        panel.Update(in, before, pressureChanged);
        before = SnapshotOf(in.kept, in.anagramsFound, in.firstWordsTried, in.secondWordsTried);
    }

    // n kept anagrams, all of one score except the best and the worst.
    void Keep(int n, std::int32_t best, std::int32_t worst) {
        in.kept.count = n;
        in.kept.lowestScore = best;
        in.kept.highestScore = worst;
        // Widened before multiplying by n. Keep(2, 35, 105) gives 140 * 2 / 2 = 140, an average of
        // 70.
        in.kept.scoreSum = static_cast<std::int64_t>(best + worst) * n / 2;
    }

    SearchPanel panel;
    PanelInput in;
    PanelSnapshot before;
    // Raised by a test to report a new pressure; Reset gets its address and each Update gets it
    // too.
    bool pressureChanged = false;
};

TEST_F(SearchPanelTest, StartsFromTheEmptyForms) {
    SearchPanel fresh;
    fresh.Reset();
    EXPECT_EQ(fresh.timeText, "");
    EXPECT_EQ(fresh.endText, "");
    EXPECT_EQ(fresh.storedText, "0");
    EXPECT_EQ(fresh.foundText, "0");
    EXPECT_EQ(fresh.bestText, "N/A");
    EXPECT_EQ(fresh.worstText, "N/A");
    EXPECT_EQ(fresh.averageText, "N/A");
    EXPECT_EQ(fresh.scheduleText, "");
    EXPECT_EQ(fresh.percentText, "0%");
    EXPECT_EQ(fresh.partialText, "");
    EXPECT_TRUE(fresh.panelForce);
    // A full second before zero, so no real elapsed time equals it.
    EXPECT_EQ(fresh.lastShownElapsed, -1000);

    // The engine's panel is in that state right after construction.
    AnagramEngine engine;
    EXPECT_EQ(engine.panel.storedText, "0");
    EXPECT_EQ(engine.panel.bestText, "N/A");
    EXPECT_EQ(engine.panel.scheduleText, "");
    EXPECT_EQ(engine.panel.percentText, "0%");
}

TEST_F(SearchPanelTest, FirstUpdateWritesEveryText) {
    Update();
    EXPECT_EQ(panel.timeText, "00:00:00");
    EXPECT_EQ(panel.endText, ">100 hrs");  // nothing done yet: the estimate is capped
    EXPECT_EQ(panel.scheduleText, "A4");
    EXPECT_EQ(panel.percentText, "0.00%");
    EXPECT_EQ(panel.partialText, "...");
    // The first update uses up the force flag. Later ones rewrite what has moved, so the other
    // tests make this call before changing their input.
    EXPECT_FALSE(panel.panelForce);
}

TEST_F(SearchPanelTest, TimeAndPercentageAreRewrittenOnlyWhenTheyMove) {
    Update();
    in.searchTime = 40;
    in.fractionDone = 0.12341;
    in.firstWordsTried = 12;
    Update();
    EXPECT_EQ(panel.timeText, "00:00:00");
    EXPECT_EQ(panel.percentText, "12.34%");
    in.searchTime = 70;  // the gate reopens 20 ms after it last opened
    in.fractionDone = 0.12344;
    in.secondWordsTried = 3;
    // 12.344 and 12.341 both print as 12.34%. The marker survives only if the panel compares with
    // a value it remembers, not with the text on show.
    panel.percentText = "marker";
    Update();
    EXPECT_EQ(panel.percentText, "marker") << "same six characters: not rewritten";
    in.searchTime = 100;
    in.fractionDone = 0.1251;
    in.secondWordsTried = 4;
    Update();
    EXPECT_EQ(panel.percentText, "12.51%");
    in.searchTime = 105;  // the gate is closed so soon after
    in.fractionDone = 0.2;
    in.secondWordsTried = 5;
    Update();
    // 0.2 would print as 20.00%, but just 5 ms have passed since the update at 100.
    EXPECT_EQ(panel.percentText, "12.51%");
}

TEST_F(SearchPanelTest, EndMovesOnlyWhenTheEstimateShiftsByATenth) {
    Update();
    in.searchTime = 1000;
    in.fractionDone = 0.5;  // 1 s more: End at 2 s
    in.firstWordsTried = 50;
    Update();
    EXPECT_EQ(panel.endText, "00:00:02");
    in.searchTime = 1060;
    in.fractionDone = 0.51;  // estimate 1018 ms: a small shift
    Update();
    // The new end would be 1060 + 1018 = 2078 ms, under 4% later. It would also print as 00:00:02,
    // so the stored number is checked instead of the text.
    EXPECT_EQ(panel.lastShownEnd, 2000);
    in.searchTime = 1200;
    in.fractionDone = 0.2;  // 4.8 s more
    Update();
    EXPECT_EQ(panel.endText, "00:00:06");
}

TEST_F(SearchPanelTest, KeptFiguresFollowTheKeptList) {
    Update();
    Keep(2, 35, 105);
    in.anagramsFound = 3;
    Update();
    EXPECT_EQ(panel.storedText, "2");
    EXPECT_EQ(panel.foundText, "3");
    // Too large for a signed 32-bit count.
    in.anagramsFound = 3'000'000'000;  // a long streamed run
    Update();
    EXPECT_EQ(panel.foundText, "3000000000");
    EXPECT_EQ(panel.bestText, PercentText(35));
    EXPECT_EQ(panel.worstText, PercentText(105));
    EXPECT_EQ(panel.averageText, PercentText(70));

    // Empty figures have no worst score and no count to divide the sum by, so these texts fall
    // back to N/A.
    panel.RefreshKeptTexts({});
    EXPECT_EQ(panel.worstText, "N/A");
    EXPECT_EQ(panel.averageText, "N/A");
    EXPECT_EQ(panel.storedText, "0");
}

// The text is a schedule letter, an R while the fraction done is below the best one reached, the
// pressure, then stars.
TEST_F(SearchPanelTest, IndicatorShowsScheduleRestartAndStars) {
    Update();
    EXPECT_EQ(panel.scheduleText, "A4");

    // Abort keeps the letter A.
    in.abortRequested = true;
    // Forces a rewrite, so the A4 below is a new result and not the text left from the first
    // update.
    pressureChanged = true;
    Update();
    EXPECT_EQ(panel.scheduleText, "A4");
    in.abortRequested = false;

    // Behind a time limit of 1 s: 1 s spent on half the ground makes 2 s in all.
    in.timeLimit = true;
    in.timeLimitSeconds = 1;
    in.searchTime = 1000;
    in.fractionDone = 0.5;
    in.firstWordsTried = 50;
    Update();
    EXPECT_EQ(panel.scheduleText, "B4");

    // Repeating ground after a loosening restart, pressure 3.
    in.timeLimit = false;
    in.bestFraction = 0.6;
    Update();
    EXPECT_EQ(panel.scheduleText, "AR4");
    in.currentPressure = 3;
    Update();
    EXPECT_EQ(panel.scheduleText, "AR4") << "rewritten only once told the pressure changed";
    pressureChanged = true;
    Update();
    EXPECT_EQ(panel.scheduleText, "AR3");
    // Update clears the flag itself, so one change of pressure causes one rewrite.
    EXPECT_FALSE(pressureChanged);

    // A full list whose worst is 60% while the threshold has reached 67%, 64%, 61%.
    in.bestFraction = -1.0;
    // 150 equals the keep count set in SetUp, which makes the list full.
    Keep(150, 40, PercentToScore(60));
    const struct {
        int percent;
        const char* text;
    } stars[] = {{67, "A3***"}, {64, "A3**"}, {61, "A3*"}};
    // A higher percentage is a lower score, so all three thresholds lie below the worst. Gaps of
    // 7, 4 and 1 points give three, two and one stars.
    for (const auto& s : stars) {
        in.lowestThreshold = PercentToScore(s.percent);
        Update();
        EXPECT_EQ(panel.scheduleText, s.text);
        EXPECT_TRUE(panel.thresholdBelowWorst);
    }
    in.lowestThreshold = PercentToScore(60) - 1;  // below worst, but by one only
    Update();
    EXPECT_EQ(panel.scheduleText, "A3");
    // The flag needs just a lower score, while a star needs a wider gap.
    EXPECT_TRUE(panel.thresholdBelowWorst);
}

TEST_F(SearchPanelTest, PartialAnagramShowsThePlacedWords) {
    Subword evil, dog;
    evil.text = "EVIL";
    dog.text = "DOG";
    Subword* path[] = {&evil, &dog};
    in.groupPath = path;
    Update();
    // The stored words are upper case; the row is shown as a sentence, with a capital on the first
    // word alone.
    EXPECT_EQ(panel.partialText, "Evil dog ...");
    in.groupPath = {};
    Update();
    EXPECT_EQ(panel.partialText, "...");
}

// The Input pass trims the kept list without a new search when the minimum
// quality rises; the texts follow, down to an empty list.
TEST(SearchPanelEngineTest, TrimmingTheKeptListUpdatesItsTexts) {
    AnagramEngine engine;
    engine.UseLexiconImage(testing::LexiconOf(testing::RandomLexicon("the quick brown", 300, 1)));
    engine.settings = testing::SearchSettings();
    engine.settings.maxWords = true;
    engine.settings.maxWordsCount = 4;
    ASSERT_TRUE(engine.SetSubject("the quick brown"));
    engine.targetStage = Stage::Search;
    ASSERT_EQ(testing::RunSearch(engine), StepResult::Done);
    // Entries count from 1, so a single one would make the middle index below 0.
    ASSERT_GT(engine.keptAnagrams.Count(), 1);
    EXPECT_EQ(engine.panel.storedText, std::to_string(engine.keptAnagrams.Count()));
    EXPECT_EQ(engine.panel.worstText, PercentText(engine.keptAnagrams.WorstScore()));

    // Keep only the best half or so: a limit just below the median score.
    const int middle = engine.keptAnagrams.Count() / 2;
    const int percent = ScoreToPercent(engine.keptAnagrams.At(middle)->score);
    engine.targetStage = Stage::Input;
    // The stage goes back to Input before the settings change, and the target then stops at Word,
    // so the next Step runs the Input pass without reaching a search.
    engine.SetStage(Stage::Input);
    engine.settings.minQuality = true;
    engine.settings.minQualityPercent = percent;
    engine.targetStage = Stage::Word;
    ASSERT_EQ(engine.Step(), StepResult::StageChanged);
    // Makes sure the smaller list comes from trimming and not from another decision.
    ASSERT_EQ(engine.LastInputDecision(), InputDecision::Trim);
    ASSERT_GT(engine.keptAnagrams.Count(), 0);
    EXPECT_EQ(engine.panel.storedText, std::to_string(engine.keptAnagrams.Count()));
    EXPECT_EQ(engine.panel.worstText, PercentText(engine.keptAnagrams.WorstScore()));
    // Whole-number division, as the panel must do it to give the same percentage.
    EXPECT_EQ(engine.panel.averageText,
              PercentText(static_cast<std::int32_t>(engine.keptAnagrams.ScoreSum() /
                                                    engine.keptAnagrams.Count())));

    engine.targetStage = Stage::Input;
    engine.SetStage(Stage::Input);
    // The highest limit leaves nothing, which takes the texts through the empty case on a real
    // list.
    engine.settings.minQualityPercent = 100;
    engine.targetStage = Stage::Word;
    ASSERT_EQ(engine.Step(), StepResult::StageChanged);
    ASSERT_EQ(engine.keptAnagrams.Count(), 0);
    EXPECT_EQ(engine.panel.storedText, "0");
    EXPECT_EQ(engine.panel.worstText, "N/A");
    EXPECT_EQ(engine.panel.averageText, "N/A");
}

}  // namespace
}  // namespace quorlax
