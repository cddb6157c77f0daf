// Escape closes a window that is not a dialog (the help viewer, the print
// preview) as it closes any dialog.
#pragma once

class wxTopLevelWindow;

namespace quorlax {

void CloseOnEscape(wxTopLevelWindow* window);

}  // namespace quorlax
