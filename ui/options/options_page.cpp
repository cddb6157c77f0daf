#include "ui/options/options_page.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace quorlax {
namespace {

constexpr int kNoteWidth = 420;
constexpr int kGap = 6;

}  // namespace

RadioGroup::RadioGroup(wxWindow* parent, wxSizer* sizer, int firstId,
                       std::initializer_list<const char*> labels, int selected) {
    int id = firstId;
    for (const char* label : labels) {
        auto* button = new wxRadioButton(parent, id++, label, wxDefaultPosition, wxDefaultSize,
                                         buttons_.empty() ? wxRB_GROUP : 0);
        sizer->Add(button, 0, wxALL, parent->FromDIP(kGap / 2));
        buttons_.push_back(button);
    }
    if (selected >= 0 && static_cast<std::size_t>(selected) < buttons_.size())
        buttons_[static_cast<std::size_t>(selected)]->SetValue(true);
}

int RadioGroup::Selection() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->GetValue())
            return static_cast<int>(i);
    }
    return 0;
}

OptionsPage::OptionsPage(wxWindow* parent, OptionsValues& values)
    : wxPanel(parent), values_(values), column_(new wxBoxSizer(wxVERTICAL)) {
    SetSizer(column_);
}

wxStaticBoxSizer* OptionsPage::AddGroup(const wxString& caption) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, caption);
    column_->Add(group, 0, wxEXPAND | wxALL, FromDIP(kGap));
    return group;
}

void OptionsPage::AddNote(wxWindow* parent, wxSizer* sizer, const wxString& text) {
    auto* note = new wxStaticText(parent, wxID_ANY, text);
    note->Wrap(FromDIP(kNoteWidth));
    sizer->Add(note, 0, wxALL, FromDIP(kGap / 2));
}

wxCheckBox* OptionsPage::AddCheck(wxWindow* parent, wxSizer* sizer, int id, const wxString& label,
                                  bool value) {
    auto* box = new wxCheckBox(parent, id, label);
    box->SetValue(value);
    sizer->Add(box, 0, wxALL, FromDIP(kGap / 2));
    return box;
}

wxCheckBox* OptionsPage::AddExplainedCheck(const wxString& caption, int id, const wxString& label,
                                           bool value, const wxString& note) {
    wxStaticBoxSizer* group = AddGroup(caption);
    wxCheckBox* check = AddCheck(group->GetStaticBox(), group, id, label, value);
    AddNote(group->GetStaticBox(), group, note);
    return check;
}

void OptionsPage::Finish() {
    column_->SetSizeHints(this);
}

}  // namespace quorlax
