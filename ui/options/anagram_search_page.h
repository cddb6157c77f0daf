// The "Anagram Search" page: defaults of the Input stage's search fields, which
// only the next start reads, and whether apostrophes tell anagrams apart.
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
};

}  // namespace quorlax
