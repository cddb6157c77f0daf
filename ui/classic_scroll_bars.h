// Scroll bars that are always drawn, rather than the toolkit's overlay bars,
// which show only under the pointer: a window that scrolls should say so.
#pragma once

class wxWindow;

namespace quorlax {

// For a window created with scroll bars; elsewhere it does nothing.
void UseClassicScrollBars(wxWindow* window);

}  // namespace quorlax
