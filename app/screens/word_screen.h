// The Word screen: the subword list, the Word stage panel and the compulsory
// bar, with the commands over them. While the scan runs, each step's new
// subwords reach the list and the panel's counts follow.
#pragma once

#include <string>

#include "app/commands/word_commands.h"
#include "app/screens/stage_screen.h"

namespace quorlax {

class WordScreen final : public StageScreen {
  public:
    // The windows must outlive the screen; `commandOwner` needs no
    // refreshPanelCounts, which the screen gives.
    WordScreen(AnagramEngine& engine, SettingsStore& settings, WordCommands::Windows windows,
               ScreenOwner owner, WordCommands::Owner commandOwner);

    void Enter() override;
    void Leave() override;
    void BeforeStep() override;
    void Sync(StepResult result) override;

    WordCommands& Commands() { return commands_; }

  private:
    // Sizes the list to the engine's count and redraws it when a subword was
    // stored at or above the last visible row.
    void ListSync();
    void UpdatePanelCounts();

    AnagramEngine& engine_;
    SubwordList& list_;
    WordPanel& panel_;
    CompulsoryBar& bar_;
    ScreenOwner owner_;
    WordCommands commands_;
    // The list's window before the step, and the subword after its last row.
    ListWindow window_;
    const Subword* lastVisible_ = nullptr;
    bool completeShown_ = false;  // since the screen was last entered
    std::string termSubject_;     // the subject the search box's text was typed for
};

}  // namespace quorlax
