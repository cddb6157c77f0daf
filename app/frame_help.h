// Every way of asking for help in the main frame: Help Topics, F1 on the
// shown stage's screen, F1 on an item of an open menu, and context help
// (Shift+F1, then a click on a window) by the help book's context numbers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/stage.h"
#include "ui/help/help_book.h"

class wxFrame;
class wxHelpEvent;
class wxMenuEvent;

namespace quorlax {

class MenuHelpKey;

class FrameHelp {
  public:
    // `shownStage` answers the stage whose screen is on show.
    FrameHelp(wxFrame& frame, std::string programDirectory, std::function<Stage()> shownStage);
    ~FrameHelp();

    HelpBook& Book() { return book_; }

    // The frame's help commands (rows of its command table).
    void ShowTopics();
    void ShowStageHelp();      // F1
    void PickWindowForHelp();  // Shift+F1: help on the window clicked next

  private:
    // The F1 keys, the menu item under the pointer and the help event.
    void BindHelpKeys();
    void OnMenuHighlight(wxMenuEvent& event);
    void OnHelpEvent(wxHelpEvent& event);
    void ShowMenuItemHelp();

    wxFrame& frame_;
    HelpBook book_;
    std::function<Stage()> shownStage_;
    std::unique_ptr<MenuHelpKey> menuHelpKey_;
    // The toolkit identifier of the menu item under the pointer or the
    // keyboard; -1 for none.
    int highlightedItem_ = -1;
};

}  // namespace quorlax
