// The "Animation" page: when the letter strip plays and how large its letters are.
#pragma once

#include <memory>

#include "ui/options/options_page.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace quorlax {

class Canimation_options_dialog : public OptionsPage {
  public:
    static constexpr const char* kCaption = "Animation";

    Canimation_options_dialog(wxWindow* parent, OptionsValues& values);
    bool TransferFromControls() override;

  private:
    wxCheckBox* search_;
    wxCheckBox* weed_;
    std::unique_ptr<RadioGroup> size_;
};

}  // namespace quorlax
