#include "ui/options/options_values.h"

#include <algorithm>
#include <string>

#include "engine/base/run_settings.h"
#include "settings/settings_keys.h"

namespace quorlax {

void ReadStoredOptions(const SettingsStore& settings, OptionsValues& v) {
    using namespace setting;
    v.keepCount = kInputKeepCount.Read(settings);
    v.pressure = kPressureRange.Clamp(kInputPressure.ReadDecimal(settings));
    v.includeArchive = kInputArchive.Read(settings) != 0;
    v.apostrophesMatter = kSearchIgnoreApostrophes.Read(settings) == 0;
    v.droppedH = kInputDroppedH.Read(settings) != 0;
    v.vulgar = kInputVulgar.Read(settings) != 0;
    v.interjections = kInputInterjections.Read(settings) != 0;
    v.shuffle = kInputShuffle.Read(settings) != 0;
    v.english = std::clamp(kInputEnglish.Read(settings), 0, kEnglishChoices - 1);
    v.noNames = kInputNoNames.Read(settings) != 0;
    const int minWordLength = kInputMinWordLength.Read(settings);
    v.minWordLength = kMinWordLengthRange.Contains(minWordLength) ? minWordLength : 0;
    v.emphasis = std::clamp(kInputEmphasis.Read(settings), 0, kEmphasisChoices - 1);
    v.name = kArchiveName.Read(settings).substr(0, kMaxArchiveText);
    v.email = kArchiveEmail.Read(settings).substr(0, kMaxArchiveText);
    v.credit = kArchiveCredit.Read(settings) == 1 ? 1 : 0;
    v.returnGoesTo = std::clamp(kShortcutsInput.Read(settings), 0, 2);
    v.wordDoubleClick = std::clamp(kShortcutsWord.Read(settings), 0, 2);
}

void WriteStoredOptions(SettingsStore& settings, const OptionsValues& v) {
    using namespace setting;
    kInputArchive.Write(settings, v.includeArchive ? 1 : 0);
    kInputKeepCount.Write(settings, v.keepCount);
    kSearchIgnoreApostrophes.Write(settings, v.apostrophesMatter ? 0 : 1);
    kInputPressure.Write(settings, std::to_string(v.pressure));
    kSearchOffensiveSecondTier.Write(settings, v.offensiveSecondTier ? 1 : 0);
    kSearchSenseScoring.Write(settings, v.senseScoring ? 1 : 0);
    kInputDroppedH.Write(settings, v.droppedH ? 1 : 0);
    kInputInterjections.Write(settings, v.interjections ? 1 : 0);
    kInputVulgar.Write(settings, v.vulgar ? 1 : 0);
    kInputShuffle.Write(settings, v.shuffle ? 1 : 0);
    kInputEnglish.Write(settings, v.english);
    kInputNoNames.Write(settings, v.noNames ? 1 : 0);
    kInputMinWordLength.Write(settings, v.minWordLength);
    kArchiveCredit.Write(settings, v.credit);
    kArchiveEmail.Write(settings, v.email);
    kArchiveName.Write(settings, v.name);
    kInputEmphasis.Write(settings, v.emphasis);
    kShortcutsInput.Write(settings, v.returnGoesTo);
    kShortcutsWord.Write(settings, v.wordDoubleClick);
}

}  // namespace quorlax
