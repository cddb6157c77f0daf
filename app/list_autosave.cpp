#include "app/list_autosave.h"

namespace quorlax {

ListAutosave::ListAutosave(wxEvtHandler& owner, List list)
    : timer_(&owner), list_(std::move(list)) {
    owner.Bind(wxEVT_TIMER, &ListAutosave::OnTimer, this, timer_.GetId());
}

void ListAutosave::OnTimer(wxTimerEvent&) {
    Tick();
}

void ListAutosave::Tick() {
    if (!list_.clean()) {
        if (list_.save()) {
            failureTold_ = false;
        } else if (!failureTold_) {
            // Set first: the message box runs an event loop in which this
            // timer goes on ticking.
            failureTold_ = true;
            list_.tellFailure();
        }
    }
    if (!list_.stageShown() && list_.clean())
        timer_.Stop();
}

}  // namespace quorlax
