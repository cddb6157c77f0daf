#include "app/stage_controller.h"

#include <wx/app.h>

#include "app/main_frame.h"
#include "app/quorlax_doc.h"
#include "app/quorlax_view.h"
#include "app/screens/stage_screens.h"
#include "engine/anagram_engine.h"
#include "engine/base/letter_fold.h"
#include "engine/search/search_control.h"
#include "settings/run_settings_defaults.h"
#include "ui/message_box.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/stage_button.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr int kAutosaveMs = 30000;
constexpr char kPausedSuffix[] = " (paused)";

int AsInt(Stage stage) {
    return static_cast<int>(stage);
}

}  // namespace

StageController::StageController(AnagramEngine& engine, Cquorlaxview& view, StageScreens& screens)
    : engine_(engine),
      view_(view),
      screens_(screens),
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
    // Search pressed again after an abort searches again.
    if (stage == Stage::Search && engine_.stage == Stage::Search &&
        engine_.RestartAbortedSearch()) {
        SetStatusFromEngine();
        view_.Frame()->CommandStateRefresh();
    }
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
    Stage old = shownStage_;
    // Set first, so that everything below already works for the new screen.
    shownStage_ = stage;
    view_.HideHint();

    screens_.Of(old).Leave();
    StageButton* oldButton = view_.Button(old);
    oldButton->SetLit(false);
    oldButton->Refresh();
    view_.Refresh();

    view_.Button(stage)->SetLit(true);
    screens_.Of(stage).Enter();
    if (stage == Stage::Word) {
        StartSubwordChangeAutosave();
    } else if (stage == Stage::Search || stage == Stage::Weed) {
        StartWeedAutosave();
    }

    // Draw the new screen completely before going on. Only painting happens
    // here, so no command handler can run inside this switch.
    view_.Update();
}

// ---- Driving the engine -----------------------------------------------------

void StageController::ReleaseSteps() {
    if (--holds_ == 0)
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
    engine_.neverUse = ReadNeverUse(view_.Settings());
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
    WordScreen& screen = *screens_.word;
    screen.BeforeStep();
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
    screen.Sync(result);
    return result == StepResult::MoreWork;
}

bool StageController::DriveSearch() {
    if (shownStage_ != Stage::Search)
        ShowStage(Stage::Search);
    SearchScreen& screen = *screens_.search;
    screen.BeforeStep();
    StepResult result = engine_.Step();
    screen.Sync(result);
    SetStatusFromEngine();

    switch (result) {
        case StepResult::Failed:
            ShowMessage(ToWx(engine_.messageText.View()), "Error");
            // The engine has lowered targetStage to where the run must go on.
            engine_.stage = engine_.targetStage;
            ShowStage(engine_.stage);
            view_.UpdateButtonTargets();
            return false;
        case StepResult::MoreWork:
            return true;
        case StepResult::Done:
            if (!engine_.abortRequested)
                engine_.statusText = kSearchCompletedText;
            SetStatusFromEngine();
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

void StageController::SetStatusFromEngine() {
    const std::string& status = engine_.statusText.Str();
    if (status == lastShownStatus_)
        return;
    ShowStatus(ToWx(status));
}

void StageController::ShowStatus(const wxString& text) {
    view_.SetStatusLine(text);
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
