// "Prepare anagram for weeded list": the user tidies one anagram before it
// goes into the weeded list, typing punctuation and capitals or clicking its
// words in a new order, and sends it. The dialog checks the text against the
// subject and sends it to the list itself; the caller brings the list windows
// up to date afterwards.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "engine/anagrams/weeded_list.h"
#include "engine/base/letter_counts.h"

class wxButton;
class wxStaticBox;
class wxTextCtrl;

namespace quorlax {

struct Anagram;

class PrepareDialog : public wxDialog {
  public:
    // `anagram`, `list` and `subjectCounts` must outlive the dialog and stay
    // put while it is open (the engine is not stepped meanwhile).
    PrepareDialog(wxWindow* parent, Anagram& anagram, WeededList& list,
                  const LetterCounts& subjectCounts, const wxFont& anagramFont);

    // After wxID_OK: whether the text went unchanged.
    bool SentUnchanged() const { return unchanged_; }

    wxTextCtrl* TextBox() const { return text_; }
    wxButton* SendButton() const { return send_; }
    wxButton* OrderButton() const { return order_; }
    // The word buttons of word-order mode, in word order; empty outside it.
    const std::vector<wxButton*>& WordButtons() const { return wordButtons_; }
    bool InWordOrderMode() const { return !wordButtons_.empty(); }
    const std::vector<std::string>& Words() const { return words_; }

  private:
    void LayOut();
    void StartWordOrder();
    void LeaveWordOrder();
    void DestroyWordButtons();
    wxFont ButtonFont(int height) const;
    void OnWordButton(wxButton* button, std::size_t index);
    void OnSend(wxCommandEvent& event);
    void OnOrder(wxCommandEvent& event);

    Anagram& anagram_;
    WeededList& list_;
    const LetterCounts& subjectCounts_;
    wxFont anagramFont_;
    std::vector<std::string> words_;
    std::vector<wxButton*> wordButtons_;
    std::size_t clicked_ = 0;
    int clientHeight_ = 0;
    int windowHeight_ = 0;
    int buttonFontHeight_ = 0;
    bool unchanged_ = false;

    wxTextCtrl* text_ = nullptr;
    wxButton* send_ = nullptr;
    wxButton* cancel_ = nullptr;
    wxButton* order_ = nullptr;
    wxStaticBox* group_ = nullptr;
};

}  // namespace quorlax
