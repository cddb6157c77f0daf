// The values of the Input stage panel as plain data: where they start from,
// how the number fields are checked, and how they become the engine's
// RunSettings. No wxWidgets, so the rules can be tested without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/run_settings.h"

namespace quorlax {

inline constexpr std::size_t kMaxSubjectLength = 200;

// The panel asks for the time limit in minutes; the other ranges are the run's.
inline constexpr IntegerRange kTimeLimitMinutesRange{1, 99999};

struct InputValues {
    std::string subject;
    int gender = 2;  // a Gender: 0 male, 1 female, 2 inanimate
    bool plural = false;
    int emphasis = 0;  // an Emphasis: 0 mix, 1 satire, 2 flattery, 3 neutral
    bool includeArchive = true;
    bool useSubwordChanges = true;
    bool includeWeeded = true;
    bool droppedH = false;
    bool vulgar = false;
    bool interjections = true;
    bool shuffle = true;
    int english = 2;  // an English: 0 American, 1 British, 2 both
    bool customOnly = false;
    std::int32_t keepCount = 1000;
    std::int32_t pressure = 4;
    bool timeLimit = false;
    std::int32_t timeLimitMinutes = 6;
    bool maxWords = false;
    std::int32_t maxWordsCount = 4;
    bool minQuality = false;
    std::int32_t minQualityPercent = 40;
    bool minWordLength = false;
    std::int32_t minWordLengthCount = 3;
    bool noNames = false;
};

// The panel's starting values for a run's settings (the store's defaults
// arrive here through InputStageDefaults); the subject starts empty.
InputValues InputValuesFrom(const RunSettings& settings);

// Writes every value the panel owns; offensiveSecondTier and
// ignoreApostrophes are left as they are.
void ApplyInputValues(const InputValues& values, RunSettings& settings);

// Reads an integer field as typed: optional blanks around an optionally
// signed run of digits. On success stores the value and returns nothing;
// otherwise returns the message to show ("Please enter an integer." or the
// range message) and leaves `value` unchanged.
std::optional<std::string> ReadIntegerField(std::string_view text, IntegerRange range,
                                            std::int32_t& value);

// "Please enter no more than 200 characters." for an over-long subject.
std::optional<std::string> CheckSubjectLength(std::string_view subject);

}  // namespace quorlax
