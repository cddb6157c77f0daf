#include "app/stage_controller.h"

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/engine_sources.h"
#include "app/main_frame.h"
#include "app/quorlax_doc.h"
#include "app/quorlax_view.h"
#include "app/commands/word_commands.h"
#include "engine/anagram_engine.h"
#include "engine/anagrams/anagram.h"
#include "engine/base/letter_fold.h"
#include "engine/search/search_control.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/lists/multi_column_list.h"
#include "ui/lists/subword_list.h"
#include "ui/lists/weed_list.h"
#include "ui/message_box.h"
#include "ui/panels/compulsory_bar.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/progress_panel.h"
#include "ui/panels/search_stage_panel.h"
#include "ui/panels/stage_button.h"
#include "ui/panels/word_panel.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr int kAutosaveMs = 30000;
// A list whose row count changes by more than this in one cycle is not
// redrawn while it changes.
constexpr int kSuspendRedrawRows = 500;
constexpr int kNoScore = std::numeric_limits<int>::max();
constexpr char kPausedSuffix[] = " (paused)";

int AsInt(Stage stage) {
    return static_cast<int>(stage);
}

// Sets the list's row count to `rows` and returns the count it had.
int ResizeList(MultiColumnList& list, int rows) {
    int before = static_cast<int>(list.GetRowCount());
    bool suspend = std::abs(rows - before) > kSuspendRedrawRows;
    if (suspend)
        list.Freeze();
    list.SetRowCount(static_cast<std::size_t>(rows));
    if (suspend)
        list.Thaw();
    return before;
}

}  // namespace

StageController::StageController(AnagramEngine& engine, Cquorlaxview& view)
    : engine_(engine),
      view_(view),
      weedAutosave_(view, AutosavedList(&AnagramEngine::WeededListClean, &AnagramEngine::SaveWeeded,
                                        Stage::Search, Stage::Weed)),
      subwordAutosave_(
          view, AutosavedList(&AnagramEngine::SubwordChangesClean,
                              &AnagramEngine::SaveSubwordChanges, Stage::Word, Stage::Word)) {}

// ---- Choosing a stage -------------------------------------------------------

void StageController::SelectTargetStage(Stage stage) {
    // A stage button releases a pause even when the screen stays (a press
    // of Search while the scan is paused).
    if (engine_.paused)
        Continue();
    engine_.targetStage = stage;
    view_.UpdateButtonTargets();
    if (AsInt(stage) < AsInt(engine_.stage))
        engine_.stage = stage;
    // So that a completed search moves on to the Weed screen without waiting
    // for idle time.
    if (stage == Stage::Weed)
        Drive();
    if (engine_.stage != shownStage_)
        ShowStage(engine_.stage);
}

