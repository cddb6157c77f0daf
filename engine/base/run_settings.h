// The settings of one run, written by the Input stage before every Input pass,
// and their shape: the three choices the front ends offer as one of several
// (held here as flags), and the ranges of the numbers. The defaults are the
// engine's construction values; front ends overwrite them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace quorlax {

struct IntegerRange {
    std::int32_t lowest;
    std::int32_t highest;

    constexpr bool Contains(std::int64_t value) const {
        return value >= lowest && value <= highest;
    }
    constexpr std::int32_t Clamp(std::int32_t value) const {
        return std::clamp(value, lowest, highest);
    }
};

inline constexpr IntegerRange kKeepCountRange{1, 1000000};
inline constexpr IntegerRange kPressureRange{0, 10};  // 0 off .. 10 high
inline constexpr IntegerRange kMinQualityRange{0, 100};
inline constexpr IntegerRange kMaxWordsRange{1, 99};
// The word filters' minimum word length, in letters.
inline constexpr IntegerRange kMinWordLengthRange{1, 20};

// Each choice's values in the order the front ends list them (radio buttons,
// stored indexes, the command line's words).
enum class Gender : std::int32_t { Male, Female, Inanimate };
enum class Emphasis : std::int32_t { Mix, Satire, Flattery, Neutral };
enum class English : std::int32_t { American, British, Both };
inline constexpr std::int32_t kGenderChoices = 3;
inline constexpr std::int32_t kEmphasisChoices = 4;
inline constexpr std::int32_t kEnglishChoices = 3;

struct RunSettings {
    bool genderMale = false;
    bool genderFemale = false;
    bool genderInanimate = true;
    bool plural = false;
    bool includeWeeded = false;
    bool useSubwordChanges = false;
    bool includeArchive = true;
    bool offensiveSecondTier = false;
    bool interjections = true;
    bool vulgar = false;
    bool droppedH = true;
    bool shuffle = true;
    bool customOnly = false;
    bool timeLimit = true;
    std::int32_t timeLimitSeconds = 20;
    std::int32_t keepCount = 150;
    bool minQuality = false;
    std::int32_t minQualityPercent = 20;
    bool maxWords = false;
    std::int32_t maxWordsCount = 3;
    bool emphasisMix = true;
    bool emphasisSatire = false;
    bool emphasisFlattery = false;
    bool emphasisNeutral = false;
    bool american = false;
    bool british = false;
    std::int32_t pressure = 4;
    bool ignoreApostrophes = false;
    // Two of the word filters: subwords of fewer letters than
    // minWordLengthCount (when minWordLength is on) and those written with a
    // capital (noNames) are left out of the run; the engine holds the third,
    // its words never to use.
    bool minWordLength = false;
    std::int32_t minWordLengthCount = 3;
    bool noNames = false;
    // Off: anagram scores as the word scores and the arrangement make them.
    bool senseScoring = false;

    friend bool operator==(const RunSettings&, const RunSettings&) = default;
};

// The choices read from and written to the settings' flags. A setter sets
// exactly one flag of the choice (English's Both sets neither of its two).
Gender GenderOf(const RunSettings& settings);
void SetGender(RunSettings& settings, Gender gender);
Emphasis EmphasisOf(const RunSettings& settings);
void SetEmphasis(RunSettings& settings, Emphasis emphasis);
English EnglishOf(const RunSettings& settings);
void SetEnglish(RunSettings& settings, English english);

}  // namespace quorlax
