/*
 * Shows how far the anagram search has come, its figures and the anagrams kept so far. For each
 * step BeforeStep must run first, to note where the visible rows end; the engine then steps, and
 * Sync measures the result against that note to decide whether the list needs a redraw. Enter
 * fills the windows without a step, so the screen can be entered before, during or after a search.
 */
#include "app/screens/search_screen.h"

#include <wx/gauge.h>

#include <algorithm>
#include <limits>

#include "app/screens/engine_sources.h"
#include "engine/anagram_engine.h"
#include "engine/anagrams/anagram.h"
#include "engine/search/letter_index.h"
#include "engine/search/search_control.h"
#include "ui/lists/anagram_list.h"
#include "ui/panels/progress_panel.h"
#include "ui/panels/search_stage_panel.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

// Stands for "no score" on both sides of the test in ListSync. A lower score sorts nearer the top,
// so the largest int also lets every real score pass as in view when there is no row to compare
// with.
constexpr int kNoScore = std::numeric_limits<int>::max();

}  // namespace

SearchScreen::SearchScreen(AnagramEngine& engine, SearchStagePanel& panel, ProgressPanel& progress,
                           AnagramList& anagrams, ScreenOwner owner,
                           std::function<void()> refreshCommands)
    : engine_(engine),
      panel_(panel),
      progress_(progress),
      anagrams_(anagrams),
      owner_(std::move(owner)),
      refreshCommands_(std::move(refreshCommands)),
      lastVisibleScore_(kNoScore) {}

void SearchScreen::Enter() {
    wake_ = true;
    panel_.RefreshControls();
    progress_.SetRemainingLetters(engine_.subjectCounts.Total());
    progress_.RefreshControls();
    owner_.layOut();
    progress_.Bar()->SetRange(100);
    anagrams_.ResetColumns();
    // A negative count would become a huge row number in the unsigned cast, hence the max with 0.
    anagrams_.SetRowCount(
        static_cast<std::size_t>(std::max(0, EngineAnagrams(engine_).AnagramCount())));
    panel_.Show();
    progress_.Show();
    anagrams_.Show();
    anagrams_.Refresh();
    UpdatePanels();
    // The engine's status follows the screen, so that no earlier stage's or
    // search's text comes back after the next step.
    if (engine_.indexBuilt && SearchRunning(engine_)) {
        if (engine_.statusText.Str() != kSearchRestartedText)
            engine_.statusText = kSearchingText;
        owner_.showStatus(ToWx(engine_.statusText.View()));
    } else if (engine_.indexBuilt && SearchCompleted(engine_)) {
        owner_.showStatus("Anagram search completed!");
    } else {
        engine_.statusText = "Preparing for anagram search...";
        owner_.showStatus("Preparing for anagram search...");
        progress_.Bar()->SetValue(0);
        // Reset together with the bar: UpdateProgress leaves the bar alone while the fraction
        // equals shownProgress_, so the two must agree.
        shownProgress_ = 0.0;
        anagrams_.SetPreparing(true);
    }
    // A run that passes through on its way to the Weed stage gets no hint.
    if (engine_.targetStage == Stage::Search)
        owner_.showHint("searchstage");
}

void SearchScreen::Leave() {
    wake_ = false;
    panel_.Hide();
    progress_.Hide();
    anagrams_.Hide();
}

void SearchScreen::BeforeStep() {
    if (wake_ && engine_.stage == Stage::Search && SearchRunning(engine_)) {
        // Cleared so that the menus are refreshed once for each entry, not at each step.
        wake_ = false;
        refreshCommands_();
    }
    window_ = ListWindow::Of(anagrams_);
    lastVisibleScore_ = kNoScore;
    if (window_.lastVisibleRow >= 0) {
        if (const Anagram* anagram = EngineAnagrams(engine_).AnagramAt(window_.lastVisibleRow + 1))
            lastVisibleScore_ = anagram->score;
    }
}

void SearchScreen::Sync(StepResult result) {
    if (engine_.stage == Stage::Search)
        anagrams_.SetPreparing(false);
    UpdateProgress();
    ListSync();
    UpdatePanels();
    if (result == StepResult::MoreWork) {
        anagrams_.SetMargin(10);
    } else if (result == StepResult::Done) {
        anagrams_.SetMargin(2);
    }
}

void SearchScreen::ListSync() {
    int rows = std::max(0, EngineAnagrams(engine_).AnagramCount());
    int before = ResizeList(anagrams_, rows);
    if (rows == 0)
        return;
    int bestNew = BestNewAnagramScore(engine_);
    // With 40 noted below the window, a best new score of 35 or 40 redraws the list; 45 does not,
    // unless the list grew while its end was in view.
    bool intoWindow = bestNew != kNoScore && bestNew <= lastVisibleScore_;
    if (intoWindow || window_.GrewPastEnd(rows, before)) {
        anagrams_.Refresh();
        // Forgotten only after a redraw: until then the score stays pending and is tested again
        // after later steps, when the user may have scrolled.
        ClearBestNewAnagramScore(engine_);
    }
}

void SearchScreen::UpdateProgress() {
    double fraction = SearchFractionDone(engine_);
    if (fraction != shownProgress_) {
        // After a loosening restart the search covers old ground again; the
        // bar does not go back meanwhile.
        shownProgress_ = std::max(fraction, SearchBestFraction(engine_));
        // Rounds to the nearest percent: 0.426 gives 43.1, cut to 43.
        progress_.Bar()->SetValue(std::clamp(static_cast<int>(shownProgress_ * 100 + 0.5), 0, 100));
    }
}

void SearchScreen::UpdatePanels() {
    SearchTexts texts = SearchPanelTexts(engine_);
    // Once the search has ended, neither a partial anagram nor an end
    // estimate means anything.
    if (engine_.indexBuilt && SearchCompleted(engine_)) {
        texts.partial = {};
        texts.end = {};
    }
    panel_.SetField(SearchStagePanel::Best, ToWx(texts.best));
    panel_.SetField(SearchStagePanel::Worst, ToWx(texts.worst));
    panel_.SetField(SearchStagePanel::Average, ToWx(texts.average));
    panel_.SetField(SearchStagePanel::Time, ToWx(texts.time));
    panel_.SetField(SearchStagePanel::End, ToWx(texts.end));
    panel_.SetField(SearchStagePanel::Search, ToWx(texts.schedule));
    panel_.SetField(SearchStagePanel::Stored, ToWx(texts.stored));
    panel_.SetField(SearchStagePanel::Found, ToWx(texts.found));
    panel_.SetField(SearchStagePanel::Target, wxString::Format("%d", engine_.settings.keepCount));
    progress_.SetPercentText(ToWx(texts.percent));
    progress_.SetPartialText(ToWx(texts.partial));
}

}  // namespace quorlax
