// The Word stage panel: the quick commands, the order switch, the search box,
// the scan's progress and how many subwords fall into each rating, repainted
// box by box as the values change. What its controls do is the Word stage's,
// which it asks through WordPanelCommands.
#pragma once

#include <wx/panel.h>

#include <array>

class wxButton;
class wxGauge;
class wxRadioButton;
class wxTextCtrl;

namespace quorlax {

class ValueBox;

class WordPanelCommands {
  public:
    virtual ~WordPanelCommands() = default;
    virtual void OnSelectedButton() = 0;
    virtual void OnAddButton() = 0;
    virtual void OnApplyButton() = 0;
    // "&Go" or Enter in the search box.
    virtual void OnSearch() = 0;
    // Tab in the search box.
    virtual void OnSearchTab() = 0;
    // The search box's text changed by typing.
    virtual void OnSearchTyped() = 0;
    // The order the user chose: 0 by score, 1 alphabetic.
    virtual void OnOrderChosen(int order) = 0;
};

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
    wxButton* SelectedButton() const { return selected_; }
    wxButton* AddButton() const { return add_; }
    wxButton* ApplyButton() const { return apply_; }
    wxButton* GoButton() const { return go_; }
    wxRadioButton* ByScoreButton() const { return byScore_; }
    wxRadioButton* AlphabeticButton() const { return alphabetic_; }
    void SetOrder(int order);
    void RefreshControls();
    // `commands` must outlive the panel, or be reset first.
    void SetCommands(WordPanelCommands* commands) { commands_ = commands; }
    void SetSearchFont(const wxFont& font);

  private:
    void OnSearchKey(wxKeyEvent& event);

    std::array<ValueBox*, kBoxCount> boxes_{};
    WordPanelCommands* commands_ = nullptr;
    wxButton* selected_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* apply_ = nullptr;
    wxButton* go_ = nullptr;
    wxGauge* bar_ = nullptr;
    wxTextCtrl* searchBox_ = nullptr;
    wxRadioButton* byScore_ = nullptr;
    wxRadioButton* alphabetic_ = nullptr;
};

}  // namespace quorlax
