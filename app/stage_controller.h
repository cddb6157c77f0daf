// The stage controller: records which stage the user wants (the engine's
// targetStage), steps the engine from the idle time one slice per cycle, and
// alone decides which stage screen is on show: showing a stage leaves one
// screen and enters the other. After every step the shown screen brings its
// lists and panels up to date; the controller keeps the status line.
#pragma once

#include <wx/string.h>

#include <string>

#include "app/list_autosave.h"
#include "engine/base/stage.h"

namespace quorlax {

class AnagramEngine;
class Cquorlaxview;
struct StageScreens;

// Single-threaded: everything runs on the user-interface thread, between
// window messages. Drive is never re-entered: a cycle that shows a message
// box (whose own event loop has idle time too) refuses a nested cycle.
class StageController {
  public:
    // `screens` are filled by the view's initial update, before the first
    // cycle.
    StageController(AnagramEngine& engine, Cquorlaxview& view, StageScreens& screens);

    // One cycle; true asks for another idle cycle at once.
    bool Drive();
    // A stage button, a Stage menu item or Return on the input panel.
    void SelectTargetStage(Stage stage);
    // Switches the screen to `stage` (leaves the old one, enters the new).
    void ShowStage(Stage stage);

    // While a hold is taken no cycle steps the engine: a dialog or drag over
    // the lists keeps pointers to kept anagrams, which a search step could
    // evict. Each HoldSteps is matched by one ReleaseSteps.
    void HoldSteps() { ++holds_; }
    void ReleaseSteps();

    void Pause();
    void Continue();
    // Asks first; OK makes the search end soon.
    void AbortSearch();

    // Command states.
    bool CanPause() const;
    bool CanContinue() const;
    bool CanAbortSearch() const;

    Stage ShownStage() const { return shownStage_; }

    // The two autosave timers; they belong to the view window.
    void StartWeedAutosave();
    void StartSubwordChangeAutosave();
    // One autosave tick at once, as the timer gives every 30 seconds.
    void WeedAutosaveTick() { weedAutosave_.Tick(); }
    void SubwordChangeAutosaveTick() { subwordAutosave_.Tick(); }
    bool WeedAutosaveRunning() const { return weedAutosave_.IsRunning(); }
    bool SubwordChangeAutosaveRunning() const { return subwordAutosave_.IsRunning(); }
    // Saves both lists now if they have unsaved changes, as the program ends.
    // The messages of the saves that failed, one a line; empty when all is
    // saved.
    std::string SaveListsForExit();

    // Writes the status line and remembers it, whoever wrote it, so that the
    // engine's next text is shown even when it equals one shown before.
    void ShowStatus(const wxString& text);

  private:
    bool DriveInputPass();
    bool DriveWord();
    bool DriveSearch();
    bool DriveWeed();
    // Back to the Input screen after a failure at the Input stage.
    void FallBackToInput();
    void SetStatusFromEngine();
    void ShowNotices();
    ListAutosave::List AutosavedList(bool (AnagramEngine::*clean)() const,
                                     bool (AnagramEngine::*save)(), Stage stage, Stage alsoStage);

    AnagramEngine& engine_;
    Cquorlaxview& view_;
    StageScreens& screens_;
    Stage shownStage_ = Stage::Input;
    std::string lastShownStatus_;
    bool driving_ = false;
    int holds_ = 0;
    ListAutosave weedAutosave_;
    ListAutosave subwordAutosave_;
};

}  // namespace quorlax
