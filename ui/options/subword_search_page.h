// The "Subword Search" page: what counts as vulgar, which the engine takes at
// once, and the Input stage's dictionary defaults.
#pragma once

#include <memory>

#include "ui/options/options_page.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace quorlax {

class Clexicon_search_options_dialog : public OptionsPage {
  public:
    static constexpr const char* kCaption = "Subword Search";

    Clexicon_search_options_dialog(wxWindow* parent, OptionsValues& values);
    bool TransferFromControls() override;

  private:
    wxCheckBox* secondTier_;
    wxCheckBox* droppedH_;
    wxCheckBox* vulgar_;
    wxCheckBox* interjections_;
    wxCheckBox* shuffle_;
    wxCheckBox* noNames_;
    wxChoice* minWordLength_;
    std::unique_ptr<RadioGroup> english_;
};

}  // namespace quorlax
