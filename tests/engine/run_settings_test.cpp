// The run settings' choices against their flags: a choice set is the choice
// read back, with exactly its own flag set, whatever the flags were before.
#include "engine/base/run_settings.h"

#include <gtest/gtest.h>

namespace quorlax {
namespace {

// Starting with each flag raised is the hard case for a setter. One that raised its own flag but
// left the others alone would pass from a default object, yet here it would leave several flags
// true.
RunSettings AllFlagsSet() {
    RunSettings settings;
    settings.genderMale = settings.genderFemale = settings.genderInanimate = true;
    settings.emphasisMix = settings.emphasisSatire = settings.emphasisFlattery =
        settings.emphasisNeutral = true;
    settings.american = settings.british = true;
    return settings;
}

TEST(RunSettingsTest, GenderRoundTripsThroughItsFlags) {
    for (int i = 0; i < kGenderChoices; ++i) {
        const auto gender = static_cast<Gender>(i);
        RunSettings settings = AllFlagsSet();
        SetGender(settings, gender);
        EXPECT_EQ(GenderOf(settings), gender) << i;
        // Each bool promotes to 0 or 1, so the sum counts the raised flags. The read-back above
        // could still succeed with two flags up, and this sum would then be 2.
        EXPECT_EQ(settings.genderMale + settings.genderFemale + settings.genderInanimate, 1) << i;
    }
}

TEST(RunSettingsTest, EmphasisRoundTripsThroughItsFlags) {
    for (int i = 0; i < kEmphasisChoices; ++i) {
        const auto emphasis = static_cast<Emphasis>(i);
        RunSettings settings = AllFlagsSet();
        SetEmphasis(settings, emphasis);
        EXPECT_EQ(EmphasisOf(settings), emphasis) << i;
        EXPECT_EQ(settings.emphasisMix + settings.emphasisSatire + settings.emphasisFlattery +
                      settings.emphasisNeutral,
                  1)
            << i;
    }
}

// Both has no flag of its own and is stored as two lowered flags, so the count-to-one check used
// for gender and emphasis cannot work here. Each row spells out the expected pair instead.
TEST(RunSettingsTest, EnglishBothIsNeitherFlag) {
    struct {
        English english;
        bool american, british;
    } cases[] = {
        {English::American, true, false},
        {English::British, false, true},
        {English::Both, false, false},
    };
    for (const auto& c : cases) {
        RunSettings settings = AllFlagsSet();
        SetEnglish(settings, c.english);
        EXPECT_EQ(settings.american, c.american);
        EXPECT_EQ(settings.british, c.british);
        EXPECT_EQ(EnglishOf(settings), c.english);
    }
}

TEST(RunSettingsTest, TheEngineDefaultsReadAsTheFrontEndsDefaults) {
    // Nothing is assigned, so the checks below read the default values themselves.
    const RunSettings settings;
    EXPECT_EQ(GenderOf(settings), Gender::Inanimate);
    EXPECT_EQ(EmphasisOf(settings), Emphasis::Mix);
    EXPECT_EQ(EnglishOf(settings), English::Both);
    EXPECT_TRUE(kKeepCountRange.Contains(settings.keepCount));
    EXPECT_TRUE(kPressureRange.Contains(settings.pressure));
}

TEST(RunSettingsTest, RangesClampAndContainAtTheirEnds) {
    EXPECT_EQ(kKeepCountRange.Clamp(0), 1);
    EXPECT_EQ(kKeepCountRange.Clamp(2000000), 1000000);
    EXPECT_EQ(kPressureRange.Clamp(-3), 0);
    EXPECT_EQ(kPressureRange.Clamp(11), 10);
    EXPECT_TRUE(kPressureRange.Contains(10));
    EXPECT_FALSE(kPressureRange.Contains(11));
    // 2^40 does not fit in 32 bits. The std::int64_t operand keeps the shift itself well defined,
    // and Contains has to reject the value against an upper end of 1,000,000.
    EXPECT_FALSE(kKeepCountRange.Contains(std::int64_t{1} << 40));
}

}  // namespace
}  // namespace quorlax
