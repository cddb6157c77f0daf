// The options sheet: seven tabbed pages over one set of values, with OK and
// Cancel only. A page's controls are read back (and checked) when the user
// leaves it for another tab and, for the page showing, on OK; a failed check
// keeps that page showing and the sheet open.
#pragma once

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <array>
#include <string>

#include "ui/options/options_values.h"

namespace quorlax {

class OptionsPage;

class CMyPropertySheet : public wxPropertySheetDialog {
  public:
    static constexpr int kPageCount = 7;

    // `values` are the initial values; `firstPage` the page shown first when
    // it is greater than 0. `site`: the product site's address, for the
    // Archive page's link.
    CMyPropertySheet(wxWindow* parent, const OptionsValues& values, int firstPage,
                     const std::string& site);

    // After wxID_OK: the confirmed values and the page that was showing.
    const OptionsValues& Values() const { return values_; }
    int ShownPage() const;
    OptionsPage* Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }

  private:
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnOk(wxCommandEvent& event);

    OptionsValues values_;
    std::array<OptionsPage*, kPageCount> pages_{};
};

}  // namespace quorlax
