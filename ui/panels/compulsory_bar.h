// The compulsory bar of the Word stage: the group box "Compulsory words" that
// holds one button per compulsory word once the Word stage commands exist.
#pragma once

#include <wx/panel.h>

class wxStaticBox;

namespace quorlax {

class CompulsoryBar : public wxPanel {
  public:
    explicit CompulsoryBar(wxWindow* parent);
    void RefreshControls();

  private:
    void OnSize(wxSizeEvent& event);

    wxStaticBox* box_ = nullptr;
};

}  // namespace quorlax
