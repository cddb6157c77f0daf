#include "ui/lists/list_drag.h"

#include <wx/window.h>

#include <map>

namespace quorlax {
namespace {

std::map<wxWindow*, DropHandler>& Targets() {
    static std::map<wxWindow*, DropHandler> targets;
    return targets;
}

}  // namespace

void AcceptListDrags(wxWindow* window, DropHandler onDrop) {
    const bool known = Targets().count(window) != 0;
    Targets()[window] = std::move(onDrop);
    if (!known) {
        window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == window)
                Targets().erase(window);
            event.Skip();
        });
    }
}

wxWindow* DragTargetOf(wxWindow* window) {
    for (; window; window = window->GetParent()) {
        if (Targets().count(window))
            return window;
    }
    return nullptr;
}

void DropListDrag(MultiColumnList& source, wxWindow* window) {
    wxWindow* target = DragTargetOf(window);
    if (!target)
        return;
    // Copied: the handler may change the registry.
    DropHandler handler = Targets()[target];
    if (handler)
        handler(source);
}

}  // namespace quorlax
