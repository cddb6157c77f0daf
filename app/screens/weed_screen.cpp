/*
 * Shows the weeded list with the anagrams to choose from, and keeps the commands over both lists
 * for as long as the screen exists. Both lists get their current contents before they are shown.
 */
#include "app/screens/weed_screen.h"

#include <algorithm>

#include "app/screens/engine_sources.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/weed_list.h"

namespace quorlax {

WeedScreen::WeedScreen(AnagramEngine& engine, HintWindow& hints, wxWindow* dialogParent,
                       AnagramList& anagrams, WeedList& weeds, const wxFont& anagramFont,
                       ScreenOwner owner, WeedCommands::Owner commandOwner)
    : engine_(engine),
      anagrams_(anagrams),
      weeds_(weeds),
      owner_(std::move(owner)),
      commands_(engine, hints, dialogParent, anagrams, weeds, anagramFont,
                std::move(commandOwner)) {
    commands_.Attach();
}

void WeedScreen::Enter() {
    owner_.showStatus("Double click on the best anagrams to transfer to the weeded list.");
    weeds_.WeedListSync();
    // A negative count must not reach the unsigned cast.
    anagrams_.SetRowCount(
        static_cast<std::size_t>(std::max(0, EngineAnagrams(engine_).AnagramCount())));
    owner_.layOut();
    weeds_.Show();
    anagrams_.Show();
    weeds_.Refresh();
    owner_.showHint("weedstage");
    // Comes after Show, so that the keyboard works on the anagrams at once.
    anagrams_.SetFocus();
}

void WeedScreen::Leave() {
    weeds_.Hide();
    anagrams_.Hide();
}

}  // namespace quorlax
