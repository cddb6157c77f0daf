// The subword list of the Word stage: row i is the engine's subword at
// position i + 1 of the current order, drawn at paint time with its rating.
// Its commands (menu, double click, Return, Tab) belong to the Word stage,
// which it asks through SubwordListCommands.
#pragma once

#include <functional>

#include <wx/gdicmn.h>

#include "ui/list_style.h"
#include "ui/lists/multi_column_list.h"

namespace quorlax {

class SubwordSource;

// What the Word stage does for the list's mouse and keys. Points are in the
// list's client coordinates.
struct SubwordListCommands {
    // A right press; the row under it is already selected.
    std::function<void(wxPoint point)> rightPress;
    // A double left click on `row` (-1 off the rows).
    std::function<void(wxPoint point, int row, bool control, bool shift)> doubleClick;
    // Return with at least one row selected.
    std::function<void()> returnPressed;
    std::function<void()> tabPressed;
};

class SubwordList : public MultiColumnList {
  public:
    // `source` must outlive the window.
    SubwordList(wxWindow* parent, wxWindowID id, const SubwordSource& source);

    void SetFonts(const ListFonts& fonts);
    // The text row `row` shows (score or rating included), as drawn now.
    wxString RowText(std::size_t row) const;
    // What the commands capture must outlive the window, or be reset first.
    void SetCommands(SubwordListCommands commands) { commands_ = std::move(commands); }
    // Clears the selection, selects `row` alone and makes it the top row.
    void SelectOnlyAtTop(std::size_t row);

  protected:
    int DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) override;
    bool OnListKey(wxKeyEvent& event) override;
    void OnRowDoubleClick(const wxMouseEvent& event, const Hit& hit) override;

  private:
    void OnRightDown(wxMouseEvent& event);

    const SubwordSource& source_;
    ListFonts fonts_;
    SubwordListCommands commands_;
};

}  // namespace quorlax
