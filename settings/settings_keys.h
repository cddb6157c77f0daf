// Every setting the program keeps, with its section, key and default, in one place.
// Code reads and writes settings through these constants, never through literal names.
// Standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace quorlax {

// The decimal value of a text's leading digits, after blanks and an optional sign:
// "7" gives 7, "12 pt" gives 12, "x" and "" give 0. Saturates at the 32-bit limits.
std::int32_t LeadingDecimal(std::string_view text);

struct IntSetting {
    std::string_view section;
    std::string_view key;
    std::int32_t defaultValue;

    std::int32_t Read(const SettingsStore& store) const {
        return store.ReadInt(section, key, defaultValue);
    }
    // For the keys whose default is worked out at run time (the window position).
    std::int32_t ReadOr(const SettingsStore& store, std::int32_t computedDefault) const {
        return store.ReadInt(section, key, computedDefault);
    }
    void Write(SettingsStore& store, std::int32_t value) const {
        store.WriteInt(section, key, value);
    }
};

struct TextSetting {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;

    std::string Read(const SettingsStore& store) const {
        return store.ReadText(section, key, defaultValue);
    }
    // A text that holds a number (spressure): the value of its leading digits.
    std::int32_t ReadDecimal(const SettingsStore& store) const {
        return LeadingDecimal(Read(store));
    }
    void Write(SettingsStore& store, std::string_view value) const {
        store.WriteText(section, key, value);
    }
};

// Names are matched without regard to case; the spellings below are the ones written.
// The Input stage panel reads five of the Input keys capitalised (Vulgar, Droph, Interj,
// Shuffle, English); they are the same keys.
namespace setting {

// Defaults of the Input stage panel; written by the options pages.
inline constexpr IntSetting kInputKeepCount{"Input", "anaglimitvalue", 1000};
inline constexpr IntSetting kInputArchive{"Input", "archive", 1};
// A decimal 0..10 kept as text, written with "%d".
inline constexpr TextSetting kInputPressure{"Input", "spressure", "4"};
inline constexpr IntSetting kInputVulgar{"Input", "vulgar", 0};
inline constexpr IntSetting kInputDroppedH{"Input", "droph", 0};
inline constexpr IntSetting kInputInterjections{"Input", "interj", 1};
inline constexpr IntSetting kInputShuffle{"Input", "shuffle", 1};
// 0 American, 1 British, 2 both.
inline constexpr IntSetting kInputEnglish{"Input", "english", 2};
// 0 Mix, 1 Satire, 2 Flattery, 3 Neutral.
inline constexpr IntSetting kInputEmphasis{"Input", "emphasis", 0};
// Read only: nothing in the program writes these three.
inline constexpr IntSetting kInputSubwordChanges{"Input", "swchanges", 1};
inline constexpr IntSetting kInputWeeded{"Input", "weeded", 1};
// 0 male, 1 female, 2 inanimate.
inline constexpr IntSetting kInputGender{"Input", "sex", 2};
// The word filters: the minimum word length (0 off, else 1..20 letters),
// leaving out names, and the words never to use (separated by commas, which
// no word of a dictionary holds; written by their dialog and the Word stage).
inline constexpr IntSetting kInputMinWordLength{"Input", "minwordlength", 0};
inline constexpr IntSetting kInputNoNames{"Input", "nonames", 0};
inline constexpr TextSetting kInputNeverUse{"Input", "neveruse", ""};

// The two engine switches without a control on the Input stage panel. The key's
// spelling is historical and must stay.
inline constexpr IntSetting kSearchIgnoreApostrophes{"Search", "apostraphes", 1};
inline constexpr IntSetting kSearchOffensiveSecondTier{"Search", "vulgardefinition", 0};
// The "Sense scoring" run option, off unless the user turns it on.
inline constexpr IntSetting kSearchSenseScoring{"Search", "sensescoring", 0};

inline constexpr IntSetting kAnimationSearch{"Animation", "search", 1};
inline constexpr IntSetting kAnimationWeed{"Animation", "weed", 1};
// 1: large letters, small clearance; 0: smaller letters, better clearance.
inline constexpr IntSetting kAnimationLargeText{"Animation", "largetext", 1};

// 0 tiled with letters, 1 tiled with dented steel, 2 blank.
inline constexpr IntSetting kDisplayTile{"Display", "tile", 0};
// 0 displayed, 1 not displayed.
inline constexpr IntSetting kDisplaySubject{"Display", "subjectdisplay", 0};
// 0 central, 1 top left.
inline constexpr IntSetting kDisplayInputPosition{"Display", "inputposition", 0};
// 0 coloured, 1 not coloured.
inline constexpr IntSetting kDisplayColourCompulsory{"Display", "colourcompulsory", 0};
// 0 three-dimensional blue, 1 flat black. Systems too old for the 3-D arrows would
// default to 1; none of the supported ones is.
inline constexpr IntSetting kDisplayArrowType{"Display", "arrowtype", 0};

// Return on the Input stage goes to: 0 Word, 1 Search, 2 Weed stage.
inline constexpr IntSetting kShortcutsInput{"Shortcuts", "input", 0};
// Double click on a subword: 0 Superb, 1 compulsory and Superb, 2 opens the menu.
inline constexpr IntSetting kShortcutsWord{"Shortcuts", "word", 2};

// Archive submission: 0 credit by name, 1 anonymous; name and e-mail up to 128 characters.
inline constexpr IntSetting kArchiveCredit{"Archive", "credit", 0};
inline constexpr TextSetting kArchiveEmail{"Archive", "email", ""};
inline constexpr TextSetting kArchiveName{"Archive", "name", ""};

// Base addresses of the web services. An empty site means the address the
// program was built with; the dictionary page takes the word as "?word=".
inline constexpr TextSetting kWebSite{"Web", "site", ""};
inline constexpr TextSetting kWebDictionary{"Web", "dictionary",
                                            "https://www.thefreedictionary.com/_/search.aspx"};

// The folder a report was last saved in.
inline constexpr TextSetting kGeneralSavePath{"general", "savepath", ""};
// The layout of the stored settings, for migrations; 0 for a store never stamped.
inline constexpr IntSetting kGeneralVersion{"general", "version", 0};

// Initial order of the subword list: 0 by rating, 1 alphabetical. Read only.
inline constexpr IntSetting kScanOrdering{"Scan", "ordering", 0};

// One key per hint window: 1 it may be shown, 0 the user turned it off.
constexpr IntSetting Hint(std::string_view hintName) {
    return IntSetting{"hints", hintName, 1};
}
inline constexpr IntSetting kHintInputStage = Hint("inputstage");
inline constexpr IntSetting kHintWordStage = Hint("wordstage");
inline constexpr IntSetting kHintSearchStage = Hint("searchstage");
inline constexpr IntSetting kHintWeedStage = Hint("weedstage");
inline constexpr IntSetting kHintDoubleClickWord = Hint("doubleclickword");
inline constexpr IntSetting kHintRightDoubleClickAnagrams = Hint("rightdoubleclickanagrams");
inline constexpr std::array kAllHints = {
    kHintDoubleClickWord, kHintInputStage, kHintRightDoubleClickAnagrams,
    kHintSearchStage,     kHintWeedStage,  kHintWordStage,
};

// The main window's place and size. The default of x and y is the centred position
// worked out from the desktop, passed through ReadOr; 0 here is only a placeholder.
inline constexpr IntSetting kPositionX{"Position", "x", 0};
inline constexpr IntSetting kPositionY{"Position", "y", 0};
inline constexpr IntSetting kPositionWidth{"Position", "width", 808};
inline constexpr IntSetting kPositionHeight{"Position", "height", 578};

}  // namespace setting

