// Dragging a list's selection to another window of the program. The drag
// carries no data: the window it is dropped on reads the source list's
// selection. Windows say whether a drag may pass over them and what a drop
// does; everywhere else the pointer shows that nothing can be dropped.
#pragma once

#include <functional>

class wxWindow;

namespace quorlax {

class MultiColumnList;

using DropHandler = std::function<void(MultiColumnList& source)>;

// `window` (and its children) accept a drag passing over them; a drop on
// them calls `onDrop` when given. Forgotten when the window is destroyed.
void AcceptListDrags(wxWindow* window, DropHandler onDrop = {});

// The accepting window at or above `window`, or null.
wxWindow* DragTargetOf(wxWindow* window);

// Ends a drag of `source` over `window` (the window under the pointer, or
// null): the drop handler of its accepting window runs, if it has one.
void DropListDrag(MultiColumnList& source, wxWindow* window);

}  // namespace quorlax
