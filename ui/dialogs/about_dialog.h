// The about box: the program picture above the program's name and version,
// the notices of the word data the program ships, and OK.
#pragma once

#include <wx/dialog.h>

class wxBitmap;
class wxTextCtrl;

namespace quorlax {

// The program's version as built, e.g. "9.0".
const char* ProgramVersion();

class AboutDialog : public wxDialog {
  public:
    // `picture` is the 318 x 179 program picture.
    AboutDialog(wxWindow* parent, const wxBitmap& picture);

    wxTextCtrl* Notices() const { return notices_; }

  private:
    wxTextCtrl* notices_;
};

}  // namespace quorlax
