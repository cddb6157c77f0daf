/*
 * Translates between the flags in RunSettings and the single-choice enums. Each getter tests the
 * flags in a fixed order and takes the first one set, while each setter rewrites all flags of its
 * choice, so an earlier choice cannot linger.
 */
#include "engine/base/run_settings.h"

namespace quorlax {

Gender GenderOf(const RunSettings& settings) {
    // Inanimate is also the answer when no gender flag is set; with male and female both set, Male
    // wins.
    return settings.genderMale     ? Gender::Male
           : settings.genderFemale ? Gender::Female
                                   : Gender::Inanimate;
}

void SetGender(RunSettings& settings, Gender gender) {
    settings.genderMale = gender == Gender::Male;
    settings.genderFemale = gender == Gender::Female;
    settings.genderInanimate = gender == Gender::Inanimate;
}

Emphasis EmphasisOf(const RunSettings& settings) {
    return settings.emphasisSatire     ? Emphasis::Satire
           : settings.emphasisFlattery ? Emphasis::Flattery
           : settings.emphasisNeutral  ? Emphasis::Neutral
                                       : Emphasis::Mix;
}

void SetEmphasis(RunSettings& settings, Emphasis emphasis) {
    settings.emphasisMix = emphasis == Emphasis::Mix;
    settings.emphasisSatire = emphasis == Emphasis::Satire;
    settings.emphasisFlattery = emphasis == Emphasis::Flattery;
    settings.emphasisNeutral = emphasis == Emphasis::Neutral;
}

English EnglishOf(const RunSettings& settings) {
    return settings.american  ? English::American
           : settings.british ? English::British
                              : English::Both;
}

void SetEnglish(RunSettings& settings, English english) {
    // Both clears the two flags, which EnglishOf reads back as Both.
    settings.american = english == English::American;
    settings.british = english == English::British;
}

}  // namespace quorlax
