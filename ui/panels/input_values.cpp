#include "ui/panels/input_values.h"

#include <cctype>
#include <charconv>

#include "engine/anagram_engine.h"
#include "engine/base/letter_fold.h"

namespace quorlax {

InputValues InputValuesFrom(const RunSettings& settings) {
    InputValues values;
    values.gender = static_cast<int>(GenderOf(settings));
    values.plural = settings.plural;
    values.emphasis = static_cast<int>(EmphasisOf(settings));
    values.includeArchive = settings.includeArchive;
    values.useSubwordChanges = settings.useSubwordChanges;
    values.includeWeeded = settings.includeWeeded;
    values.droppedH = settings.droppedH;
    values.vulgar = settings.vulgar;
    values.interjections = settings.interjections;
    values.shuffle = settings.shuffle;
    values.english = static_cast<int>(EnglishOf(settings));
    values.customOnly = settings.customOnly;
    values.keepCount = settings.keepCount;
    values.pressure = settings.pressure;
    values.timeLimit = settings.timeLimit;
    values.timeLimitMinutes = settings.timeLimitSeconds / 60;
    values.maxWords = settings.maxWords;
    values.maxWordsCount = settings.maxWordsCount;
    values.minQuality = settings.minQuality;
    values.minQualityPercent = settings.minQualityPercent;
    values.minWordLength = settings.minWordLength;
    values.minWordLengthCount = settings.minWordLengthCount;
    values.noNames = settings.noNames;
    return values;
}

void ApplyInputValues(const InputValues& values, RunSettings& settings) {
    SetGender(settings, static_cast<Gender>(values.gender));
    settings.plural = values.plural;
    settings.includeArchive = values.includeArchive;
    settings.useSubwordChanges = values.useSubwordChanges;
    settings.includeWeeded = values.includeWeeded;
    settings.interjections = values.interjections;
    settings.vulgar = values.vulgar;
    settings.droppedH = values.droppedH;
    settings.shuffle = values.shuffle;
    settings.timeLimit = values.timeLimit;
    settings.timeLimitSeconds = values.timeLimitMinutes * 60;
    settings.keepCount = values.keepCount;
    settings.minQuality = values.minQuality;
    settings.minQualityPercent = values.minQualityPercent;
    settings.maxWords = values.maxWords;
    settings.maxWordsCount = values.maxWordsCount;
    settings.minWordLength = values.minWordLength;
    settings.minWordLengthCount = values.minWordLengthCount;
    settings.noNames = values.noNames;
    settings.customOnly = values.customOnly;
    SetEmphasis(settings, static_cast<Emphasis>(values.emphasis));
    SetEnglish(settings, static_cast<English>(values.english));
    settings.pressure = values.pressure;
}

std::optional<std::string> ReadIntegerField(std::string_view text, IntegerRange range,
                                            std::int32_t& value) {
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long parsed = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, parsed);
    bool number = !text.empty() && stop == end &&
                  (error == std::errc() || error == std::errc::result_out_of_range);
    if (!number)
        return std::string("Please enter an integer.");
    if (error == std::errc::result_out_of_range || parsed < range.lowest ||
        parsed > range.highest) {
        return "Please enter an integer between " + std::to_string(range.lowest) + " and " +
               std::to_string(range.highest) + ".";
    }
    value = static_cast<std::int32_t>(parsed);
    return std::nullopt;
}

std::optional<std::string> CheckSubjectLength(std::string_view subject) {
    if (CharacterCount(subject) > kMaxSubjectLength)
        return "Please enter no more than " + std::to_string(kMaxSubjectLength) + " characters.";
    // The engine holds the subject as UTF-8 in a fixed room.
    if (subject.size() > kSubjectCapacity) {
        return "Please enter a shorter subject: it may take " + std::to_string(kSubjectCapacity) +
               " bytes, and accented letters and symbols take two or more each.";
    }
    return std::nullopt;
}

}  // namespace quorlax
