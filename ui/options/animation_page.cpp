#include "ui/options/animation_page.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace quorlax {

Canimation_options_dialog::Canimation_options_dialog(wxWindow* parent, OptionsValues& values)
    : OptionsPage(parent, values) {
    wxStaticBoxSizer* when = AddGroup("When to show animation");
    wxWindow* box = when->GetStaticBox();
    search_ = AddCheck(box, when, IDC_OPT_ANIMATE_SEARCH, "Show animation during Search stage",
                       values.animateSearch);
    weed_ = AddCheck(box, when, IDC_OPT_ANIMATE_WEED, "Show animation during Weed stage",
                     values.animateWeed);
    AddNote(box, when,
            "(Switching off gives more space to display anagrams and makes search run slightly "
            "faster.)");

    wxStaticBoxSizer* size = AddGroup("Letter size");
    box = size->GetStaticBox();
    size_ = std::make_unique<RadioGroup>(
        box, size, IDC_OPT_LETTER_SIZE,
        std::initializer_list<const char*>{"Large letters, small clearance",
                                           "Smaller letters, better clearance"},
        values.largeLetters ? 0 : 1);
    AddNote(box, size,
            "(Clearance is the space the moving letters have above and below the text.)");
    Finish();
}

bool Canimation_options_dialog::TransferFromControls() {
    values_.animateSearch = search_->GetValue();
    values_.animateWeed = weed_->GetValue();
    values_.largeLetters = size_->Selection() == 0;
    return true;
}

}  // namespace quorlax
