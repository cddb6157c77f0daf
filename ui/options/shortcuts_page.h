// The "Shortcuts" page: where Return on the Input stage goes and what a double
// click on a subword does.
#pragma once

#include <memory>

#include "ui/options/options_page.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace quorlax {

class Cshortcuts_options_dialog : public OptionsPage {
  public:
    static constexpr const char* kCaption = "Shortcuts";

    Cshortcuts_options_dialog(wxWindow* parent, OptionsValues& values);
    bool TransferFromControls() override;

  private:
    std::unique_ptr<RadioGroup> returnKey_;
    std::unique_ptr<RadioGroup> doubleClick_;
};

}  // namespace quorlax
