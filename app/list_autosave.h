// The autosave of one per-subject list (the subword changes, the weeded
// list): a timer that saves the list while it differs from its file. A save
// that fails tells the user once, leaves the list unsaved and tries again at
// the next tick; after a save succeeds, a later failure is told again.
#pragma once

#include <wx/timer.h>

#include <functional>

namespace quorlax {

class ListAutosave {
  public:
    struct List {
        std::function<bool()> clean;  // the list equals its file
        std::function<bool()> save;   // false when the save failed
        std::function<void()> tellFailure;
        std::function<bool()> stageShown;  // the list's stage is on show
    };

    // The timer belongs to `owner` (the view window).
    ListAutosave(wxEvtHandler& owner, List list);
    ListAutosave(const ListAutosave&) = delete;
    ListAutosave& operator=(const ListAutosave&) = delete;

    void Start(int milliseconds) { timer_.Start(milliseconds); }
    bool IsRunning() const { return timer_.IsRunning(); }

    // One tick. The timer stops once the stage has gone and nothing is left
    // unsaved; a list that could not be saved keeps it going.
    void Tick();

  private:
    void OnTimer(wxTimerEvent& event);

    wxTimer timer_;
    List list_;
    bool failureTold_ = false;
};

}  // namespace quorlax
