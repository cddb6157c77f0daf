#include "ui/options/display_page.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

namespace quorlax {

Cdisplay_options_dialog::Cdisplay_options_dialog(wxWindow* parent, OptionsValues& values)
    : OptionsPage(parent, values) {
    // Two columns of groups keep the page no taller than the others.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    Column()->Add(columns, 1, wxEXPAND);

    auto group = [this](wxSizer* column, const char* caption, int firstId,
                        std::initializer_list<const char*> labels, int selected) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, caption);
        column->Add(box, 0, wxEXPAND | wxALL, FromDIP(6));
        return std::make_unique<RadioGroup>(box->GetStaticBox(), box, firstId, labels, selected);
    };
    tile_ = group(left, "Window background", IDC_OPT_TILE,
                  {"Tile with QX letters", "Tile with dented steel", "Blank"}, values.tile);
    inputPosition_ = group(left, "Input Stage dialog position", IDC_OPT_INPUT_POSITION,
                           {"Make central", "Top left"}, values.inputPosition);
    subjectDisplay_ = group(right, "Subject at Word Stage", IDC_OPT_SUBJECT_DISPLAY,
                            {"Display it", "Do not display it"}, values.subjectDisplay);
    colourCompulsory_ = group(right, "Compulsory words in anagrams", IDC_OPT_COLOUR_COMPULSORY,
                              {"Colour them", "Do not colour them"}, values.colourCompulsory);
    arrows_ = group(left, "Stage button arrows", IDC_OPT_ARROWS, {"3d Blue", "Flat black"},
                    values.arrowType);
    Finish();
}

bool Cdisplay_options_dialog::TransferFromControls() {
    values_.tile = tile_->Selection();
    values_.inputPosition = inputPosition_->Selection();
    values_.subjectDisplay = subjectDisplay_->Selection();
    values_.colourCompulsory = colourCompulsory_->Selection();
    values_.arrowType = arrows_->Selection();
    return true;
}

}  // namespace quorlax
