#include "ui/options/shortcuts_page.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace quorlax {

Cshortcuts_options_dialog::Cshortcuts_options_dialog(wxWindow* parent, OptionsValues& values)
    : OptionsPage(parent, values) {
    wxStaticBoxSizer* input = AddGroup("Input stage");
    wxWindow* box = input->GetStaticBox();
    input->Add(new wxStaticText(box, wxID_ANY, "Return key on Input Stage goes to:"), 0, wxALL,
               FromDIP(3));
    returnKey_ = std::make_unique<RadioGroup>(
        box, input, IDC_OPT_RETURN,
        std::initializer_list<const char*>{"&Word stage", "&Search stage", "W&eed stage"},
        values.returnGoesTo);

    wxStaticBoxSizer* word = AddGroup("Word stage");
    box = word->GetStaticBox();
    word->Add(new wxStaticText(box, wxID_ANY, "Double click of subword:"), 0, wxALL, FromDIP(3));
    doubleClick_ = std::make_unique<RadioGroup>(
        box, word, IDC_OPT_DOUBLE_CLICK,
        std::initializer_list<const char*>{"Makes it &Superb", "Makes it &Compulsory and Superb",
                                           "Opens &menu"},
        values.wordDoubleClick);
    Finish();
}

bool Cshortcuts_options_dialog::TransferFromControls() {
    values_.returnGoesTo = returnKey_->Selection();
    values_.wordDoubleClick = doubleClick_->Selection();
    return true;
}

}  // namespace quorlax
