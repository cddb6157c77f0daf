// The letter strip's behaviour in the view: which text it plays next, the
// frame timer, and what the view paints on the strip. The Word stage shows
// the subject; the Search and Weed stages play the anagrams the user is
// looking at: the selected rows of the list, or else its visible rows, each
// once in turn from the top.
#pragma once

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/strip/letter_animation.h"
#include "engine/base/stage.h"

class wxDC;

namespace quorlax {

class MultiColumnList;

// The rows one list offers the animation, each with its animation mark.
class AnimationRows {
  public:
    virtual ~AnimationRows() = default;
    // The selected rows (at most 1000) when any is selected, else the visible
    // ones; ascending.
    virtual std::vector<std::size_t> Rows() const = 0;
    virtual bool Marked(std::size_t row) const = 0;
    virtual void ToggleMark(std::size_t row) = 0;
    virtual std::string Text(std::size_t row) const = 0;
};

// The first row whose mark equals `phase` gives its text and has its mark
// toggled; when none does the phase turns and the rows are tried once more.
// Empty when no row qualifies.
std::string PickNextText(AnimationRows& rows, bool& phase);

// The selection rule of AnimationRows for a list window.
std::vector<std::size_t> RowsShownOrSelected(const MultiColumnList& list);

class LetterStrip {
  public:
    // What the strip needs from the view; what they capture outlives the strip.
    struct Owner {
        std::function<Stage()> shownStage;
        std::function<bool(Stage stage)> animates;
        std::function<bool()> largeLetters;
        std::function<std::string()> subject;
        // The source of the next text at the shown stage, or null for none.
        std::function<AnimationRows*()> rowsToPlay;
        // Repaints the strip at once, without erasing it first.
        std::function<void(const wxRect& strip)> repaintStrip;
    };

    explicit LetterStrip(Owner owner);

    // Set by the Word, Search and Weed layouts; empty when the screen has none.
    void SetRect(const wxRect& strip) { rect_ = strip; }
    const wxRect& Rect() const { return rect_; }

    // The animation reset: no frame shown, the next text rendered afresh,
    // the timer due in 50 ms.
    void Reset();
    void StartTimer(int milliseconds);
    bool TimerRunning() const { return timer_.IsRunning(); }
    // One expiry of the frame timer.
    void Tick();

    // The Word stage picture: made when missing, dropped on a Word layout
    // and on every change of the compulsory words.
    void DiscardSubjectPicture() { animation_.DiscardSubjectPicture(); }
    // Before painting: at the Word stage the subject picture is made when it
    // is missing (and dropped when the subject is not to be displayed).
    void PreparePaint(std::string_view subject,
                      const std::vector<std::string_view>& compulsoryTexts, bool subjectDisplayed);
    // True when the strip has a picture to paint; the background then
    // leaves the strip alone.
    bool ShowsPicture() const;
    void Paint(wxDC& dc) const;

    LetterAnimation& Animation() { return animation_; }
    int FrameIndex() const { return frameIndex_; }
    bool HasCurrentFrame() const { return currentFrame_; }

  private:
    Owner owner_;
    LetterAnimation animation_;
    wxTimer timer_;
    wxRect rect_;
    int frameIndex_ = -1;
    bool currentFrame_ = false;
    bool animationPhase_ = true;
};

}  // namespace quorlax
