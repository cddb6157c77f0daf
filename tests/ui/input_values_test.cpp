/*
 * Checks the conversion between the input panel's values and the engine's run settings in both
 * directions, and the reading of typed numbers and subjects. Stored defaults pass through
 * InputStageDefaults() into run settings and from there through InputValuesFrom() to the panel.
 * ApplyInputValues() goes the other way and changes an existing settings object, leaving alone
 * what the panel does not own. The two text checks answer with a message for refused input and
 * with nothing for accepted input.
 */
#include "ui/panels/input_values.h"

#include <gtest/gtest.h>

#include "settings/memory_settings_store.h"
#include "settings/run_settings_defaults.h"
#include "settings/settings_keys.h"

namespace quorlax {
namespace {

TEST(InputValuesTest, EmptyStoreGivesThePanelsStartingValues) {
    MemorySettingsStore empty;
    InputValues values = InputValuesFrom(InputStageDefaults(empty));
    EXPECT_EQ(values.gender, 2);    // Inanimate
    EXPECT_EQ(values.emphasis, 0);  // Mix
    EXPECT_EQ(values.english, 2);   // Both
    EXPECT_EQ(values.keepCount, 1000);
    EXPECT_EQ(values.pressure, 4);
    // A limit is a switch and a number kept apart: the number has its starting value even while
    // the switch is off.
    EXPECT_FALSE(values.timeLimit);
    EXPECT_EQ(values.timeLimitMinutes, 6);
    EXPECT_FALSE(values.maxWords);
    EXPECT_EQ(values.maxWordsCount, 4);
    EXPECT_FALSE(values.minQuality);
    EXPECT_EQ(values.minQualityPercent, 40);
    EXPECT_TRUE(values.includeArchive);
    EXPECT_TRUE(values.useSubwordChanges);
    EXPECT_TRUE(values.includeWeeded);
    EXPECT_TRUE(values.shuffle);
    EXPECT_TRUE(values.interjections);
    EXPECT_FALSE(values.vulgar);
    EXPECT_FALSE(values.droppedH);
    EXPECT_FALSE(values.plural);
    EXPECT_FALSE(values.customOnly);
    EXPECT_TRUE(values.subject.empty());
}

TEST(InputValuesTest, StoredDefaultsReachThePanel) {
    MemorySettingsStore store;
    store.WriteInt("Input", "vulgar", 1);  // as the options pages write it
    // The pressure is stored as text, the other values here as integers; both kinds must arrive as
    // numbers in the panel.
    store.WriteText("Input", "spressure", "7");
    store.WriteInt("Input", "sex", 1);
    store.WriteInt("Input", "english", 0);
    InputValues values = InputValuesFrom(InputStageDefaults(store));
    EXPECT_TRUE(values.vulgar);
    EXPECT_EQ(values.pressure, 7);
    EXPECT_EQ(values.gender, 1);
    EXPECT_EQ(values.english, 0);
}

TEST(InputValuesTest, ApplyWritesEveryPanelValue) {
    InputValues values;
    // Each choice number turns into separate flags: gender 0 sets only the male one, emphasis 2
    // the flattery one and english 1 the British one.
    values.gender = 0;
    values.emphasis = 2;
    values.english = 1;
    values.plural = true;
    values.timeLimit = true;
    values.timeLimitMinutes = 3;
    values.keepCount = 77;
    values.pressure = 10;
    values.maxWords = true;
    values.maxWordsCount = 5;
    values.minQuality = true;
    values.minQualityPercent = 55;
    values.vulgar = true;
    values.customOnly = true;
    values.minWordLength = true;
    values.minWordLengthCount = 6;
    values.noNames = true;
    RunSettings settings;
    // Set before the call, so the last checks can tell that ApplyInputValues() left them as they
    // were.
    settings.ignoreApostrophes = false;
    settings.offensiveSecondTier = true;
    ApplyInputValues(values, settings);
    EXPECT_TRUE(settings.genderMale);
    EXPECT_FALSE(settings.genderFemale);
    EXPECT_FALSE(settings.genderInanimate);
    EXPECT_TRUE(settings.emphasisFlattery);
    EXPECT_FALSE(settings.emphasisMix);
    EXPECT_TRUE(settings.british);
    EXPECT_FALSE(settings.american);
    EXPECT_TRUE(settings.plural);
    EXPECT_TRUE(settings.timeLimit);
    // The panel counts minutes and the engine seconds: 3 * 60 = 180.
    EXPECT_EQ(settings.timeLimitSeconds, 180);
    EXPECT_EQ(settings.keepCount, 77);
    EXPECT_EQ(settings.pressure, 10);
    EXPECT_EQ(settings.maxWordsCount, 5);
    EXPECT_EQ(settings.minQualityPercent, 55);
    EXPECT_TRUE(settings.vulgar);
    EXPECT_TRUE(settings.customOnly);
    EXPECT_TRUE(settings.minWordLength);
    EXPECT_EQ(settings.minWordLengthCount, 6);
    EXPECT_TRUE(settings.noNames);
    // Takes the settings back to panel values, to show that the word length survives the round
    // trip.
    EXPECT_EQ(InputValuesFrom(settings).minWordLengthCount, 6);
    // The options pages own these two.
    EXPECT_FALSE(settings.ignoreApostrophes);
    EXPECT_TRUE(settings.offensiveSecondTier);
}

TEST(InputValuesTest, BothKindsOfEnglishSetNeitherFlag) {
    InputValues values;
    values.english = 2;
    RunSettings settings;
    // Both flags start out true so that the call has to clear them; merely leaving them alone
    // would fail. Choice 2, both kinds, is expressed by neither flag being set.
    settings.american = true;
    settings.british = true;
    ApplyInputValues(values, settings);
    EXPECT_FALSE(settings.american);
    EXPECT_FALSE(settings.british);
}

TEST(InputValuesTest, IntegerFields) {
    // Two messages are told apart: text that is no integer gets the plain one, an integer outside
    // the range gets the one naming the bounds. A number too long for 64 bits counts as out of
    // range, while "12a" is refused as a whole instead of being read as 12.
    struct {
        const char* name;
        const char* text;
        IntegerRange range;
        const char* message;  // null: accepted
        std::int32_t value;
    } cases[] = {
        {"plain", "150", kKeepCountRange, nullptr, 150},
        {"blanks and plus", "  +12 ", kKeepCountRange, nullptr, 12},
        {"lowest", "1", kKeepCountRange, nullptr, 1},
        {"highest", "1000000", kKeepCountRange, nullptr, 1000000},
        {"zero keep count", "0", kKeepCountRange, "Please enter an integer between 1 and 1000000.",
         -1},
        {"over the top", "1000001", kKeepCountRange,
         "Please enter an integer between 1 and 1000000.", -1},
        {"beyond 64 bits", "99999999999999999999999", kKeepCountRange,
         "Please enter an integer between 1 and 1000000.", -1},
        {"negative percent", "-1", kMinQualityRange, "Please enter an integer between 0 and 100.",
         -1},
        {"zero percent", "0", kMinQualityRange, nullptr, 0},
        {"words", "99", kMaxWordsRange, nullptr, 99},
        {"minutes", "100000", kTimeLimitMinutesRange,
         "Please enter an integer between 1 and 99999.", -1},
        {"empty", "", kKeepCountRange, "Please enter an integer.", -1},
        {"letters", "ten", kKeepCountRange, "Please enter an integer.", -1},
        {"trailing junk", "12a", kKeepCountRange, "Please enter an integer.", -1},
        {"inner blank", "1 2", kKeepCountRange, "Please enter an integer.", -1},
        {"decimal", "1.5", kKeepCountRange, "Please enter an integer.", -1},
        {"lone sign", "-", kKeepCountRange, "Please enter an integer.", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lies outside every range in the table, whose lowest bound is 0, so a field that was
        // written despite a refusal would show.
        std::int32_t value = -1;
        auto message = ReadIntegerField(c.text, c.range, value);
        if (c.message) {
            // Fatal because the next line dereferences the message.
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(*message, c.message);
            EXPECT_EQ(value, -1) << "a refused field keeps its value";
        } else {
            // The message is dereferenced only if the expectation fails, which is just when there
            // is one.
            EXPECT_FALSE(message.has_value()) << *message;
            EXPECT_EQ(value, c.value);
        }
    }
}

// Repeats whole byte sequences, which the fill constructor of std::string cannot do for a letter
// of two bytes. Zero times gives an empty string.
std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The limit counts characters, as its message says; the engine's room of 255
// bytes is a limit of its own, said as such.
TEST(InputValuesTest, SubjectLength) {
    const std::string tooMany = "Please enter no more than 200 characters.";
    const std::string tooLarge =
        "Please enter a shorter subject: it may take 255 bytes, and accented letters and symbols "
        "take two or more each.";
    // The accented letter takes two bytes. 101 of them make 202 bytes and pass, so bytes are not
    // mistaken for characters; 127 make 254 and still fit, 128 make 256 and exceed 255. 201 of
    // them break both limits, and the character limit is the one reported.
    struct Case {
        const char* name;
        std::string subject;
        std::optional<std::string> message;
    } cases[] = {
        {"200 letters", std::string(200, 'a'), std::nullopt},
        {"201 letters", std::string(201, 'a'), tooMany},
        {"101 accented letters", Repeated("\xc3\xa9", 101), std::nullopt},
        {"127 accented letters", Repeated("\xc3\xa9", 127), std::nullopt},
        {"128 accented letters", Repeated("\xc3\xa9", 128), tooLarge},
        {"201 accented letters", Repeated("\xc3\xa9", 201), tooMany},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares optionals, so an accepted subject must give no message at all, not an empty
        // one.
        EXPECT_EQ(CheckSubjectLength(c.subject), c.message);
    }
}

}  // namespace
}  // namespace quorlax
