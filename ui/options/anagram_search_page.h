// The "Anagram Search" page: defaults of the Input stage's search fields, which
// only the next start reads, whether apostrophes tell anagrams apart, and
// Sense scoring.
#pragma once

#include <memory>

#include "ui/options/options_page.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace quorlax {

class Canagram_search_options_dialog : public OptionsPage {
  public:
    static constexpr const char* kCaption = "Anagram Search";

    Canagram_search_options_dialog(wxWindow* parent, OptionsValues& values);
    bool TransferFromControls() override;

  private:
    wxTextCtrl* keepCount_;
    wxChoice* pressure_;
    wxCheckBox* includeArchive_;
    wxCheckBox* apostrophes_;
    wxCheckBox* senseScoring_;
};

}  // namespace quorlax
