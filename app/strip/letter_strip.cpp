/*
 * Plays the letter animation on a one-shot timer: each tick advances the frame index, has that
 * frame composed and repainted, and picks the delay before the next tick. When the index comes
 * round to 0, a text is taken from the rows on offer and played between two copies of the subject.
 * PreparePaint has to run before Paint, which draws only a picture that already exists.
 */
#include "app/strip/letter_strip.h"

#include <wx/dc.h>

#include "ui/lists/multi_column_list.h"

namespace quorlax {
namespace {

constexpr std::size_t kMaxSelectedRows = 1000;

constexpr int kFirstTick = 50;
constexpr int kMovingFrame = 20;
constexpr int kAnagramAtRest = 2500;
constexpr int kSubjectAtRest = 800;
constexpr int kNothingToPlay = 200;

}  // namespace

// Marks are never cleared between rounds; phase says which value counts as unplayed. With phase
// true and three unmarked rows, the first pass finds nothing, phase turns false and row 0 is
// marked and returned. Two more calls take rows 1 and 2, and the fourth turns phase back and
// unmarks row 0.
std::string PickNextText(AnimationRows& rows, bool& phase) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (std::size_t row : rows.Rows()) {
            if (rows.Marked(row) == phase) {
                rows.ToggleMark(row);
                return rows.Text(row);
            }
        }
        // With no rows this runs twice, so phase ends as it began.
        phase = !phase;
    }
    return std::string();
}

std::vector<std::size_t> RowsShownOrSelected(const MultiColumnList& list) {
    std::vector<std::size_t> rows = list.SelectedRows();
    if (!rows.empty()) {
        if (rows.size() > kMaxSelectedRows)
            rows.resize(kMaxSelectedRows);
        return rows;
    }
    const int top = list.TopRow(), last = list.LastVisibleRow();
    for (int row = std::max(0, top); top >= 0 && row <= last; ++row)
        rows.push_back(static_cast<std::size_t>(row));
    return rows;
}

LetterStrip::LetterStrip(Owner owner) : owner_(std::move(owner)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
}

void LetterStrip::Reset() {
    currentFrame_ = false;
    // The next tick increments this to 0, the index at which a text is chosen.
    frameIndex_ = -1;
    animation_.rebuild = true;
    StartTimer(kFirstTick);
}

void LetterStrip::StartTimer(int milliseconds) {
    timer_.StartOnce(milliseconds);
}

void LetterStrip::Tick() {
    const Stage shown = owner_.shownStage();
    if ((shown != Stage::Search && shown != Stage::Weed) || !owner_.animates(shown) ||
        rect_.IsEmpty()) {
        // Nothing is rearmed on this path, so play resumes only through StartTimer or Reset.
        timer_.Stop();
        return;
    }
    const auto count = static_cast<int>(animation_.FrameCount());
    ++frameIndex_;
    if (frameIndex_ < 0 || frameIndex_ >= count)
        frameIndex_ = 0;
    if (frameIndex_ == 0) {
        AnimationRows* rows = owner_.rowsToPlay();
        const std::string text = rows ? PickNextText(*rows, animationPhase_) : std::string();
        if (text.empty()) {
            frameIndex_ = -1;
            currentFrame_ = false;
        } else if (animation_.Texts().size() < 2 || text != animation_.Texts()[1] ||
                   animation_.rebuild) {
            const std::string subject = owner_.subject();
            animation_.SetTexts({subject, text, subject}, owner_.largeLetters() ? 95 : 35);
            animation_.RenderAnimation(rect_.GetSize());
        }
    }
    // Counted again, because rendering a new text can change the number of frames.
    const auto frames = static_cast<int>(animation_.FrameCount());
    if (frameIndex_ < 0 || frameIndex_ >= frames) {
        // A frame left on the strip would stay there: the background returns.
        if (currentFrame_) {
            currentFrame_ = false;
            owner_.repaintStrip(rect_);
        }
        StartTimer(kNothingToPlay);
        return;
    }
    animation_.Compose(static_cast<std::size_t>(frameIndex_));
    // Set before the repaint, because ShowsPicture reads it to decide whether the strip is
    // painted.
    currentFrame_ = true;
    owner_.repaintStrip(rect_);

    // The sequence ends and starts with the subject: the last frame takes the 800 ms pause, so a
    // resting first frame gets just the 20 ms of a moving one.
    const bool resting = animation_.FrameAt(static_cast<std::size_t>(frameIndex_)).resting;
    const bool first = frameIndex_ == 0, last = frameIndex_ == frames - 1;
    if (resting && last)
        StartTimer(kSubjectAtRest);
    else if (resting && !first)
        StartTimer(kAnagramAtRest);
    else
        StartTimer(kMovingFrame);
}

bool LetterStrip::ShowsPicture() const {
    if (rect_.IsEmpty())
        return false;
    switch (owner_.shownStage()) {
        case Stage::Word:
            return animation_.SubjectPicture().IsOk();
        case Stage::Search:
        case Stage::Weed:
            return currentFrame_;
        default:
            return false;
    }
}

void LetterStrip::PreparePaint(std::string_view subject,
                               const std::vector<std::string_view>& compulsoryTexts,
                               bool subjectDisplayed) {
    if (owner_.shownStage() != Stage::Word || rect_.IsEmpty())
        return;
    if (!subjectDisplayed) {
        animation_.DiscardSubjectPicture();
        return;
    }
    // An existing picture is kept whatever subject is passed, so a new subject shows only after
    // the old picture has been discarded.
    if (!animation_.SubjectPicture().IsOk())
        animation_.RenderSubjectStrip(subject, compulsoryTexts, rect_.GetSize());
}

void LetterStrip::Paint(wxDC& dc) const {
    if (!ShowsPicture())
        return;
    const wxBitmap& picture = owner_.shownStage() == Stage::Word ? animation_.SubjectPicture()
                                                                 : animation_.StripPicture();
    dc.DrawBitmap(picture, rect_.GetPosition());
}

}  // namespace quorlax
