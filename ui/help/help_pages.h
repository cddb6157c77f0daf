// The pages of the program's help book that the program itself opens, and
// which page a help request for a stage or a menu command opens. The book's
// contents file maps the context numbers below to the same pages.
// Standard library only.
#pragma once

#include <span>
#include <string_view>

#include "engine/base/stage.h"

namespace quorlax {

namespace help_page {
inline constexpr std::string_view kIndex = "index.html";
inline constexpr std::string_view kInputStage = "inputstage.html";
inline constexpr std::string_view kWordStage = "wordstage.html";
inline constexpr std::string_view kSearchStage = "searchstage.html";
inline constexpr std::string_view kWeedStage = "weedstage.html";
inline constexpr std::string_view kStageMenu = "stagemenu.html";
inline constexpr std::string_view kPrintMenu = "printmenu.html";
inline constexpr std::string_view kFileMenu = "filemenu.html";
inline constexpr std::string_view kHelpMenu = "helpmenu.html";
inline constexpr std::string_view kViewMenu = "viewmenu.html";
inline constexpr std::string_view kMenuCommands = "menucommands.html";
// Opened by "Help on parts of speech" of the Add word dialog.
inline constexpr std::string_view kPartsOfSpeech = "pos.html";
}  // namespace help_page

// Every page name above, for checking the built book against.
std::span<const std::string_view> ProgramHelpPages();

// The page of a stage's screen.
std::string_view StageHelpPage(Stage stage);

// The page for F1 on a menu item, by the item's command number (the number
// the command is known by, not the toolkit's identifier).
std::string_view MenuHelpPage(int commandNumber);

// Context numbers: a help request that carries one of these opens the page
// the book's contents file gives the same number.
inline constexpr int kHelpContextIndex = 1;
constexpr int StageHelpContext(Stage stage) {
    return 100 + static_cast<int>(stage);
}

}  // namespace quorlax
