// The drag of selected anagrams onto the weeded list window. The drag carries
// no anagrams: the drop reads the anagram list's selection at that moment.
// It carries only the id of the process that started it, so that a drag from
// another program, or from another copy of this one, is refused.
#pragma once

#include <wx/dataobj.h>
#include <wx/dnd.h>

#include <functional>

namespace quorlax {

class AnagramSelectionData : public wxCustomDataObject {
  public:
    AnagramSelectionData();
    // True when the data came from a drag started by this process.
    bool FromThisProcess() const;
};

// Calls `onDrop` when this process's anagram drag is dropped on the window.
class AnagramDropTarget : public wxDropTarget {
  public:
    explicit AnagramDropTarget(std::function<void()> onDrop);
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;

  private:
    std::function<void()> onDrop_;
};

// Starts the drag from `source` and returns once it is over.
void DragAnagramSelection(wxWindow* source);

}  // namespace quorlax
