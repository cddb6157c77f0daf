/*
 * Lays rows out in equal-width columns, paints the ones in view through DrawRow, and turns mouse,
 * wheel and key events into selection, caret and scroll changes. A row's place follows from the
 * rows per column, columnWidth_ and firstColumn_, so changes to the row count, fixed height or
 * column width are followed by UpdateScrollbar. Painting feeds back into layout: a row too wide
 * for its column lowers columns_ and queues another pass. OnRowLeftDown and OnListKey may take an
 * event before the shared handling sees it. A drag passes from press to motion to release through
 * pressOnSelected_ and dragging_.
 */
#include "ui/lists/multi_column_list.h"

#include <wx/settings.h>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include <algorithm>
#include <cstdlib>

#include "ui/classic_scroll_bars.h"
#include "ui/lists/list_drag.h"

namespace quorlax {

MultiColumnList::MultiColumnList(wxWindow* parent, wxWindowID id, SelectionMode mode)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize,
               wxHSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS | wxBORDER_SIMPLE |
                   wxFULL_REPAINT_ON_RESIZE),
      mode_(mode) {
    // A list of many columns would otherwise look as if it had only those in
    // view.
    UseClassicScrollBars(this);
    // wxAutoBufferedPaintDC needs this style: OnPaint fills the whole background itself, and the
    // system must not erase it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, &MultiColumnList::OnPaint, this);
    Bind(wxEVT_SIZE, &MultiColumnList::OnSize, this);
    Bind(wxEVT_MOUSEWHEEL, &MultiColumnList::OnMouseWheel, this);
    Bind(wxEVT_LEFT_DOWN, &MultiColumnList::OnLeftDown, this);
    // The toolkit reports the second press of a double click only as the
    // double click; it still counts as a press.
    Bind(wxEVT_LEFT_DCLICK, &MultiColumnList::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &MultiColumnList::OnKeyDown, this);
    Bind(wxEVT_MOTION, &MultiColumnList::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &MultiColumnList::OnLeftUp, this);
    // Losing the capture in mid-drag cancels the drag without a drop. wxWidgets expects a window
    // that captures the mouse to handle this event.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(false); });
    Bind(wxEVT_SET_FOCUS, &MultiColumnList::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &MultiColumnList::OnFocusChange, this);
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                      wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                      wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        Bind(type, &MultiColumnList::OnScroll, this);
    }
    ResetColumns();
}

// Rows that survive keep their selection. An unchanged count returns at once, so a caller whose
// data changed under the same count has to repaint the list itself.
void MultiColumnList::SetRowCount(std::size_t count) {
    if (count == rowCount_)
        return;
    if (count < rowCount_) {
        // Must run before the resize, which discards these flags. With rows 7, 8 and 9 selected,
        // shrinking from 10 rows to 8 takes selectedCount_ from 3 to 1.
        for (std::size_t row = count; row < rowCount_; ++row)
            selectedCount_ -= selected_[row] != 0;
    }
    selected_.resize(count, 0);
    rowCount_ = count;
    // A caret past the new end moves to the last row, or to -1 when the list is empty; an anchor
    // past the end joins it.
    if (caret_ >= static_cast<int>(count))
        caret_ = count == 0 ? -1 : static_cast<int>(count) - 1;
    if (anchor_ >= static_cast<int>(count))
        anchor_ = caret_;
    int maxFirst = std::max(0, ColumnCountTotal() - 1);
    if (firstColumn_ > maxFirst)
        firstColumn_ = maxFirst;
    UpdateScrollbar();
}

void MultiColumnList::SetFixedRowHeight(int height) {
    fixedRowHeight_ = height;
    UpdateScrollbar();
    Refresh();
}

// At least 1, because RowsPerColumn divides by it.
int MultiColumnList::GetRowHeight() const {
    if (fixedRowHeight_ > 0)
        return fixedRowHeight_;
    return std::max(1, GetCharHeight());
}