void StageController::ShowStage(Stage stage) {
    if (stage == shownStage_)
        return;
    if (engine_.paused)
        Continue();
    searchWake_ = false;
    Stage old = shownStage_;
    // Set first, so that everything below already works for the new screen.
    shownStage_ = stage;
    view_.HideHint();

    StageButton* oldButton = view_.Button(old);
    switch (old) {
        case Stage::Input: {
            InputPanel* input = view_.Input();
            wxRect covered = input->GetRect();
            input->Hide();
            view_.RefreshRect(covered);
            break;
        }
        case Stage::Word:
            view_.WordStagePanel()->Hide();
            view_.Compulsory()->Hide();
            view_.Subwords()->Hide();
            break;
        case Stage::Search:
            view_.SearchFields()->Hide();
            view_.Progress()->Hide();
            view_.Anagrams()->Hide();
            break;
        case Stage::Weed:
            view_.Weeds()->Hide();
            view_.Anagrams()->Hide();
            break;
    }
    oldButton->SetLit(false);
    oldButton->Refresh();
    view_.Refresh();

    view_.Button(stage)->SetLit(true);
    switch (stage) {
        case Stage::Input: {
            ShowStatus("Enter the text to be processed and set the flags.");
            InputPanel* input = view_.Input();
            input->RefreshControls();
            view_.LayOutShownStage();
            input->Show();
            DictionaryCheckList* dictionaries = input->DictionaryListWindow();
            dictionaries->DictionaryListSync();
            dictionaries->ResetColumns();
            view_.ShowHint("inputstage");
            break;
        }
        case Stage::Word: {
            ShowStatus("Adjust scores and/or make compulsory as necessary.");
            wordCompleteShown_ = false;
            view_.WordStagePanel()->RefreshControls();
            view_.WordStage().SyncCompulsoryButtons();
            view_.Compulsory()->RefreshControls();
            view_.LayOutShownStage();
            view_.WordStagePanel()->Bar()->SetRange(100);
            view_.WordStagePanel()->Show();
            view_.Compulsory()->Show();
            view_.Subwords()->SetRowCount(static_cast<std::size_t>(engine_.SubwordCount()));
            view_.Subwords()->Show();
            view_.Subwords()->Refresh();
            StartSubwordChangeAutosave();
            // The panel's search box takes the focus once it can be used;
            // until then the list does, so the keyboard stays useful.
            if (view_.WordStagePanel()->SearchBox()->IsEnabled()) {
                view_.WordStagePanel()->SearchBox()->SetFocus();
            } else {
                view_.Subwords()->SetFocus();
            }
            if (engine_.targetStage == Stage::Word)
                view_.ShowHint("wordstage");
            break;
        }
        case Stage::Search: {
            searchWake_ = true;
            view_.SearchFields()->RefreshControls();
            view_.Progress()->SetRemainingLetters(engine_.subjectCounts.Total());
            view_.Progress()->RefreshControls();
            view_.LayOutShownStage();
            view_.Progress()->Bar()->SetRange(100);
            AnagramList* anagrams = view_.Anagrams();
            anagrams->ResetColumns();
            anagrams->SetRowCount(
                static_cast<std::size_t>(std::max(0, EngineAnagrams(engine_).AnagramCount())));
            view_.SearchFields()->Show();
            view_.Progress()->Show();
            anagrams->Show();
            anagrams->Refresh();
            StartWeedAutosave();
            UpdateSearchPanels();
            if (engine_.indexBuilt && SearchRunning(engine_)) {
                ShowStatus("Searching for anagrams...");
            } else if (engine_.indexBuilt && SearchCompleted(engine_)) {
                ShowStatus("Anagram search completed!");
            } else {
                ShowStatus("Preparing for anagram search...");
                view_.Progress()->Bar()->SetValue(0);
                shownProgress_ = 0.0;
                anagrams->SetPreparing(true);
            }
            if (engine_.targetStage == Stage::Search)
                view_.ShowHint("searchstage");
            break;
        }
        case Stage::Weed: {
            ShowStatus("Double click on the best anagrams to transfer to the weeded list.");
            view_.Weeds()->WeedListSync();
            view_.Anagrams()->SetRowCount(
                static_cast<std::size_t>(std::max(0, EngineAnagrams(engine_).AnagramCount())));
            view_.LayOutShownStage();
            view_.Weeds()->Show();
            view_.Anagrams()->Show();
            view_.Weeds()->Refresh();
            StartWeedAutosave();
            view_.ShowHint("weedstage");
            view_.Anagrams()->SetFocus();
            break;
        }
    }
    if (stage == Stage::Input)
        view_.Input()->FocusSubject();

    // Draw the new screen completely before going on. Only painting happens
    // here, so no command handler can run inside this switch.
    view_.Update();
}

// ---- Driving the engine -----------------------------------------------------

StageController::StepHold::~StepHold() {
    if (--controller_.holds_ == 0)
        wxWakeUpIdle();  // cycles go on where they stopped
}

bool StageController::Drive() {
    // A message box shown by a cycle runs an event loop of its own, whose
    // idle time must not start another cycle inside this one.
    if (driving_ || holds_ > 0)
        return false;
    driving_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{driving_};
    switch (engine_.stage) {
        case Stage::Input:
            if (AsInt(engine_.targetStage) >= AsInt(Stage::Word))
                return DriveInputPass();
            return false;
        case Stage::Word:
            return engine_.paused ? false : DriveWord();
        case Stage::Search:
            return engine_.paused ? false : DriveSearch();
        case Stage::Weed:
            return engine_.paused ? false : DriveWeed();
    }
    return false;
}

