#include "app/screens/stage_screen.h"

#include <cassert>
#include <cstdlib>

#include "app/screens/stage_screens.h"

#include "ui/lists/multi_column_list.h"

namespace quorlax {
namespace {

// A list whose row count changes by more than this in one cycle is not
// redrawn while it changes.
constexpr int kSuspendRedrawRows = 500;

}  // namespace

ListWindow ListWindow::Of(const MultiColumnList& list) {
    ListWindow window;
    if (list.GetRowCount() > 0) {
        window.lastVisibleRow = list.LastVisibleRow();
        window.lastRow = static_cast<int>(list.GetRowCount()) - 1;
    }
    return window;
}

int ResizeList(MultiColumnList& list, int rows) {
    int before = static_cast<int>(list.GetRowCount());
    bool suspend = std::abs(rows - before) > kSuspendRedrawRows;
    if (suspend)
        list.Freeze();
    list.SetRowCount(static_cast<std::size_t>(rows));
    if (suspend)
        list.Thaw();
    return before;
}

StageScreen& StageScreens::Of(Stage stage) const {
    StageScreen* screens[] = {input.get(), word.get(), search.get(), weed.get()};
    StageScreen* screen = screens[static_cast<int>(stage) - static_cast<int>(Stage::Input)];
    assert(screen);
    return *screen;
}

}  // namespace quorlax
