// The "Archive" page: the submitter's details the archive submission starts from.
#pragma once

#include <memory>
#include <string>

#include "ui/options/options_page.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace quorlax {

class Carchive_options_dialog : public OptionsPage {
  public:
    static constexpr const char* kCaption = "Archive";

    // `site`: the product site's base address, shown as the link.
    Carchive_options_dialog(wxWindow* parent, OptionsValues& values, const std::string& site);
    bool TransferFromControls() override;

  private:
    wxTextCtrl* name_;
    wxTextCtrl* email_;
    std::unique_ptr<RadioGroup> credit_;
};

}  // namespace quorlax
