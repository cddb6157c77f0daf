// One stage screen: the view's windows of one stage, shown and hidden as a
// group, and brought up to date after each engine step. The stage controller
// alone decides which screen shows; a screen never steps the engine.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string_view>

#include "engine/base/stage.h"

namespace quorlax {

class MultiColumnList;

// Where a list's visible rows ended before a step: a step that adds rows
// below them needs no redraw, unless the last row was in view.
struct ListWindow {
    int lastVisibleRow = -1;  // -1 for an empty list
    int lastRow = -1;

    // Taken from `list` as it is now.
    static ListWindow Of(const MultiColumnList& list);
    // The list grew from `before` to `rows` rows while its end was in view.
    bool GrewPastEnd(int rows, int before) const {
        return lastVisibleRow == lastRow && rows > before;
    }
};

// Sets the list's row count to `rows` and returns the count it had; a large
// change is made without redrawing in between.
int ResizeList(MultiColumnList& list, int rows);

// What a screen asks of the controller that shows it.
struct ScreenOwner {
    // Writes the status line and remembers it as the last status shown.
    std::function<void(const wxString& text)> showStatus;
    // Lays out the shown screen in the view's current size.
    std::function<void()> layOut;
    // Shows the hint window's page `name`.
    std::function<void(std::string_view name)> showHint;
};

class StageScreen {
  public:
    virtual ~StageScreen() = default;

    // Shows the screen's windows, laid out, with their contents up to date.
    virtual void Enter() = 0;
    // Hides them.
    virtual void Leave() = 0;
    // Just before a step while the screen shows: notes what the step's
    // changes are measured against (the list's last visible row).
    virtual void BeforeStep() {}
    // After a step that left the screen on show.
    virtual void Sync(StepResult result) = 0;
};

}  // namespace quorlax
