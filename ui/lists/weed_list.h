// The weeded list window of the Weed stage: row i is entry i of the current
// subject's weeded list. Only its drawing and selection live here; its
// commands come with the Weed stage.
#pragma once

#include "ui/list_style.h"
#include "ui/lists/multi_column_list.h"

namespace quorlax {

class WeedSource;

class WeedList : public MultiColumnList {
  public:
    // `source` must outlive the window.
    WeedList(wxWindow* parent, wxWindowID id, const WeedSource& source);

    void SetFonts(const ListFonts& fonts);
    // The text row `row` shows (score or rating included), as drawn now.
    wxString RowText(std::size_t row) const;
    // Makes the row count equal to the number of entries.
    void WeedListSync();

  protected:
    int DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) override;

  private:
    const WeedSource& source_;
    ListFonts fonts_;
};

}  // namespace quorlax
