// The Word stage panel: the scan's progress and how many subwords fall into
// each rating, repainted box by box as the values change. Its quick commands,
// order switch and search box are shown but stay disabled until the Word
// stage commands exist.
#pragma once

#include <wx/panel.h>

#include <array>

class wxGauge;
class wxRadioButton;
class wxTextCtrl;

namespace quorlax {

class ValueBox;

class WordPanel : public wxPanel {
  public:
    enum Box {
        TotalWords,
        Complete,
        Compulsory,
        Superb,
        Ideal,
        Excellent,
        Good,
        Average,
        Poor,
        Terrible,
        kBoxCount
    };

    // `order`: 0 by score, 1 alphabetic.
    WordPanel(wxWindow* parent, int order);

    // Repaints the box only when the value changed; returns whether it did.
    bool SetValue(Box box, int value);
    int GetValue(Box box) const;
    wxGauge* Bar() const { return bar_; }
    wxTextCtrl* SearchBox() const { return searchBox_; }
    void SetOrder(int order);
    void RefreshControls();

  private:
    std::array<ValueBox*, kBoxCount> boxes_{};
    wxGauge* bar_ = nullptr;
    wxTextCtrl* searchBox_ = nullptr;
    wxRadioButton* byScore_ = nullptr;
    wxRadioButton* alphabetic_ = nullptr;
};

}  // namespace quorlax
