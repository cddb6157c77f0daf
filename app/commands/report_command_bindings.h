// Binds the frame's Save, Copy, Email, Print, Preview and Print Setup
// commands, menu and toolbar alike, to the view's report commands.
#pragma once

namespace quorlax {

class CMainFrame;

void BindReportCommands(CMainFrame& frame);

}  // namespace quorlax
