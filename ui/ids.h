// Command and control identifiers of the desktop program. The command numbers
// also choose the help page of a menu item, so they are fixed and never
// renumbered; tests look windows up by the control numbers.
#pragma once

namespace quorlax {

// The toolkit takes menu identifiers below 0x7fff only, so each command's
// number is kept as its identifier plus this offset.
inline constexpr int kCommandNumberOffset = 30000;

constexpr int CommandNumber(int commandId) {
    return commandId + kCommandNumberOffset;
}
constexpr int FromCommandNumber(int number) {
    return number - kCommandNumberOffset;
}

// Menu and toolbar commands, by their command numbers.
enum CommandId : int {
    ID_STAGE_INPUT = FromCommandNumber(32768),
    ID_STAGE_WORD = FromCommandNumber(32769),
    ID_STAGE_SEARCH = FromCommandNumber(32770),
    ID_STAGE_WEED = FromCommandNumber(32771),

    ID_PRINT_ANAGRAMS = FromCommandNumber(32777),
    ID_PREVIEW_ANAGRAMS = FromCommandNumber(32778),
    ID_PRINT_SUBWORDS = FromCommandNumber(32779),
    ID_PREVIEW_SUBWORDS = FromCommandNumber(32780),
    ID_PRINT_REPORT = FromCommandNumber(32781),
    ID_PREVIEW_REPORT = FromCommandNumber(32782),

    ID_SAVE_REPORT = FromCommandNumber(32785),
    ID_SAVE_SUBWORDS = FromCommandNumber(32786),
    ID_SAVE_ANAGRAMS = FromCommandNumber(32787),
    ID_ABORT_SEARCH = FromCommandNumber(32789),
    ID_OPTIONS = FromCommandNumber(32792),
    ID_PAUSE = FromCommandNumber(32793),
    ID_CONTINUE = FromCommandNumber(32794),
    ID_SAVE_HTML = FromCommandNumber(32795),
    ID_COPY_REPORT = FromCommandNumber(32796),
    ID_EMAIL_REPORT = FromCommandNumber(32797),
    ID_RESET_HINTS = FromCommandNumber(32799),

    ID_PRINT_SETUP = FromCommandNumber(57606),
    ID_APP_ABOUT = FromCommandNumber(57664),
    ID_APP_EXIT = FromCommandNumber(57665),
    ID_HELP_TOPICS = FromCommandNumber(57666),
    // F1 and Shift+F1: help on the shown screen, and context help.
    ID_HELP = FromCommandNumber(57670),
    ID_CONTEXT_HELP = FromCommandNumber(57671),

    ID_VIEW_TOOLBAR = FromCommandNumber(59392),
    ID_VIEW_STATUS_BAR = FromCommandNumber(59393),

    // Anagram list context menu (only ever shown as a pop-up).
    ID_ANAGRAM_PREPARE = FromCommandNumber(42700),
    ID_ANAGRAM_SEND_STRAIGHT = FromCommandNumber(42701),
    ID_ANAGRAM_LOOK_UP = FromCommandNumber(42702),
    ID_ANAGRAM_SHOW_AT_WORD = FromCommandNumber(42703),

    // Subword menu (a pop-up of the Word stage); the rating items run from
    // Superb to Terrible in order.
    ID_SUBWORD_COMPULSORY = FromCommandNumber(42710),
    ID_SUBWORD_SUPERB = FromCommandNumber(42711),
    ID_SUBWORD_TERRIBLE = FromCommandNumber(42717),
    ID_SUBWORD_SUPERB_COMPULSORY = FromCommandNumber(42718),
    ID_SUBWORD_DEFINITION = FromCommandNumber(42719),
    ID_SUBWORD_NEVER_USE = FromCommandNumber(42720),

    // Weeded list window context menu (only ever shown as a pop-up).
    ID_WEED_EDIT = FromCommandNumber(42730),
    ID_WEED_SUBMIT = FromCommandNumber(42731),
    ID_WEED_ERASE_SELECTED = FromCommandNumber(42732),
    ID_WEED_ERASE_ALL = FromCommandNumber(42733),
};

// Child windows of the main view and of the input panel. The numbers repeat
// between parents (a stage button and a list may share one), as each is only
// looked up within its own parent.
enum ControlId : int {
    IDC_SEARCH_BUTTON = 101,
    IDC_INPUT_BUTTON = 102,
    IDC_WEED_BUTTON = 103,
    IDC_WORD_BUTTON = 104,
    IDC_BUTTON_LABEL = 1016,

    IDC_ANAGRAM_LIST = 101,
    IDC_SUBWORD_LIST = 102,
    IDC_DICTIONARY_LIST = 105,
    IDC_WEED_LIST = 1047,

    // Input panel.
    IDC_SUBJECT = 2001,
    IDC_GENDER_MALE,
    IDC_GENDER_FEMALE,
    IDC_GENDER_INANIMATE,
    IDC_PLURAL,
    IDC_EMPHASIS_MIX,
    IDC_EMPHASIS_SATIRE,
    IDC_EMPHASIS_FLATTERY,
    IDC_EMPHASIS_NEUTRAL,
    IDC_INCLUDE_ARCHIVE,
    IDC_ARCHIVE_LINK,
    IDC_SUBWORD_CHANGES,
    IDC_INCLUDE_WEEDED,
    IDC_DROPPED_H,
    IDC_VULGAR,
    IDC_INTERJECTIONS,
    IDC_SHUFFLE,
    IDC_ENGLISH_AMERICAN,
    IDC_ENGLISH_BRITISH,
    IDC_ENGLISH_BOTH,
    IDC_REFRESH_DICTIONARIES,
    IDC_CUSTOM_ONLY,
    IDC_KEEP_COUNT,
    IDC_PRESSURE,
    IDC_TIME_LIMIT,
    IDC_TIME_LIMIT_MINUTES,
    IDC_MAX_WORDS,
    IDC_MAX_WORDS_COUNT,
    IDC_MIN_QUALITY,
    IDC_MIN_QUALITY_PERCENT,
    IDC_MIN_WORD_LENGTH,
    IDC_MIN_WORD_LENGTH_COUNT,
    IDC_NO_NAMES,
    IDC_NEVER_USE,

    // Prepare and Edit dialogs.
    IDC_PREPARE_TEXT = 2101,
    IDC_PREPARE_SEND,
    IDC_PREPARE_ORDER,
    IDC_PREPARE_GROUP,
    IDC_EDIT_TEXT = 2111,
    IDC_EDIT_DELETE,
    IDC_EDIT_SUBMIT,
};

}  // namespace quorlax
