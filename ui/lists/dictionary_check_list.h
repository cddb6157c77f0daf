// The custom dictionary check list of the Input stage panel: one row with a
// check box per entry of the engine's DictionaryList. Every left press on a
// row toggles that dictionary's selected flag, so a double click leaves it as
// it was.
#pragma once

#include "ui/lists/multi_column_list.h"

namespace quorlax {

struct DictionaryList;

class DictionaryCheckList : public MultiColumnList {
  public:
    // `dictionaries` must outlive the window.
    DictionaryCheckList(wxWindow* parent, wxWindowID id, DictionaryList& dictionaries);

    // Makes the row count equal to the number of dictionaries.
    void DictionaryListSync();
    // The name row `row` shows.
    wxString RowText(std::size_t row) const;

  protected:
    int DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) override;
    bool OnRowLeftDown(const wxMouseEvent& event, const Hit& hit) override;
    bool OnListKey(wxKeyEvent& event) override;

  private:
    void Toggle(std::size_t row);

    DictionaryList& dictionaries_;
};

}  // namespace quorlax
