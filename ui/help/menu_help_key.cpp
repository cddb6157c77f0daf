#include "ui/help/menu_help_key.h"

#include <wx/menu.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace quorlax {
namespace {

#ifdef __WXGTK__
// Closes the whole chain of open menus up to the menu bar.
void CloseMenus(GtkWidget* menu) {
    GtkWidget* shell = menu;
    while (GTK_IS_MENU(shell)) {
        GtkWidget* item = gtk_menu_get_attach_widget(GTK_MENU(shell));
        if (!item) {
            break;
        }
        shell = gtk_widget_get_parent(item);
    }
    if (GTK_IS_MENU_SHELL(shell))
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(shell));
}

gboolean OnMenuKeyPress(GtkWidget* menu, GdkEventKey* key, gpointer data) {
    constexpr guint kModifiers = GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK;
    if (key->keyval != GDK_KEY_F1 || (key->state & kModifiers) != 0)
        return FALSE;
    static_cast<const MenuHelpKey*>(data)->HelpKeyPressed();
    CloseMenus(menu);
    return TRUE;
}
#endif

}  // namespace

MenuHelpKey::MenuHelpKey(wxMenuBar* bar, std::function<void()> onHelpKey)
    : onHelpKey_(std::move(onHelpKey)) {
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        Watch(bar->GetMenu(i));
}

void MenuHelpKey::Watch(wxMenu* menu) {
#ifdef __WXGTK__
    g_signal_connect(menu->m_menu, "key-press-event", G_CALLBACK(OnMenuKeyPress), this);
#endif
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu())
            Watch(item->GetSubMenu());
    }
}

void MenuHelpKey::HelpKeyPressed() const {
    if (onHelpKey_)
        onHelpKey_();
}

}  // namespace quorlax
