// The subword list of the Word stage: row i is the engine's subword at
// position i + 1 of the current order, drawn at paint time with its rating.
// Its commands (menu, double click, Return, drag) belong to the Word stage.
#pragma once

#include "ui/list_style.h"
#include "ui/lists/multi_column_list.h"

namespace quorlax {

class SubwordSource;

class SubwordList : public MultiColumnList {
  public:
    // `source` must outlive the window.
    SubwordList(wxWindow* parent, wxWindowID id, const SubwordSource& source);

    void SetFonts(const ListFonts& fonts);
    // The text row `row` shows (score or rating included), as drawn now.
    wxString RowText(std::size_t row) const;

  protected:
    int DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) override;

  private:
    const SubwordSource& source_;
    ListFonts fonts_;
};

}  // namespace quorlax