void MultiColumnList::ResetColumns(int columns) {
    columns_ = std::max(1, columns);
    columnWidth_ = std::max(1, GetClientSize().x / columns_);
    UpdateScrollbar();
    Refresh();
}

int MultiColumnList::RowsPerColumn() const {
    return std::max(1, GetClientSize().y / GetRowHeight());
}

// Rounds up so that a partly filled column counts: 45 rows at 20 per column give (45 + 19) / 20 =
// 3. An empty list gives 0.
int MultiColumnList::ColumnCountTotal() const {
    auto perColumn = static_cast<std::size_t>(RowsPerColumn());
    return static_cast<int>((rowCount_ + perColumn - 1) / perColumn);
}

// Counts whole columns only, so a column cut off by the right edge is left out; LastVisibleRow
// includes it.
int MultiColumnList::FullyVisibleColumns() const {
    return std::max(1, GetClientSize().x / columnWidth_);
}

// Pulls firstColumn_ back so that the view does not run past the last column. With 12 columns in
// total and 5 visible, the largest first column is 7; when everything fits it is 0.
void MultiColumnList::UpdateScrollbar() {
    int total = ColumnCountTotal();
    int visible = FullyVisibleColumns();
    firstColumn_ = std::clamp(firstColumn_, 0, std::max(0, total - visible));
    SetScrollbar(wxHORIZONTAL, firstColumn_, visible, total);
}

// Accepts a column out of range and clamps it, so callers can add or subtract steps without
// checking the ends.
void MultiColumnList::ScrollToColumn(int column) {
    int total = ColumnCountTotal();
    int visible = FullyVisibleColumns();
    column = std::clamp(column, 0, std::max(0, total - visible));
    if (column == firstColumn_)
        return;
    firstColumn_ = column;
    SetScrollPos(wxHORIZONTAL, firstColumn_);
    Refresh();
}

// Keeps selectedCount_ equal to the number of set flags. The early return for an unchanged row
// matters: without it, selecting a row twice would count it twice.
void MultiColumnList::SetSelected(std::size_t row, bool selected) {
    if (row >= rowCount_ || (selected_[row] != 0) == selected)
        return;
    selected_[row] = selected ? 1 : 0;
    if (selected) {
        ++selectedCount_;
    } else {
        --selectedCount_;
    }
    RefreshRow(row);
}

void MultiColumnList::ClearSelection() {
    if (selectedCount_ == 0)
        return;
    if (selectedCount_ < 1000) {
        // SetSelected lowers selectedCount_ as it goes, so the loop stops after the last selected
        // row instead of walking the whole list.
        for (std::size_t row = 0; row < rowCount_ && selectedCount_ > 0; ++row) {
            if (selected_[row])
                SetSelected(row, false);
        }
        return;
    }
    // One operation for a large selection: repainting row by row would crawl.
    std::fill(selected_.begin(), selected_.end(), 0);
    selectedCount_ = 0;
    Refresh();
}

std::vector<std::size_t> MultiColumnList::SelectedRows() const {
    std::vector<std::size_t> rows;
    rows.reserve(selectedCount_);
    for (std::size_t row = 0; row < rowCount_ && rows.size() < selectedCount_; ++row) {
        if (selected_[row])
            rows.push_back(row);
    }
    return rows;
}

// A negative row means no caret. When the caret moves it takes the anchor along, so callers that
// extend a range save the anchor and put it back afterwards.
void MultiColumnList::SetCaret(int row) {
    if (row >= static_cast<int>(rowCount_))
        row = static_cast<int>(rowCount_) - 1;
    if (row == caret_)
        return;
    if (caret_ >= 0)
        RefreshRow(static_cast<std::size_t>(caret_));
    caret_ = row;
    anchor_ = row;
    if (caret_ >= 0)
        RefreshRow(static_cast<std::size_t>(caret_));
}

