// The "Misc Display" page: background, panel position, the subject strip,
// compulsory colouring and the stage button arrows.
#pragma once

#include <memory>

#include "ui/options/options_page.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace quorlax {

class Cdisplay_options_dialog : public OptionsPage {
  public:
    static constexpr const char* kCaption = "Misc Display";

    Cdisplay_options_dialog(wxWindow* parent, OptionsValues& values);
    bool TransferFromControls() override;

  private:
    std::unique_ptr<RadioGroup> tile_;
    std::unique_ptr<RadioGroup> inputPosition_;
    std::unique_ptr<RadioGroup> subjectDisplay_;
    std::unique_ptr<RadioGroup> colourCompulsory_;
    std::unique_ptr<RadioGroup> arrows_;
};

}  // namespace quorlax
