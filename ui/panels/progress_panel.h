// The progress panel of the Search stage: the search's progress bar, the
// percentage searched, and the partial anagram the search is extending,
// drawn as large as the panel and the subject's length allow.
#pragma once

#include <wx/panel.h>

class wxGauge;
class wxStaticText;

namespace quorlax {

class ProgressPanel : public wxPanel {
  public:
    explicit ProgressPanel(wxWindow* parent);

    wxGauge* Bar() const { return bar_; }
    // Each returns whether the text changed (compared without regard to case).
    bool SetPercentText(const wxString& text);
    bool SetPartialText(const wxString& text);
    const wxString& GetPartialText() const { return partial_; }

    // The partial anagram's font is chosen for this many letters, shown in
    // groups of five followed by "...".
    void SetRemainingLetters(int letters);
    // The partial anagram is never drawn smaller than this pixel height.
    void SetMinimumTextHeight(int height);
    void RefreshControls();
    // The font the partial anagram is drawn in: the one chosen for the
    // letters, made smaller when the text itself would not fit.
    wxFont PartialFont() const;

  private:
    void Arrange();
    void ChoosePartialFont();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxGauge* bar_ = nullptr;
    wxStaticText* percent_ = nullptr;
    wxString partial_;
    wxFont partialFont_;
    int remainingLetters_ = 10;
    int minimumTextHeight_ = 12;
};

}  // namespace quorlax