// With 20 rows per column, firstColumn_ 2, columns 80 wide and rows 15 high, row 47 is at place 7
// of column 2, so its corner is (0, 105). Rows in columns scrolled off to the left get a negative
// x.
wxRect MultiColumnList::RowRect(std::size_t row) const {
    int perColumn = RowsPerColumn();
    int column = static_cast<int>(row / static_cast<std::size_t>(perColumn));
    int place = static_cast<int>(row % static_cast<std::size_t>(perColumn));
    int height = GetRowHeight();
    return wxRect((column - firstColumn_) * columnWidth_, place * height, columnWidth_, height);
}

int MultiColumnList::TopRow() const {
    if (rowCount_ == 0)
        return -1;
    return firstColumn_ * RowsPerColumn();
}

int MultiColumnList::LastVisibleRow() const {
    if (rowCount_ == 0)
        return -1;
    int width = GetClientSize().x;
    // Rounds up to include a column cut off at the right: a width of 805 with 80-pixel columns
    // shows 11. At 20 rows per column from column 0, the last row is 219, or the end of the list
    // if that comes first. The product is taken in long long so that it cannot overflow before the
    // cap.
    int shownColumns = std::max(1, (width + columnWidth_ - 1) / columnWidth_);
    long long last = static_cast<long long>(firstColumn_ + shownColumns) * RowsPerColumn() - 1;
    return static_cast<int>(std::min<long long>(last, static_cast<long long>(rowCount_) - 1));
}

void MultiColumnList::ScrollToRow(std::size_t row) {
    if (row >= rowCount_)
        return;
    int column = static_cast<int>(row / static_cast<std::size_t>(RowsPerColumn()));
    int visible = FullyVisibleColumns();
    if (column < firstColumn_) {
        ScrollToColumn(column);
    } else if (column >= firstColumn_ + visible) {
        // Makes the row's column the last fully visible one. With 5 visible columns from 2, a row
        // in column 9 scrolls the first column to 5, which shows 5 to 9.
        ScrollToColumn(column - visible + 1);
    }
}

void MultiColumnList::SetTopRow(std::size_t row) {
    if (row >= rowCount_)
        return;
    ScrollToColumn(static_cast<int>(row / static_cast<std::size_t>(RowsPerColumn())));
}

// Walks the rows from the first visible one until one contains the point. A point left of or above
// the client area is moved to its edge, and one that misses the rows falls back to the nearest
// candidate, so `row` can be set while `outside` is true. Callers that need a real hit must check
// both. An empty list returns no row.
MultiColumnList::Hit MultiColumnList::RowAt(wxPoint point) const {
    Hit hit;
    if (rowCount_ == 0)
        return hit;
    wxSize client = GetClientSize();
    hit.outside = point.x < 0 || point.y < 0 || point.x >= client.x || point.y >= client.y;
    point.x = std::max(point.x, 0);
    point.y = std::max(point.y, 0);

    int perColumn = RowsPerColumn();
    int remembered = -1;
    for (auto row = static_cast<std::size_t>(TopRow()); row < rowCount_; ++row) {
        wxRect rect = RowRect(row);
        if (rect.x >= client.x || rect.y >= client.y) {
            // Rows of a column start at the top; one outside below ends only its column.
            if (rect.x >= client.x)
                break;
            continue;
        }
        // One pixel wider than drawn, so the first pixel of the next column counts for the row on
        // its left, which is tested first.
        wxRect wider = rect;
        wider.width += 1;
        if (wider.Contains(point)) {
            hit.row = static_cast<int>(row);
            return hit;
        }
        // The bottom row of a column also owns the strip left below it. In a client area 310 high
        // with 15-pixel rows, 20 rows end at 300, and pixels 300 to 309 belong to the twentieth.
        bool lastOfColumn = (row + 1) % static_cast<std::size_t>(perColumn) == 0;
        if (lastOfColumn && point.x >= rect.x && point.x < rect.x + rect.width) {
            hit.row = static_cast<int>(row);
            return hit;
        }
        // Keeps the last row walked whose top is at or above the point, so a press below a short
        // list lands on its final row.
        if (rect.y <= point.y)
            remembered = static_cast<int>(row);
    }
    hit.row = remembered;
    return hit;
}

