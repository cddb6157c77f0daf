#include "ui/options/emphasis_page.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

namespace quorlax {

Cmisc_options_dialog::Cmisc_options_dialog(wxWindow* parent, OptionsValues& values)
    : OptionsPage(parent, values) {
    wxStaticBoxSizer* group = AddGroup("Default emphasis");
    wxWindow* box = group->GetStaticBox();
    emphasis_ = std::make_unique<RadioGroup>(
        box, group, IDC_OPT_EMPHASIS,
        std::initializer_list<const char*>{
            "Mi&x (rude and flattering)", "&Satire (try to find rude anagrams)",
            "F&lattery (try to find nice anagrams)", "&Neutral (no emphasis)"},
        values.emphasis);
    AddNote(box, group,
            "N.B. This permanently changes the default emphasis only. To change the emphasis "
            "for the current run, use the settings in the Input stage.");
    Finish();
}

bool Cmisc_options_dialog::TransferFromControls() {
    values_.emphasis = emphasis_->Selection();
    return true;
}

}  // namespace quorlax
