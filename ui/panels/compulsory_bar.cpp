#include "ui/panels/compulsory_bar.h"

#include <wx/statbox.h>

namespace quorlax {

CompulsoryBar::CompulsoryBar(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    box_ = new wxStaticBox(this, wxID_ANY, "Compulsory words");
    SetMinSize(FromDIP(wxSize(160, 60)));
    Bind(wxEVT_SIZE, &CompulsoryBar::OnSize, this);
}

void CompulsoryBar::RefreshControls() {
    Refresh();
}

void CompulsoryBar::OnSize(wxSizeEvent& event) {
    box_->SetSize(GetClientSize());
    event.Skip();
}

}  // namespace quorlax
