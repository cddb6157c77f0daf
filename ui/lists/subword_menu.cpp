/*
 * Describes the subword menu as plain data, then builds a wxMenu from it and maps the chosen ids
 * to command codes. SubwordMenuItems decides texts and enabling from the selection size, the
 * shared rating and the double-click setting, without creating any window. MakeSubwordMenu turns
 * that list into the menu, and SubwordMenuCode translates an id afterwards.
 */
#include "ui/lists/subword_menu.h"

#include <wx/menu.h>

#include "ui/ids.h"

namespace quorlax {
namespace {

constexpr char kDoubleClickSuffix[] = "\tdouble-left-click";

struct RatingItem {
    const char* text;
    const char* prompt;
};
// The order must follow RatingIndex and the ids counted up from ID_SUBWORD_SUPERB, since one index
// serves all three.
constexpr RatingItem kRatingItems[kRatingCount] = {
    {"Rate &Superb", "Rate as superbly relevant to the subject."},
    {"Rate &Ideal", "Rate as ideal."},
    {"Rate &Excellent", "Rate as excellent."},
    {"Rate &Good", "Rate as good."},
    {"Rate &Average", "Rate as average."},
    {"Rate &Poor", "Rate usefulness as poor."},
    {"Rate &Terrible", "Rate usefulness as extremely poor."},
};

}  // namespace

std::vector<SubwordMenuItem> SubwordMenuItems(int selected, std::optional<Rating> common,
                                              int doubleClickSetting) {
    const bool any = selected > 0;
    const bool one = selected == 1;
    std::vector<SubwordMenuItem> items;
    items.push_back(
        {ID_SUBWORD_COMPULSORY, "Make &Compulsory", "This word must appear in all anagrams", any});
    items.push_back({});
    for (int rating = 0; rating < kRatingCount; ++rating) {
        // The rating that the selection already shares is disabled; without a common rating, all
        // of them stay available.
        const bool same = common && RatingIndex(*common) == rating;
        items.push_back({ID_SUBWORD_SUPERB + rating, kRatingItems[rating].text,
                         kRatingItems[rating].prompt, any && !same});
    }
    items.push_back({});
    items.push_back({ID_SUBWORD_SUPERB_COMPULSORY, "Super&b+Compulsory",
                     "Rate superb and then make compulsory.", any});
    items.push_back({ID_SUBWORD_NEVER_USE, "&Never use",
                     "Leave this word out of this run and every later one.", any});
    items.push_back({});
    items.push_back({ID_SUBWORD_DEFINITION, "&Definition on web\tControl+double-left-click",
                     "Open browser window with definition of this word.", one});
    // These positions depend on the order above: compulsory is 0, a separator 1, the seven ratings
    // 2 to 8, a separator 9 and Superb+Compulsory 10. Inserting an item earlier means changing
    // both indexes.
    if (one && doubleClickSetting == static_cast<int>(DoubleClickWord::Superb))
        items[2].text += kDoubleClickSuffix;
    if (one && doubleClickSetting == static_cast<int>(DoubleClickWord::SuperbCompulsory))
        items[10].text += kDoubleClickSuffix;
    return items;
}

int SubwordMenuCode(int id) {
    if (id == ID_SUBWORD_COMPULSORY)
        return kCodeCompulsory;
    // Ratings map to codes from 1, with Superb as 1. Ids without a code, such as Never use and
    // Definition, end at -1.
    if (id >= ID_SUBWORD_SUPERB && id <= ID_SUBWORD_TERRIBLE)
        return id - ID_SUBWORD_SUPERB + 1;
    if (id == ID_SUBWORD_SUPERB_COMPULSORY)
        return kCodeSuperbCompulsory;
    return -1;
}

std::unique_ptr<wxMenu> MakeSubwordMenu(const std::vector<SubwordMenuItem>& items) {
    auto menu = std::make_unique<wxMenu>();
    for (const SubwordMenuItem& item : items) {
        // An id of 0 marks a separator.
        if (item.id == 0) {
            menu->AppendSeparator();
            continue;
        }
        // The text after the tab is a reminder of a mouse shortcut, which the
        // toolkit would try to read as a key accelerator and then drop.
        wxString text = wxString::FromUTF8(item.text);
        text.Replace("\t", "      ");
        menu->Append(item.id, text, item.prompt);
        menu->Enable(item.id, item.enabled);
    }
    return menu;
}

}  // namespace quorlax
