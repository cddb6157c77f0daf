// The command table's rows for Save, Copy, Email, Print, Preview and Print
// Setup, menu and toolbar alike, over the view's report commands.
#pragma once

#include <functional>
#include <vector>

#include "app/commands/command_table.h"

class wxMenuBar;

namespace quorlax {

class ReportCommands;

// `reports` gives the view's report commands, or none before the view is made.
std::vector<CommandRow> ReportCommandRows(std::function<ReportCommands*()> reports);

// Copy report is also the standard Copy command: Ctrl+C and Ctrl+Insert.
void AddCopyShortcuts(wxMenuBar* bar);

}  // namespace quorlax
