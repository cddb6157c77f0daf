#include "ui/options/archive_page.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/message_box.h"
#include "ui/static_link.h"
#include "ui/wx_text.h"

namespace quorlax {

Carchive_options_dialog::Carchive_options_dialog(wxWindow* parent, OptionsValues& values,
                                                 const std::string& site)
    : OptionsPage(parent, values) {
    AddNote(this, Column(),
            "Default settings for automatic submission of anagrams to the Quorlax archive at");
    Column()->Add(new CStaticLink(this, IDC_OPT_SITE_LINK, ToWx(site), site), 0, wxLEFT | wxRIGHT,
                  FromDIP(6));

    wxStaticBoxSizer* group = AddGroup("Default settings");
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, FromDIP(4), FromDIP(8));
    grid->AddGrowableCol(1);
    auto field = [this, box, grid](int id, const char* label, const std::string& value) {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        auto* text =
            new wxTextCtrl(box, id, ToWx(value), wxDefaultPosition, wxSize(FromDIP(260), -1));
        text->SetMaxLength(kMaxArchiveText);
        grid->Add(text, 1, wxEXPAND);
        return text;
    };
    name_ = field(IDC_OPT_NAME, "Your name for credit purposes:", values.name);
    email_ = field(IDC_OPT_EMAIL, "Your email address:", values.email);
    group->Add(grid, 0, wxEXPAND | wxALL, FromDIP(3));
    credit_ = std::make_unique<RadioGroup>(
        box, group, IDC_OPT_CREDIT,
        std::initializer_list<const char*>{"Credit me by name if anagram published.",
                                           "Publish anonymously."},
        values.credit);
    Finish();
}

bool Carchive_options_dialog::TransferFromControls() {
    for (wxTextCtrl* field : {name_, email_}) {
        if (field->GetValue().length() > kMaxArchiveText) {
            ShowMessage(
                wxString::Format("Please enter no more than %zu characters.", kMaxArchiveText),
                wxString(), wxOK, this);
            field->SetFocus();
            return false;
        }
    }
    values_.name = FromWx(name_->GetValue());
    values_.email = FromWx(email_->GetValue());
    values_.credit = credit_->Selection();
    return true;
}

}  // namespace quorlax
