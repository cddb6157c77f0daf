/*
 * Closes a top-level window on unmodified Escape, caught before the focused control; other keys
 * are skipped onward.
 */
#include "ui/close_on_escape.h"

#include <wx/toplevel.h>

namespace quorlax {

void CloseOnEscape(wxTopLevelWindow* window) {
    window->Bind(wxEVT_CHAR_HOOK, [window](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
            window->Close();
        else
            event.Skip();
    });
}

}  // namespace quorlax
