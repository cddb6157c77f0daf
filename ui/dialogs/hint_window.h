// The hint window: one usage hint at a time, shown beside the stage's list,
// with "Do not show this message again" and "Close". A hint the user turned
// off (settings hints/<name> = 0) stays away until ResetHints. The countdowns
// of the two hints about quicker ways of working live here too.
#pragma once

#include <wx/panel.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

class wxButton;
class wxCheckBox;
class wxHtmlWindow;

namespace quorlax {

class SettingsStore;

// The hints that are shown by a countdown rather than by entering a stage.
enum class CountedHint { DoubleClickWord, RightDoubleClickAnagrams };

// Counts uses of a slow way of working towards its hint: the hint is due when
// the count reaches 0, and the count then starts again at 10.
class HintCountdown {
  public:
    static constexpr int kRestart = 10;

    explicit HintCountdown(int start) : value_(start) {}
    // The slow way was used once more; true when the hint is due.
    bool CountDown() {
        if (--value_ > 0)
            return false;
        value_ = kRestart;
        return true;
    }
    // The quick way was used: the hint moves `uses` uses further off.
    void PutOff(int uses = kRestart) { value_ += uses; }
    int Value() const { return value_; }

  private:
    int value_;
};

// A child of the main view, created once and hidden or shown as hints come
// and go. The view lays it out; the window only says when its showing changed.
class HintWindow : public wxPanel {
  public:
    HintWindow(wxWindow* parent, SettingsStore& settings);

    // Shows the hint `name` unless the user turned it off.
    void ShowHint(std::string_view name);
    // Hides the window, first turning the hint off if its check box is ticked.
    // The caller lays the screen out again.
    void HideHint();
    // Every hint may be shown again.
    void ResetHints();

    // The slow way of working that `hint` is about was used once more.
    void CountDown(CountedHint hint);
    // The quick way was used.
    void PutOff(CountedHint hint);
    const HintCountdown& Countdown(CountedHint hint) const;

    bool IsShowing() const { return showing_; }
    // The name of the hint on show; empty when none.
    const std::string& HintName() const { return name_; }
    // The size the window has when nothing stretches it (the Input screen).
    wxSize NaturalSize() const;
    // The least height that still shows a few lines above the check box and
    // the button.
    int LeastHeight() const;

    // Called after the window has been shown or closed, for the stage's
    // screen to make room or take it back.
    void SetOnShowingChanged(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    wxHtmlWindow* Text() const { return text_; }
    wxCheckBox* DoNotShowAgain() const { return doNotShow_; }
    wxButton* CloseButton() const { return close_; }

  private:
    void OnClose(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void TurnOffIfTicked();

    SettingsStore& settings_;
    wxHtmlWindow* text_;
    wxCheckBox* doNotShow_;
    wxButton* close_;
    std::string name_;
    bool showing_ = false;
    // By CountedHint; the menu hint first comes after two uses, the weeding
    // hint after three.
    std::array<HintCountdown, 2> countdowns_{HintCountdown(2), HintCountdown(3)};
    std::function<void()> onChange_;
};

}  // namespace quorlax
