#include "settings/run_settings_defaults.h"

#include <algorithm>

#include "engine/words/subword.h"
#include "settings/settings_keys.h"

namespace quorlax {

namespace {

constexpr std::int32_t kInitialTimeLimitMinutes = 6;
constexpr std::int32_t kInitialMaxWords = 4;
constexpr std::int32_t kInitialMinQualityPercent = 40;
constexpr std::int32_t kInitialMinWordLength = 3;

// A radio group's stored position, or the group's default when no button has it.
std::int32_t ReadChoice(const SettingsStore& store, const IntSetting& setting,
                        std::int32_t buttons) {
    std::int32_t choice = setting.Read(store);
    return (choice >= 0 && choice < buttons) ? choice : setting.defaultValue;
}

bool ReadFlag(const SettingsStore& store, const IntSetting& setting) {
    return setting.Read(store) != 0;
}

}  // namespace

void LoadEngineSwitches(const SettingsStore& store, RunSettings& settings) {
    settings.ignoreApostrophes = ReadFlag(store, setting::kSearchIgnoreApostrophes);
    settings.offensiveSecondTier = ReadFlag(store, setting::kSearchOffensiveSecondTier);
    settings.senseScoring = ReadFlag(store, setting::kSearchSenseScoring);
}

void StoreEngineSwitches(SettingsStore& store, const RunSettings& settings) {
    setting::kSearchIgnoreApostrophes.Write(store, settings.ignoreApostrophes ? 1 : 0);
    setting::kSearchOffensiveSecondTier.Write(store, settings.offensiveSecondTier ? 1 : 0);
    setting::kSearchSenseScoring.Write(store, settings.senseScoring ? 1 : 0);
}

RunSettings InputStageDefaults(const SettingsStore& store) {
    RunSettings settings;

    SetGender(settings,
              static_cast<Gender>(ReadChoice(store, setting::kInputGender, kGenderChoices)));
    settings.plural = false;

    settings.includeArchive = ReadFlag(store, setting::kInputArchive);
    settings.useSubwordChanges = ReadFlag(store, setting::kInputSubwordChanges);
    settings.includeWeeded = ReadFlag(store, setting::kInputWeeded);

    settings.droppedH = ReadFlag(store, setting::kInputDroppedH);
    settings.vulgar = ReadFlag(store, setting::kInputVulgar);
    settings.interjections = ReadFlag(store, setting::kInputInterjections);
    settings.shuffle = ReadFlag(store, setting::kInputShuffle);

    SetEnglish(settings,
               static_cast<English>(ReadChoice(store, setting::kInputEnglish, kEnglishChoices)));
    SetEmphasis(settings, static_cast<Emphasis>(
                              ReadChoice(store, setting::kInputEmphasis, kEmphasisChoices)));

    settings.customOnly = false;
    settings.keepCount = kKeepCountRange.Clamp(setting::kInputKeepCount.Read(store));
    settings.pressure = kPressureRange.Clamp(setting::kInputPressure.ReadDecimal(store));

    settings.timeLimit = false;
    settings.timeLimitSeconds = kInitialTimeLimitMinutes * 60;
    settings.maxWords = false;
    settings.maxWordsCount = kInitialMaxWords;
    settings.minQuality = false;
    settings.minQualityPercent = kInitialMinQualityPercent;

    const std::int32_t minLength = setting::kInputMinWordLength.Read(store);
    settings.minWordLength = kMinWordLengthRange.Contains(minLength);
    settings.minWordLengthCount = settings.minWordLength ? minLength : kInitialMinWordLength;
    settings.noNames = ReadFlag(store, setting::kInputNoNames);

    LoadEngineSwitches(store, settings);
    return settings;
}

std::vector<std::string> SplitWordList(std::string_view text, char separator) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const std::string_view word = TrimSpaces(text.substr(start, end - start));
        if (!word.empty())
            words.emplace_back(word);
        start = end + 1;
    }
    return words;
}

std::vector<std::string> ReadNeverUse(const SettingsStore& store) {
    return SplitWordList(setting::kInputNeverUse.Read(store), kNeverUseSeparator);
}

void StoreNeverUse(SettingsStore& store, const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (word.find(kNeverUseSeparator) != std::string::npos)
            continue;
        if (!text.empty())
            text += kNeverUseSeparator;
        text += word;
    }
    setting::kInputNeverUse.Write(store, text);
}

}  // namespace quorlax
