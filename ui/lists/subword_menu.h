// The subword menu of the Word stage: its items in order, their status-line
// prompts, and which are enabled for a selection. The commands themselves
// are the Word stage's; each item's ApplyRating code is its position among
// the commands (0 compulsory, 1..7 Superb..Terrible, 8 Superb+compulsory).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/words/scoring.h"

class wxMenu;

namespace quorlax {

inline constexpr int kCodeCompulsory = 0;
inline constexpr int kCodeSuperbCompulsory = 8;
// The double-click settings (Shortcuts/word).
enum class DoubleClickWord : int { Superb = 0, SuperbCompulsory = 1, Menu = 2 };

struct SubwordMenuItem {
    int id = 0;  // 0 for a separator
    std::string text;
    const char* prompt = "";
    bool enabled = false;
};

// `selected`: the number of selected rows; `common`: the category they all
// fall into (none when they differ, none selected, or 1000 or more).
std::vector<SubwordMenuItem> SubwordMenuItems(int selected, std::optional<Rating> common,
                                              int doubleClickSetting);

// The ApplyRating code of a rating or compulsory item, or -1.
int SubwordMenuCode(int id);

std::unique_ptr<wxMenu> MakeSubwordMenu(const std::vector<SubwordMenuItem>& items);

}  // namespace quorlax
