// The frame's command table: one row per menu or toolbar command, saying
// what the command does and when it may be used. One loop binds every row,
// so the table reads as the list of the frame's commands.
#pragma once

#include <functional>
#include <vector>

class wxEvtHandler;

namespace quorlax {

struct CommandRow {
    int id;
    std::function<void()> run;  // only called while enabled
    std::function<bool()> enabled;
    // For check and radio items; none for plain commands.
    std::function<bool()> checked = {};
};

// A state for commands that can always be used.
bool Always();

// Binds wxEVT_MENU and wxEVT_UPDATE_UI of every row on `handler`.
void BindCommandTable(wxEvtHandler& handler, const std::vector<CommandRow>& rows);

}  // namespace quorlax
