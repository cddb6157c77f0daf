// The Search screen: the anagram list, the Search stage panel and the
// progress panel. While the search runs, each step's new anagrams reach the
// list, and the bar and the panels' figures follow.
#pragma once

#include <functional>

#include "app/screens/stage_screen.h"

namespace quorlax {

class AnagramEngine;
class AnagramList;
class ProgressPanel;
class SearchStagePanel;

class SearchScreen final : public StageScreen {
  public:
    // The windows must outlive the screen. `refreshCommands` brings the
    // menus' enabled states up to date.
    SearchScreen(AnagramEngine& engine, SearchStagePanel& panel, ProgressPanel& progress,
                 AnagramList& anagrams, ScreenOwner owner, std::function<void()> refreshCommands);

    void Enter() override;
    void Leave() override;
    void BeforeStep() override;
    void Sync(StepResult result) override;

  private:
    // Sizes the list to the kept count and redraws it when a new anagram
    // scores into the visible rows.
    void ListSync();
    void UpdateProgress();
    void UpdatePanels();

    AnagramEngine& engine_;
    SearchStagePanel& panel_;
    ProgressPanel& progress_;
    AnagramList& anagrams_;
    ScreenOwner owner_;
    std::function<void()> refreshCommands_;
    // Set on entering: the menus change once the search is seen running.
    bool wake_ = false;
    double shownProgress_ = 0.0;
    // The list's window before the step, and the score after its last row.
    ListWindow window_;
    int lastVisibleScore_ = 0;
};

}  // namespace quorlax
