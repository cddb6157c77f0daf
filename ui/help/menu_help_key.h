// F1 while a menu of the menu bar is open. The toolkit's menus keep the
// keyboard to themselves while open and pass no key event to the program,
// so the key is watched on each native menu; the menus close and the
// callback runs, with the highlighted item still known to the frame.
#pragma once

#include <functional>

class wxMenu;
class wxMenuBar;

namespace quorlax {

class MenuHelpKey {
  public:
    // Watches every menu and submenu of `bar`, which must outlive this object.
    MenuHelpKey(wxMenuBar* bar, std::function<void()> onHelpKey);

    // Called from the native key handler.
    void HelpKeyPressed() const;

  private:
    void Watch(wxMenu* menu);

    std::function<void()> onHelpKey_;
};

}  // namespace quorlax
