/*
 * Attaches each command row to a handler by its id: the menu event runs the command, and the
 * update event keeps its enabled state and check mark current.
 */
#include "app/commands/command_table.h"

#include <wx/event.h>

namespace quorlax {

bool Always() {
    return true;
}

void BindCommandTable(wxEvtHandler& handler, const std::vector<CommandRow>& rows) {
    for (const CommandRow& row : rows) {
        // The handlers copy the row's functions, so the table may be discarded after binding.
        handler.Bind(
            wxEVT_MENU,
            [run = row.run, enabled = row.enabled](wxCommandEvent&) {
                // Asked again at the moment of use, since the state may have changed after the
                // last update event.
                if (enabled())
                    run();
            },
            row.id);
        handler.Bind(
            wxEVT_UPDATE_UI,
            [enabled = row.enabled, checked = row.checked](wxUpdateUIEvent& event) {
                event.Enable(enabled());
                if (checked)
                    event.Check(checked());
            },
            row.id);
    }
}

}  // namespace quorlax