void StageController::FallBackToInput() {
    engine_.targetStage = Stage::Input;
    // As when the user goes back: a run that stopped at a later stage must
    // not be stepped there again by the next idle cycle.
    engine_.stage = Stage::Input;
    ShowStage(Stage::Input);
    view_.UpdateButtonTargets();
}

bool StageController::DriveInputPass() {
    InputPanel* input = view_.Input();
    if (!input->ApplyToEngine(engine_.settings)) {
        FallBackToInput();
        return false;
    }
    std::string subject = input->SubjectText();
    auto first = subject.find_first_not_of(' ');
    auto last = subject.find_last_not_of(' ');
    subject = first == std::string::npos ? std::string() : subject.substr(first, last - first + 1);

    std::string message;
    bool accepted = engine_.SetSubject(subject, &message);
    view_.Document().SetTitle(subject.empty() ? wxString(kAwaitingSubjectTitle) : ToWx(subject));
    if (!accepted) {
        ShowMessage(ToWx(message), "Problem");
        FallBackToInput();
        return false;
    }

    StepResult result = StepResult::MoreWork;
    do {
        result = engine_.Step();
    } while (result == StepResult::MoreWork && engine_.stage == Stage::Input);
    if (result == StepResult::Failed) {
        ShowMessage(ToWx(engine_.messageText.View()), "Problem");
        FallBackToInput();
    }
    return true;
}

// What went wrong without stopping the scan (a dictionary that could not be
// read), told once.
void StageController::ShowNotices() {
    if (engine_.notices.empty())
        return;
    std::string text;
    for (const auto& notice : engine_.notices)
        text += (text.empty() ? "" : "\n") + notice;
    engine_.notices.clear();  // first: the message box runs idle cycles
    ShowMessage(ToWx(text), "Problem");
}

bool StageController::DriveWord() {
    if (shownStage_ != Stage::Word)
        ShowStage(Stage::Word);
    SubwordList* list = view_.Subwords();
    int lastVisibleRow = -1, lastRow = -1;
    const Subword* lastVisible = nullptr;
    if (list->GetRowCount() > 0) {
        lastVisibleRow = list->LastVisibleRow();
        lastRow = static_cast<int>(list->GetRowCount()) - 1;
        lastVisible = engine_.SubwordAt(lastVisibleRow + 1);
    }

    StepResult result = engine_.Step();
    switch (result) {
        case StepResult::Failed:
            ShowMessage(ToWx(engine_.messageText.View()), "Error");
            FallBackToInput();
            return false;
        case StepResult::StageChanged:
            ShowStage(engine_.stage);
            return true;
        case StepResult::MoreWork:
        case StepResult::Done:
            break;
    }
    ShowNotices();
    bool more = result == StepResult::MoreWork;
    list->SetMargin(more ? 15 : 2);
    SubwordListSync(lastVisibleRow, lastRow, lastVisible);
    UpdateWordPanel();
    if (more) {
        wordCompleteShown_ = false;
    } else if (!wordCompleteShown_) {
        // Once per completed scan on this screen: idle cycles keep coming
        // while the user works, and must not write over the menu prompts.
        // Shown even when it was shown before: the Word screen has written
        // its own prompt over it since.
        engine_.statusText = "Subword search complete.";
        ShowStatus(ToWx(engine_.statusText.View()));
        wordCompleteShown_ = true;
    }
    return more;
}

bool StageController::DriveSearch() {
    if (shownStage_ != Stage::Search)
        ShowStage(Stage::Search);
    if (searchWake_ && engine_.stage == Stage::Search && SearchRunning(engine_)) {
        searchWake_ = false;
        view_.Frame()->CommandStateRefresh();
    }
    AnagramList* list = view_.Anagrams();
    EngineAnagrams anagrams(engine_);
    int lastVisibleRow = -1, lastRow = -1, lastVisibleScore = kNoScore;
    if (list->GetRowCount() > 0) {
        lastVisibleRow = list->LastVisibleRow();
        lastRow = static_cast<int>(list->GetRowCount()) - 1;
        if (const Anagram* anagram = anagrams.AnagramAt(lastVisibleRow + 1)) {
            lastVisibleScore = anagram->score;
        }
    }

    StepResult result = engine_.Step();
    if (engine_.stage == Stage::Search)
        list->SetPreparing(false);
    UpdateSearchProgress();
    AnagramListSync(lastVisibleRow, lastRow, lastVisibleScore);
    SetStatusFromEngine();
    UpdateSearchPanels();

    switch (result) {
        case StepResult::Failed:
            ShowMessage(ToWx(engine_.messageText.View()), "Error");
            // The engine has lowered targetStage to where the run must go on.
            engine_.stage = engine_.targetStage;
            ShowStage(engine_.stage);
            view_.UpdateButtonTargets();
            return false;
        case StepResult::MoreWork:
            list->SetMargin(10);
            return true;
        case StepResult::Done:
            if (!engine_.abortRequested)
                engine_.statusText = kSearchCompletedText;
            SetStatusFromEngine();
            list->SetMargin(2);
            view_.Frame()->CommandStateRefresh();
            return engine_.stage == Stage::Weed;
        case StepResult::StageChanged:
            ShowStage(engine_.stage);
            return true;
    }
    return false;
}

