// "Words never to use": the list of words left out of every run, one a line.
// OK is refused, with the dialog left open, until `accept` agrees to it.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

class wxTextCtrl;

namespace quorlax {

class NeverUseDialog : public wxDialog {
  public:
    // `accept` gets the words; false keeps the dialog open (it has said why).
    NeverUseDialog(wxWindow* parent, const std::vector<std::string>& words,
                   std::function<bool(const std::vector<std::string>& words)> accept);

    // The lines typed, without the spaces around them; empty lines left out.
    std::vector<std::string> Words() const;
    wxTextCtrl* WordsBox() const { return words_; }

  private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* words_ = nullptr;
    std::function<bool(const std::vector<std::string>&)> accept_;
};

}  // namespace quorlax
