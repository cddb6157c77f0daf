// The Word stage panel: the quick commands, the order switch, the search box,
// the scan's progress and how many subwords fall into each rating, repainted
// box by box as the values change. What its controls do is the Word stage's,
// which it asks through WordPanelCommands.
#pragma once

#include <wx/panel.h>

#include <array>
#include <functional>

class wxButton;
class wxGauge;
class wxRadioButton;
class wxTextCtrl;

namespace quorlax {

class ValueBox;

struct WordPanelCommands {
    std::function<void()> selectedButton;
    std::function<void()> addButton;
    std::function<void()> applyButton;
    // "&Go" or Enter in the search box.
    std::function<void()> search;
    // Tab in the search box.
    std::function<void()> searchTab;
    // The search box's text changed by typing.
    std::function<void()> searchTyped;
    // The order the user chose: 0 by score, 1 alphabetic.
    std::function<void(int order)> orderChosen;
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
    wxRadioButton* AlphabeticButton() const { return alphabetic_; }
    void SetOrder(int order);
    void RefreshControls();
    // What the commands capture must outlive the panel, or be reset first.
    void SetCommands(WordPanelCommands commands) { commands_ = std::move(commands); }
    void SetSearchFont(const wxFont& font);

  private:
    void OnSearchKey(wxKeyEvent& event);

    std::array<ValueBox*, kBoxCount> boxes_{};
    WordPanelCommands commands_;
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
