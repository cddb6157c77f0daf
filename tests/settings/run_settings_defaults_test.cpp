#include "settings/run_settings_defaults.h"

#include <gtest/gtest.h>

#include "settings/memory_settings_store.h"

namespace quorlax {
namespace {

TEST(RunSettingsDefaultsTest, EmptyStoreGivesTheInputStageStartingRun) {
    MemorySettingsStore store;
    RunSettings expected;
    expected.genderMale = false;
    expected.genderFemale = false;
    expected.genderInanimate = true;
    expected.plural = false;
    expected.includeArchive = true;
    expected.useSubwordChanges = true;
    expected.includeWeeded = true;
    expected.interjections = true;
    expected.shuffle = true;
    expected.vulgar = false;
    expected.droppedH = false;
    expected.american = false;
    expected.british = false;
    expected.emphasisMix = true;
    expected.emphasisSatire = false;
    expected.emphasisFlattery = false;
    expected.emphasisNeutral = false;
    expected.keepCount = 1000;
    expected.pressure = 4;
    expected.timeLimit = false;
    expected.timeLimitSeconds = 6 * 60;
    expected.maxWords = false;
    expected.maxWordsCount = 4;
    expected.minQuality = false;
    expected.minQualityPercent = 40;
    expected.customOnly = false;
    expected.ignoreApostrophes = true;
    expected.offensiveSecondTier = false;
    EXPECT_EQ(InputStageDefaults(store), expected);
}

TEST(RunSettingsDefaultsTest, StoredDefaultsReachTheRun) {
    MemorySettingsStore store;
    // Spelled as the options pages write them.
    store.WriteInt("Input", "vulgar", 1);
    store.WriteInt("Input", "droph", 1);
    store.WriteInt("Input", "interj", 0);
    store.WriteInt("Input", "shuffle", 0);
    store.WriteInt("Input", "english", 1);
    store.WriteInt("Input", "emphasis", 2);
    store.WriteInt("Input", "sex", 0);
    store.WriteInt("Input", "archive", 0);
    store.WriteInt("Input", "anaglimitvalue", 200);
    store.WriteText("Input", "spressure", "7");
    store.WriteInt("Search", "apostraphes", 0);
    store.WriteInt("Search", "vulgardefinition", 1);

    RunSettings run = InputStageDefaults(store);
    EXPECT_TRUE(run.vulgar);
    EXPECT_TRUE(run.droppedH);
    EXPECT_FALSE(run.interjections);
    EXPECT_FALSE(run.shuffle);
    EXPECT_TRUE(run.british);
    EXPECT_FALSE(run.american);
    EXPECT_TRUE(run.emphasisFlattery);
    EXPECT_FALSE(run.emphasisMix);
    EXPECT_TRUE(run.genderMale);
    EXPECT_FALSE(run.genderInanimate);
    EXPECT_FALSE(run.includeArchive);
    EXPECT_EQ(run.keepCount, 200);
    EXPECT_EQ(run.pressure, 7);
    EXPECT_FALSE(run.ignoreApostrophes);
    EXPECT_TRUE(run.offensiveSecondTier);
}

TEST(RunSettingsDefaultsTest, OutOfRangeValuesFallBackOrAreHeldToRange) {
    struct Case {
        const char* name;
        std::int32_t gender, english, emphasis, keep;
        const char* pressure;
        bool inanimate, american, british, mix;
        std::int32_t keepCount, pressureValue;
    };
    const Case cases[] = {
        {"past the last button", 3, 3, 4, 2000000, "15", true, false, false, true, 1000000, 10},
        {"negative", -1, -1, -1, 0, "-3", true, false, false, true, 1, 0},
        {"not a number", 2, 0, 0, 1000, "high", true, true, false, true, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore store;
        store.WriteInt("Input", "sex", c.gender);
        store.WriteInt("Input", "english", c.english);
        store.WriteInt("Input", "emphasis", c.emphasis);
        store.WriteInt("Input", "anaglimitvalue", c.keep);
        store.WriteText("Input", "spressure", c.pressure);
        RunSettings run = InputStageDefaults(store);
        EXPECT_EQ(run.genderInanimate, c.inanimate);
        EXPECT_EQ(run.genderMale + run.genderFemale + run.genderInanimate, 1);
        EXPECT_EQ(run.american, c.american);
        EXPECT_EQ(run.british, c.british);
        EXPECT_EQ(run.emphasisMix, c.mix);
        EXPECT_EQ(run.emphasisMix + run.emphasisSatire + run.emphasisFlattery + run.emphasisNeutral,
                  1);
        EXPECT_EQ(run.keepCount, c.keepCount);
        EXPECT_EQ(run.pressure, c.pressureValue);
    }
}

TEST(RunSettingsDefaultsTest, EngineSwitchesRoundTripAndTouchNothingElse) {
    MemorySettingsStore store;
    RunSettings run;
    run.keepCount = 77;
    LoadEngineSwitches(store, run);
    EXPECT_TRUE(run.ignoreApostrophes);  // apostrophes ignored unless the user asks
    EXPECT_FALSE(run.offensiveSecondTier);
    EXPECT_FALSE(run.senseScoring);  // the scoring of the rules unless asked
    EXPECT_EQ(run.keepCount, 77);

    run.ignoreApostrophes = false;
    run.offensiveSecondTier = true;
    run.senseScoring = true;
    StoreEngineSwitches(store, run);
    EXPECT_EQ(store.ReadInt("Search", "apostraphes", -1), 0);
    EXPECT_EQ(store.ReadInt("Search", "vulgardefinition", -1), 1);
    EXPECT_EQ(store.ReadInt("Search", "sensescoring", -1), 1);
    EXPECT_EQ(store.size(), 3u);

    RunSettings again;
    LoadEngineSwitches(store, again);
    EXPECT_FALSE(again.ignoreApostrophes);
    EXPECT_TRUE(again.offensiveSecondTier);
    EXPECT_TRUE(again.senseScoring);
}

TEST(RunSettingsDefaultsTest, WordFilterDefaultsAndTheWordsNeverToUse) {
    MemorySettingsStore store;
    const RunSettings off = InputStageDefaults(store);
    EXPECT_FALSE(off.minWordLength || off.noNames);
    EXPECT_EQ(off.minWordLengthCount, 3);
    EXPECT_TRUE(ReadNeverUse(store).empty());

    const struct {
        int stored;
        bool on;
        int letters;
    } lengths[] = {{0, false, 3}, {1, true, 1}, {20, true, 20}, {21, false, 3}, {-4, false, 3}};
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.stored);
        store.WriteInt("Input", "minwordlength", c.stored);
        const RunSettings settings = InputStageDefaults(store);
        EXPECT_EQ(settings.minWordLength, c.on);
        EXPECT_EQ(settings.minWordLengthCount, c.letters);
    }
    store.WriteInt("Input", "nonames", 1);
    EXPECT_TRUE(InputStageDefaults(store).noNames);

    // Stored in order, blanks around each word dropped, a word with the
    // separator left out rather than split in two.
    StoreNeverUse(store, {"west", " old man ", "a,b", "Cat"});
    EXPECT_EQ(store.ReadText("Input", "neveruse", ""), "west, old man ,Cat");
    EXPECT_EQ(ReadNeverUse(store), (std::vector<std::string>{"west", "old man", "Cat"}));
    store.WriteText("Input", "neveruse", " ,, x ,");
    EXPECT_EQ(ReadNeverUse(store), (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace quorlax
