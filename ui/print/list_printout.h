// The subword list and the raw anagram list as plain paged lists: a header
// with the subject, the items in as many columns as the widest allows, and a
// footer with the page number.
#pragma once

#include <wx/font.h>
#include <wx/print.h>

#include <vector>

#include "reports/list_page_layout.h"

namespace quorlax {

class AnagramEngine;

// Copied when the printout is made: a preview may stay open while the engine
// moves on.
struct ListContent {
    wxString heading;  // "Subwords of '...'" or "Unweeded anagrams of '...'"
    std::vector<wxString> items;
};

// Every subword's display form in alphabetical order.
ListContent SubwordListContent(const AnagramEngine& engine);
// Every kept anagram's display text, best first.
ListContent RawAnagramListContent(const AnagramEngine& engine);

class ListPrintout : public wxPrintout {
  public:
    explicit ListPrintout(ListContent content);

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;

    const ListPageLayout& Layout() const { return layout_; }

  private:
    // Maps hundredths of a millimetre onto the page and makes the fonts.
    bool PrepareDc(wxDC& dc);

    ListContent content_;
    ListPageLayout layout_;
    wxFont body_;
    wxFont header_;
};

}  // namespace quorlax
