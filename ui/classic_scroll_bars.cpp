/*
 * On GTK, turns overlay scrolling off for a window whose native handle is a GtkScrolledWindow; a
 * null window is ignored.
 */
#include "ui/classic_scroll_bars.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace quorlax {

void UseClassicScrollBars(wxWindow* window) {
#ifdef __WXGTK__
    if (window && GTK_IS_SCROLLED_WINDOW(window->GetHandle()))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(window->GetHandle()), FALSE);
#else
    (void)window;
#endif
}

}  // namespace quorlax
