// Acting on a modal dialog from a test: the dialog runs its own event loop,
// so the test's actions run from inside it, once the dialog is on screen.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

#include "tests/ui/ui_test_support.h"

namespace quorlax::test {

// Runs `script` once, from inside the event loop of the first modal dialog of
// type T to be shown. Keep the object alive until the dialog has closed.
class ModalScript {
  public:
    template <class T>
    void WhenShown(std::function<void(T&)> script) {
        timer_ = std::make_unique<wxTimer>();
        timer_->Bind(wxEVT_TIMER, [this, script](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<T*>(window);
                if (dialog && dialog->IsModal() && dialog->IsShownOnScreen()) {
                    timer_->Stop();
                    RunFor(std::chrono::milliseconds(200));
                    script(*dialog);
                    return;
                }
            }
        });
        timer_->Start(50);
    }

  private:
    std::unique_ptr<wxTimer> timer_;
};

inline bool ModalDialogOpen() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            return true;
    }
    return false;
}

// A real click in the middle of a window. `closes`: the click ends a modal
// dialog, so its own loop must be the one that handles it; a loop run here
// would swallow the dialog's ending.
inline void ClickWindow(wxWindow* window, bool closes = false) {
    wxUIActionSimulator input;
    wxSize size = window->GetClientSize();
    input.MouseMove(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    RunFor(std::chrono::milliseconds(60));
    input.MouseClick();
    if (!closes)
        RunFor(std::chrono::milliseconds(120));
}

}  // namespace quorlax::test
