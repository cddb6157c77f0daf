// Everything the options sheet shows and changes, as plain values: read from
// the settings store, the engine and the view before the sheet opens, and
// handed back when it is confirmed.
#pragma once

#include <string>

#include "ui/options/apostrophe_example.h"

namespace quorlax {

class SettingsStore;

struct OptionsValues {
    // "Anagram Search"
    int keepCount = 1000;
    int pressure = 4;  // in kPressureRange
    bool includeArchive = true;
    bool apostrophesMatter = false;  // Search\apostraphes inverted
    bool senseScoring = false;       // the run's, kept in Search\sensescoring
    ApostropheExample apostropheExample = FixedApostropheExample();  // shown only
    // "Subword Search"
    bool offensiveSecondTier = false;
    bool droppedH = false;
    bool vulgar = false;
    bool interjections = true;
    bool shuffle = true;
    int english = 2;  // an English: 0 American, 1 British, 2 both
    bool noNames = false;
    int minWordLength = 0;  // letters, in kMinWordLengthRange; 0 off
    // "Emphasis": an Emphasis, 0 Mix, 1 Satire, 2 Flattery, 3 Neutral
    int emphasis = 0;
    // "Animation"
    bool animateSearch = true;
    bool animateWeed = true;
    bool largeLetters = true;
    // "Archive"
    std::string name;
    std::string email;
    int credit = 0;  // 0 by name, 1 anonymous
    // "Shortcuts"
    int returnGoesTo = 0;     // 0 Word, 1 Search, 2 Weed stage
    int wordDoubleClick = 2;  // 0 Superb, 1 compulsory and Superb, 2 menu
    // "Misc Display"
    int tile = 0;  // 0 letters, 1 dented steel, 2 blank
    int inputPosition = 0;
    int subjectDisplay = 0;
    int colourCompulsory = 0;
    int arrowType = 0;
};

// The values of pages 1, 2, 3, 5 and 6 that come from the store; the engine
// and view values are the caller's.
void ReadStoredOptions(const SettingsStore& settings, OptionsValues& values);
// Writes those values back, every one of them, in the order of confirmation.
// Search\vulgardefinition is among them.
void WriteStoredOptions(SettingsStore& settings, const OptionsValues& values);

// The page asks for a default keep count of at least this, above the
// run's own lowest: a default should leave the search room to weed.
inline constexpr int kLowestDefaultKeepCount = 200;
inline constexpr std::size_t kMaxArchiveText = 128;

}  // namespace quorlax