void MultiColumnList::RefreshRow(std::size_t row) {
    wxRect rect = RowRect(row);
    rect.Inflate(1);
    if (rect.Intersects(wxRect(GetClientSize())))
        RefreshRect(rect, false);
}

void MultiColumnList::DrawFocusIfCaret(wxDC& dc, const wxRect& rect, std::size_t row) {
    if (caret_ == static_cast<int>(row) && HasFocus()) {
        wxRendererNative::Get().DrawFocusRect(this, dc, rect, 0);
    }
}

// Paints column by column until the right edge or the last row. Rows outside the update region are
// skipped, so they are not measured for the column rule in this pass either.
void MultiColumnList::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    wxSize client = GetClientSize();
    int perColumn = RowsPerColumn();
    bool narrowed = false;
    wxRegion update = GetUpdateRegion();
    for (int column = firstColumn_;; ++column) {
        int x = (column - firstColumn_) * columnWidth_;
        if (x >= client.x)
            break;
        std::size_t first = static_cast<std::size_t>(column) * static_cast<std::size_t>(perColumn);
        if (first >= rowCount_)
            break;
        for (int place = 0; place < perColumn; ++place) {
            std::size_t row = first + static_cast<std::size_t>(place);
            if (row >= rowCount_)
                break;
            wxRect rect = RowRect(row);
            if (update.Contains(rect) == wxOutRegion)
                continue;
            int width = DrawRow(dc, rect, row, IsSelected(row));
            // Each row found too wide takes one column away, down to a single one. In an 800-pixel
            // client with a margin of 10, a row 95 wide needs 105, so 10 columns of 80 become 9 of
            // 88. Later rows or later paints carry on until 7 columns of 114 hold it.
            if (width + margin_ > columnWidth_ && columns_ > 1) {
                --columns_;
                columnWidth_ = std::max(1, client.x / columns_);
                narrowed = true;
            }
        }
    }
    // The flag allows one queued layout at a time. The repaint it triggers may narrow the list
    // again, which ends once the drawn rows fit or one column is left.
    if (narrowed && !relayoutPending_) {
        // The rows already painted used the old column width; lay out again
        // once this paint is over rather than invalidating from inside it.
        relayoutPending_ = true;
        CallAfter([this] {
            relayoutPending_ = false;
            UpdateScrollbar();
            Refresh();
        });
    }
}

void MultiColumnList::OnSize(wxSizeEvent& event) {
    // Keeps the present number of columns and only rescales them; starting again from more columns
    // takes ResetColumns.
    columnWidth_ = std::max(1, GetClientSize().x / columns_);
    UpdateScrollbar();
    Refresh();
    event.Skip();
}

void MultiColumnList::OnScroll(wxScrollWinEvent& event) {
    if (event.GetOrientation() != wxHORIZONTAL)
        return;
    int column = firstColumn_;
    auto type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP) {
        column = 0;
    } else if (type == wxEVT_SCROLLWIN_BOTTOM) {
        // One past the last column; ScrollToColumn clamps it to the last full view.
        column = ColumnCountTotal();
    } else if (type == wxEVT_SCROLLWIN_LINEUP) {
        column -= 1;
    } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        column += 1;
    } else if (type == wxEVT_SCROLLWIN_PAGEUP) {
        column -= FullyVisibleColumns();
    } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        column += FullyVisibleColumns();
    } else {
        // What remains are the two thumb events, which carry the wanted column as their position.
        column = event.GetPosition();
    }
    ScrollToColumn(column);
}

// Each full wheel step moves one column, and positive rotation goes towards the start: a rotation
// of -240 with a delta of 120 gives -2 steps, so the view advances two columns.
void MultiColumnList::OnMouseWheel(wxMouseEvent& event) {
    int steps = event.GetWheelRotation() / std::max(1, event.GetWheelDelta());
    ScrollToColumn(firstColumn_ - steps);
}

