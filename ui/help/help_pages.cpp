#include "ui/help/help_pages.h"

#include <array>

namespace quorlax {
namespace {

constexpr std::array kProgramPages = {
    help_page::kIndex,       help_page::kInputStage,   help_page::kWordStage,
    help_page::kSearchStage, help_page::kWeedStage,    help_page::kStageMenu,
    help_page::kPrintMenu,   help_page::kFileMenu,     help_page::kHelpMenu,
    help_page::kViewMenu,    help_page::kMenuCommands, help_page::kPartsOfSpeech,
};

bool OneOf(int number, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        if (n == number)
            return true;
    }
    return false;
}

}  // namespace

std::span<const std::string_view> ProgramHelpPages() {
    return kProgramPages;
}

std::string_view StageHelpPage(Stage stage) {
    switch (stage) {
        case Stage::Input:
            return help_page::kInputStage;
        case Stage::Word:
            return help_page::kWordStage;
        case Stage::Search:
            return help_page::kSearchStage;
        case Stage::Weed:
            return help_page::kWeedStage;
    }
    return help_page::kIndex;
}

std::string_view MenuHelpPage(int commandNumber) {
    if (commandNumber >= 32768 && commandNumber <= 32771)
        return help_page::kStageMenu;
    if (commandNumber >= 32777 && commandNumber <= 32782)
        return help_page::kPrintMenu;
    if (OneOf(commandNumber, {32789, 32792, 32793, 32794, 32796, 32797, 57606, 57665}))
        return help_page::kFileMenu;
    if (OneOf(commandNumber, {32799, 57664, 57666, 57670}))
        return help_page::kHelpMenu;
    if (OneOf(commandNumber, {59392, 59393}))
        return help_page::kViewMenu;
    return help_page::kMenuCommands;
}

}  // namespace quorlax
