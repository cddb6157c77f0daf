/*
 * Shows the input panel on entry and hides it on leaving, reaching the status line, layout and
 * hints through the owner's callbacks.
 */
#include "app/screens/input_screen.h"

#include "ui/lists/dictionary_check_list.h"
#include "ui/panels/input_panel.h"

namespace quorlax {

InputScreen::InputScreen(InputPanel& panel, ScreenOwner owner)
    : panel_(panel), owner_(std::move(owner)) {}

void InputScreen::Enter() {
    owner_.showStatus("Enter the text to be processed and set the flags.");
    panel_.RefreshControls();
    // Laid out while still hidden, so the panel appears in its final place.
    owner_.layOut();
    panel_.Show();
    DictionaryCheckList* dictionaries = panel_.DictionaryListWindow();
    dictionaries->DictionaryListSync();
    dictionaries->ResetColumns();
    owner_.showHint("inputstage");
    panel_.FocusSubject();
}

void InputScreen::Leave() {
    const wxRect covered = panel_.GetRect();
    panel_.Hide();
    // The parent repaints the area the panel covered.
    panel_.GetParent()->RefreshRect(covered);
}

}  // namespace quorlax