bool StageController::DriveWeed() {
    StepResult result = engine_.Step();
    if (result == StepResult::Failed)
        ShowMessage(ToWx(engine_.messageText.View()), "Error");
    if (engine_.stage != shownStage_)
        ShowStage(engine_.stage);
    return false;
}

// ---- Keeping the screen up to date -----------------------------------------

void StageController::SubwordListSync(int lastVisibleRow, int lastRow,
                                      const void* lastVisibleSubword) {
    SubwordList* list = view_.Subwords();
    int rows = std::max(0, engine_.SubwordCount());
    int before = ResizeList(*list, rows);
    if (rows == 0)
        return;

    // The earliest subword stored since the last repaint, in the list's order.
    bool alphabetical = engine_.order == 1;
    const Subword* earliest =
        alphabetical ? engine_.earliestAlphabetical : engine_.earliestByRating;
    const auto* noted = static_cast<const Subword*>(lastVisibleSubword);
    bool beforeWindow = false;
    if (earliest) {
        if (!noted) {
            beforeWindow = true;
        } else {
            int order = alphabetical ? CompareAlphabetical(earliest, noted)
                                     : CompareByRating(earliest, noted);
            beforeWindow = order <= 0;
        }
    }
    bool grewPastEnd = lastVisibleRow == lastRow && rows > before;
    if (beforeWindow || grewPastEnd) {
        list->Refresh();
        engine_.earliestByRating = nullptr;
        if (alphabetical)
            engine_.earliestAlphabetical = nullptr;
    }
}

void StageController::AnagramListSync(int lastVisibleRow, int lastRow, int lastVisibleScore) {
    AnagramList* list = view_.Anagrams();
    int rows = std::max(0, EngineAnagrams(engine_).AnagramCount());
    int before = ResizeList(*list, rows);
    if (rows == 0)
        return;
    int bestNew = BestNewAnagramScore(engine_);
    bool intoWindow = bestNew != kNoScore && bestNew <= lastVisibleScore;
    bool grewPastEnd = lastVisibleRow == lastRow && rows > before;
    if (intoWindow || grewPastEnd) {
        list->Refresh();
        ClearBestNewAnagramScore(engine_);
    }
}

void StageController::UpdateWordPanel() {
    WordPanel* panel = view_.WordStagePanel();
    panel->SetValue(WordPanel::Compulsory, static_cast<int>(engine_.compulsoryWords.size()));
    for (int rating = 0; rating < kRatingCount; ++rating) {
        panel->SetValue(static_cast<WordPanel::Box>(WordPanel::Superb + rating),
                        engine_.CategoryCounts[static_cast<std::size_t>(rating)]);
    }
    panel->SetValue(WordPanel::TotalWords, engine_.subwordTotal);
    if (panel->SetValue(WordPanel::Complete, engine_.wordProgress)) {
        panel->Bar()->SetValue(std::clamp(engine_.wordProgress, 0, 100));
    }
}

void StageController::UpdateSearchProgress() {
    double fraction = SearchFractionDone(engine_);
    if (fraction != shownProgress_) {
        // After a loosening restart the search covers old ground again; the
        // bar does not go back meanwhile.
        shownProgress_ = std::max(fraction, SearchBestFraction(engine_));
        view_.Progress()->Bar()->SetValue(
            std::clamp(static_cast<int>(shownProgress_ * 100 + 0.5), 0, 100));
    }
}

