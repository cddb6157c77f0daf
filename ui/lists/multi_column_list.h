// The owner-drawn list window that every list of the program is built on:
// rows flow down a column and on into the next, the list scrolls sideways by
// whole columns, and no row holds data of its own. Subclasses draw row i from
// their source at paint time; the window keeps only the row count, the
// selection and the column layout.
#pragma once

#include <wx/window.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace quorlax {

// Column rule: each layout starts with kDefaultColumns equal columns; a drawn
// row wider than its column (with the margin) takes one column away, so the
// list narrows to as few columns as its widest drawn row needs.
//
// Single-threaded: used from the user-interface thread only.
class MultiColumnList : public wxWindow {
  public:
    static constexpr int kDefaultColumns = 10;

    enum class SelectionMode {
        Extended,  // click, Ctrl+click and Shift+click as in a file list
        None,      // rows are never selected (the dictionary check list)
    };

    MultiColumnList(wxWindow* parent, wxWindowID id, SelectionMode mode);

    // Rows past the count are never drawn; new rows start unselected.
    void SetRowCount(std::size_t count);
    std::size_t GetRowCount() const { return rowCount_; }

    // -1 means the height of the window's font.
    void SetFixedRowHeight(int height);
    int GetRowHeight() const;

    // Added to a row's drawn width before comparing it with the column width.
    void SetMargin(int margin) { margin_ = margin; }
    int GetMargin() const { return margin_; }

    // Starts the column rule again from `columns` columns.
    void ResetColumns(int columns = kDefaultColumns);
    int GetColumns() const { return columns_; }
    int GetColumnWidth() const { return columnWidth_; }
    int RowsPerColumn() const;

    bool IsSelected(std::size_t row) const { return row < rowCount_ && selected_[row] != 0; }
    void SetSelected(std::size_t row, bool selected);
    void ClearSelection();
    std::size_t SelectedCount() const { return selectedCount_; }
    std::vector<std::size_t> SelectedRows() const;  // ascending

    // The row with the keyboard caret, or -1.
    int GetCaret() const { return caret_; }
    void SetCaret(int row);

    struct Hit {
        int row = -1;  // -1: no row
        bool outside = true;
    };
    // The row under a point of the client area.
    Hit RowAt(wxPoint point) const;

    // The row's rectangle in client coordinates (it may lie outside the view).
    wxRect RowRect(std::size_t row) const;
    int TopRow() const;
    // The last row at least partly visible, or -1 when the list is empty.
    int LastVisibleRow() const;
    void ScrollToRow(std::size_t row);  // the least scrolling that shows the row
    void SetTopRow(std::size_t row);    // the row's column becomes the first shown

    // Lets a left press on a selected row start a drag of the selection when
    // `allowed` says so at that moment (list_drag.h has the drop side).
    void EnableSelectionDrag(std::function<bool()> allowed) { dragAllowed_ = std::move(allowed); }

  protected:
    // Draws one row, background included, and returns the width the column
    // rule measures (text and any score after it, without the margin).
    virtual int DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) = 0;

    // Called for a left press on a row before the selection changes; return
    // true to take it over (the dictionary list toggles its check box).
    virtual bool OnRowLeftDown(const wxMouseEvent& event, const Hit& hit);
    // Keys the subclass handles itself; return true when it did.
    virtual bool OnListKey(wxKeyEvent& event);
    // After a double left click has updated the selection as a press does.
    virtual void OnRowDoubleClick(const wxMouseEvent& event, const Hit& hit);

    // Draws the focus rectangle over the caret row when the list has the focus.
    void DrawFocusIfCaret(wxDC& dc, const wxRect& rect, std::size_t row);

  private:
    int ColumnCountTotal() const;
    int FullyVisibleColumns() const;
    void UpdateScrollbar();
    void ScrollToColumn(int column);
    void MoveCaret(int row, bool extend, bool keepSelection);
    void SelectRange(std::size_t from, std::size_t to);
    void RefreshRow(std::size_t row);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void EndDrag(bool drop);

    SelectionMode mode_;
    std::size_t rowCount_ = 0;
    int fixedRowHeight_ = -1;
    int margin_ = 10;
    int columns_ = kDefaultColumns;
    int columnWidth_ = 1;
    int firstColumn_ = 0;
    std::vector<char> selected_;
    std::size_t selectedCount_ = 0;
    int caret_ = -1;
    int anchor_ = -1;
    bool relayoutPending_ = false;
    std::function<bool()> dragAllowed_;
    bool pressOnSelected_ = false;
    wxPoint pressPoint_;
    bool dragging_ = false;
};

}  // namespace quorlax
