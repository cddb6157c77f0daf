// The settings of one run, written by the Input stage before every Input pass.
// The defaults are the engine's construction values; front ends overwrite them.
#pragma once

#include <cstdint>

namespace quorlax {

// The longest minimum word length a run may ask for.
inline constexpr std::int32_t kLongestMinWordLength = 20;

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

    friend bool operator==(const RunSettings&, const RunSettings&) = default;
};

}  // namespace quorlax