bool MultiColumnList::OnRowLeftDown(const wxMouseEvent&, const Hit&) {
    return false;
}

bool MultiColumnList::OnListKey(wxKeyEvent&) {
    return false;
}

void MultiColumnList::OnRowDoubleClick(const wxMouseEvent&, const Hit&) {}

// Adds both ends and everything between to the selection, in either order, and clears nothing;
// callers clear first when the range is to replace the selection.
void MultiColumnList::SelectRange(std::size_t from, std::size_t to) {
    if (from > to)
        std::swap(from, to);
    for (std::size_t row = from; row <= to && row < rowCount_; ++row)
        SetSelected(row, true);
}

// Focus and the subclass hook come first, and the hook is called even when no row was hit. Then
// Shift selects from the anchor, Ctrl toggles one row, and any other press selects the row alone.
void MultiColumnList::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    Hit hit = RowAt(event.GetPosition());
    if (OnRowLeftDown(event, hit))
        return;
    if (hit.row < 0 || mode_ == SelectionMode::None)
        return;
    auto row = static_cast<std::size_t>(hit.row);
    bool otherButton = event.RightIsDown() || event.MiddleIsDown();
    pressOnSelected_ = false;
    if (event.ShiftDown() && anchor_ >= 0) {
        if (!event.ControlDown())
            ClearSelection();
        SelectRange(static_cast<std::size_t>(anchor_), row);
        // SetCaret would move the anchor to the pressed row. Restoring it lets the next
        // Shift+click pivot on the same row: with the anchor at 3, pressing 8 selects 3 to 8, and
        // pressing 1 afterwards selects 1 to 3.
        int anchor = anchor_;
        SetCaret(hit.row);
        anchor_ = anchor;
    } else if (event.ControlDown() && !otherButton) {
        SetSelected(row, !IsSelected(row));
        SetCaret(hit.row);
    } else {
        ClearSelection();
        SetSelected(row, true);
        SetCaret(hit.row);
    }
    // Arms a drag only if the press left the row selected, so a Ctrl press that deselects it
    // cannot start one. A double click disarms it again below.
    pressOnSelected_ = IsSelected(row) && !otherButton;
    pressPoint_ = event.GetPosition();
    if (event.GetEventType() == wxEVT_LEFT_DCLICK) {
        pressOnSelected_ = false;
        OnRowDoubleClick(event, hit);
    }
    event.Skip();  // keeps double-click and drag detection going
}

void MultiColumnList::OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (dragging_) {
        // While the mouse is captured, motion arrives here even with the pointer over another
        // window, so the window beneath is looked up by screen position.
        wxWindow* over = wxFindWindowAtPoint(ClientToScreen(event.GetPosition()));
        SetCursor(wxCursor(DragTargetOf(over) ? wxCURSOR_HAND : wxCURSOR_NO_ENTRY));
        return;
    }
    if (!pressOnSelected_ || !event.LeftIsDown() || event.RightIsDown() || event.MiddleIsDown() ||
        !dragAllowed_) {
        return;
    }
    // Reaching the system drag distance on either axis is enough. With a distance of 4 on both, a
    // move of (3, 3) is still a click and (4, 0) starts a drag.
    wxPoint moved = event.GetPosition() - pressPoint_;
    int slopX = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_X, this));
    int slopY = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this));
    if (std::abs(moved.x) < slopX && std::abs(moved.y) < slopY)
        return;
    // Disarmed before asking dragAllowed_, so a refusal holds until the next press rather than
    // being asked again on every motion.
    pressOnSelected_ = false;
    if (SelectedCount() == 0 || !dragAllowed_())
        return;
    dragging_ = true;
    CaptureMouse();
    SetCursor(wxCursor(wxCURSOR_HAND));
}

