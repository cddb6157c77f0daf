// The report printed as a one-page certificate: the subject, the date, the
// weeded anagrams in a grid, the longest words and the signature line over
// the framed background, each text in the largest bold font its box holds.
#pragma once

#include <wx/cmndata.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/print.h>

#include <vector>

#include "reports/certificate_layout.h"

namespace quorlax {

class AnagramEngine;

// Copied when the printout is made: a preview may stay open while the engine
// moves on.
struct CertificateContent {
    wxString subject;
    wxString date;  // "%A, %B %d, %Y"
    std::vector<wxString> anagrams;
    wxString longestWords;
};

CertificateContent CertificateContentOf(const AnagramEngine& engine, const wxDateTime& today);

// What the last page drawn put where, in page pixels.
struct DrawnText {
    wxRect box;
    wxRect ink;  // the union of the drawn texts' extents; empty when none
    int fontHeight = 0;
};

struct CertificateDrawing {
    wxSize page;     // the area inside the margins, where (0, 0) is its top left
    wxRect margins;  // that area in device pixels of the printable page
    bool background = false;
    bool tooMany = false;
    int columns = 0;  // of the anagram grid
    int rows = 0;
    DrawnText title, date, anagrams, longestWords, signature;
};

class CertificatePrintout : public wxPrintout {
  public:
    // `margins` holds the page setup's margins, which the page keeps: inside
    // them a printer prints what it is sent, at its edge it clips.
    CertificatePrintout(CertificateContent content, const wxPageSetupDialogData& margins);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;

    const CertificateDrawing& Drawing() const { return drawing_; }

  private:
    wxRect MarginsRectPixels() const;
    void DrawBackground(wxDC& dc, const DesignCut& cut);
    void DrawAnagrams(wxDC& dc, const PageRect& box);

    CertificateContent content_;
    wxPageSetupDialogData margins_;
    CertificateDrawing drawing_;
};

}  // namespace quorlax
