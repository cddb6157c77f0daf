#include "ui/panels/search_stage_panel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace quorlax {
namespace {

constexpr const char* kLabels[SearchStagePanel::kFieldCount] = {
    "Best:", "Worst:", "Average:", "Time:", "End:", "Search:", "Found:", "Stored:", "Target:",
};

}  // namespace

SearchStagePanel::SearchStagePanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME) {
    auto* grid = new wxFlexGridSizer(3, 6, FromDIP(wxSize(4, 6)));
    // Three columns of label and value: scores, times, counts.
    const int order[] = {Best, Time, Found, Worst, End, Stored, Average, Search, Target};
    wxSize valueSize(GetTextExtent("00:00:00 ").x + FromDIP(6), -1);
    for (int field : order) {
        grid->Add(new wxStaticText(this, wxID_ANY, kLabels[field]),
                  wxSizerFlags().CenterVertical().Right());
        auto* value = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, valueSize,
                                       wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
        value->SetBackgroundColour(*wxWHITE);
        value->SetForegroundColour(*wxBLACK);  // black on white in any theme
        values_[static_cast<std::size_t>(field)] = value;
        grid->Add(value, wxSizerFlags().CenterVertical());
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(6)));
    SetSizerAndFit(top);
}

bool SearchStagePanel::SetField(Field field, const wxString& text) {
    wxStaticText* value = values_[static_cast<std::size_t>(field)];
    if (value->GetLabelText().CmpNoCase(text) == 0)
        return false;
    value->SetLabelText(text);
    value->Refresh();
    return true;
}

wxString SearchStagePanel::GetField(Field field) const {
    return values_[static_cast<std::size_t>(field)]->GetLabelText();
}

void SearchStagePanel::RefreshControls() {
    for (wxStaticText* value : values_)
        value->Refresh();
}

}  // namespace quorlax
