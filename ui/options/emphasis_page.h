// The "Emphasis" page: the Input stage's default emphasis.
#pragma once

#include <memory>

#include "ui/options/options_page.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace quorlax {

class Cmisc_options_dialog : public OptionsPage {
  public:
    static constexpr const char* kCaption = "Emphasis";

    Cmisc_options_dialog(wxWindow* parent, OptionsValues& values);
    bool TransferFromControls() override;

  private:
    std::unique_ptr<RadioGroup> emphasis_;
};

}  // namespace quorlax