void MultiColumnList::OnLeftUp(wxMouseEvent& event) {
    pressOnSelected_ = false;
    if (dragging_) {
        EndDrag(true);
        return;
    }
    event.Skip();
}

// The drag state, capture and cursor are put back before the drop handler runs, so the handler
// meets a list that is no longer dragging. HasCapture is checked because the capture is already
// gone when this is called for its loss.
void MultiColumnList::EndDrag(bool drop) {
    if (!dragging_)
        return;
    dragging_ = false;
    if (HasCapture())
        ReleaseMouse();
    SetCursor(wxNullCursor);
    if (drop)
        DropListDrag(*this, wxFindWindowAtPoint(wxGetMousePosition()));
}

// Clamps the target, so key handling can pass rows beyond either end: Left from row 15 with 20
// rows per column asks for -5 and lands on 0. Extending from anchor 5 to row 9 selects 5 to 9 and
// keeps the anchor at 5. With keepSelection, or in mode None, the selection is untouched.
void MultiColumnList::MoveCaret(int row, bool extend, bool keepSelection) {
    if (rowCount_ == 0)
        return;
    row = std::clamp(row, 0, static_cast<int>(rowCount_) - 1);
    int anchor = anchor_ < 0 ? row : anchor_;
    if (mode_ == SelectionMode::Extended && !keepSelection) {
        ClearSelection();
        if (extend) {
            SelectRange(static_cast<std::size_t>(anchor), static_cast<std::size_t>(row));
        } else {
            SetSelected(static_cast<std::size_t>(row), true);
        }
    }
    SetCaret(row);
    if (extend)
        anchor_ = anchor;
    ScrollToRow(static_cast<std::size_t>(row));
}

// Without a caret, Up and Down go to row 0 and the other relative moves count from row 0. Keys
// handled here are not skipped, so they go no further.
void MultiColumnList::OnKeyDown(wxKeyEvent& event) {
    if (OnListKey(event))
        return;
    int perColumn = RowsPerColumn();
    int page = perColumn * FullyVisibleColumns();
    int caret = caret_ < 0 ? 0 : caret_;
    bool shift = event.ShiftDown();
    bool ctrl = event.ControlDown();
    switch (event.GetKeyCode()) {
        case WXK_UP:
            MoveCaret(caret_ < 0 ? 0 : caret - 1, shift, ctrl);
            return;
        case WXK_DOWN:
            MoveCaret(caret_ < 0 ? 0 : caret + 1, shift, ctrl);
            return;
        case WXK_LEFT:
            MoveCaret(caret - perColumn, shift, ctrl);
            return;
        case WXK_RIGHT:
            MoveCaret(caret + perColumn, shift, ctrl);
            return;
        case WXK_PAGEUP:
            MoveCaret(caret - page, shift, ctrl);
            return;
        case WXK_PAGEDOWN:
            MoveCaret(caret + page, shift, ctrl);
            return;
        case WXK_HOME:
            MoveCaret(0, shift, ctrl);
            return;
        case WXK_END:
            MoveCaret(static_cast<int>(rowCount_) - 1, shift, ctrl);
            return;
        case WXK_SPACE:
            if (mode_ == SelectionMode::Extended && caret_ >= 0) {
                auto row = static_cast<std::size_t>(caret_);
                // Plain Space adds the caret row to the selection without clearing the others;
                // Ctrl+Space toggles it.
                SetSelected(row, ctrl ? !IsSelected(row) : true);
            }
            return;
        case WXK_TAB:
            // wxWANTS_CHARS delivers Tab to this window, so moving the focus on has to be done by
            // hand.
            Navigate(shift ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
            return;
        default:
            event.Skip();
    }
}

// The focus rectangle depends on HasFocus(), so the caret row is repainted when focus comes or
// goes.
void MultiColumnList::OnFocusChange(wxFocusEvent& event) {
    if (caret_ >= 0)
        RefreshRow(static_cast<std::size_t>(caret_));
    event.Skip();
}

}  // namespace quorlax