void StageController::UpdateSearchPanels() {
    SearchTexts texts = SearchPanelTexts(engine_);
    SearchStagePanel* panel = view_.SearchFields();
    panel->SetField(SearchStagePanel::Best, ToWx(texts.best));
    panel->SetField(SearchStagePanel::Worst, ToWx(texts.worst));
    panel->SetField(SearchStagePanel::Average, ToWx(texts.average));
    panel->SetField(SearchStagePanel::Time, ToWx(texts.time));
    panel->SetField(SearchStagePanel::End, ToWx(texts.end));
    panel->SetField(SearchStagePanel::Search, ToWx(texts.schedule));
    panel->SetField(SearchStagePanel::Stored, ToWx(texts.stored));
    panel->SetField(SearchStagePanel::Found, ToWx(texts.found));
    panel->SetField(SearchStagePanel::Target, wxString::Format("%d", engine_.settings.keepCount));
    ProgressPanel* progress = view_.Progress();
    progress->SetPercentText(ToWx(texts.percent));
    progress->SetPartialText(ToWx(texts.partial));
}

void StageController::SetStatusFromEngine() {
    const std::string& status = engine_.statusText.Str();
    if (status == lastShownStatus_)
        return;
    ShowStatus(ToWx(status));
}

void StageController::ShowStatus(const wxString& text) {
    view_.SetStatusLine(text);
    // Remembered whoever wrote it, so that the engine's next text is shown
    // even when it equals one shown before a screen wrote its own prompt.
    lastShownStatus_ = CutAtCharacter(FromWx(text), 256);
}

// ---- Pause, Continue, Abort ---------------------------------------------------

void StageController::Pause() {
    engine_.paused = true;
    CMainFrame* frame = view_.Frame();
    frame->SetTitle(frame->GetTitle() + kPausedSuffix);
}

void StageController::Continue() {
    engine_.paused = false;
    CMainFrame* frame = view_.Frame();
    wxString caption = frame->GetTitle();
    int at = caption.Find(kPausedSuffix);
    if (at != wxNOT_FOUND)
        frame->SetTitle(caption.Left(static_cast<size_t>(at)));
}

void StageController::AbortSearch() {
    int answer = ShowMessage("This may lose many anagrams. Are you sure?", "Warning",
                             wxOK | wxCANCEL | wxICON_QUESTION);
    if (answer == wxOK)
        engine_.abortRequested = true;
}

bool StageController::CanPause() const {
    if (engine_.paused)
        return false;
    return (engine_.stage == Stage::Search && SearchRunning(engine_)) ||
           (engine_.stage == Stage::Word && !engine_.ScanComplete());
}

bool StageController::CanContinue() const {
    return engine_.paused;
}

bool StageController::CanAbortSearch() const {
    return engine_.stage == Stage::Search && SearchRunning(engine_);
}

// ---- Autosave -------------------------------------------------------------------

void StageController::StartWeedAutosave() {
    weedAutosave_.Start(kAutosaveMs);
}

void StageController::StartSubwordChangeAutosave() {
    subwordAutosave_.Start(kAutosaveMs);
}

std::string StageController::SaveListsForExit() {
    std::string failures;
    auto save = [&](bool clean, bool (AnagramEngine::*saveList)()) {
        if (clean || (engine_.*saveList)())
            return;
        if (!failures.empty())
            failures += '\n';
        failures += engine_.messageText.View();
    };
    save(engine_.WeededListClean(), &AnagramEngine::SaveWeeded);
    save(engine_.subwordChanges.Clean(), &AnagramEngine::SaveSubwordChanges);
    return failures;
}

ListAutosave::List StageController::AutosavedList(bool (AnagramEngine::*clean)() const,
                                                  bool (AnagramEngine::*save)(), Stage stage,
                                                  Stage alsoStage) {
    ListAutosave::List list;
    list.clean = [this, clean] { return (engine_.*clean)(); };
    list.save = [this, save] { return (engine_.*save)(); };
    list.tellFailure = [this] { ShowMessage(ToWx(engine_.messageText.View()), "Error"); };
    list.stageShown = [this, stage, alsoStage] {
        return shownStage_ == stage || shownStage_ == alsoStage;
    };
    return list;
}

}  // namespace quorlax