// The version this program writes into general\version.
inline constexpr std::int32_t kCurrentSettingsVersion = 1;

// Brings an older store up to kCurrentSettingsVersion; a store written by a newer
// program is left alone. There is nothing to migrate yet beyond the stamp itself.
void UpgradeSettings(SettingsStore& store);

// One row of the table of all settings, for tools and checks that walk every key.
struct SettingInfo {
    std::string_view section;
    std::string_view key;
    bool isText;
    std::int32_t intDefault;
    std::string_view textDefault;

    // Implicit, so that the table below lists the constants themselves.
    constexpr SettingInfo(const IntSetting& s)
        : section(s.section), key(s.key), isText(false), intDefault(s.defaultValue) {}
    constexpr SettingInfo(const TextSetting& s)
        : section(s.section),
          key(s.key),
          isText(true),
          intDefault(0),
          textDefault(s.defaultValue) {}
};

namespace setting {

inline constexpr auto kAll = std::to_array<SettingInfo>({
    kInputKeepCount,
    kInputArchive,
    kInputPressure,
    kInputVulgar,
    kInputDroppedH,
    kInputInterjections,
    kInputShuffle,
    kInputEnglish,
    kInputEmphasis,
    kInputSubwordChanges,
    kInputWeeded,
    kInputGender,
    kSearchIgnoreApostrophes,
    kSearchOffensiveSecondTier,
    kSearchSenseScoring,
    kAnimationSearch,
    kAnimationWeed,
    kAnimationLargeText,
    kDisplayTile,
    kDisplaySubject,
    kDisplayInputPosition,
    kDisplayColourCompulsory,
    kDisplayArrowType,
    kShortcutsInput,
    kShortcutsWord,
    kArchiveCredit,
    kArchiveEmail,
    kArchiveName,
    kWebSite,
    kWebDictionary,
    kGeneralSavePath,
    kGeneralVersion,
    kScanOrdering,
    kHintInputStage,
    kHintWordStage,
    kHintSearchStage,
    kHintWeedStage,
    kHintDoubleClickWord,
    kHintRightDoubleClickAnagrams,
    kPositionX,
    kPositionY,
    kPositionWidth,
    kPositionHeight,
});

}  // namespace setting

}  // namespace quorlax
