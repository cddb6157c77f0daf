// The Weed screen: the weeded list over the anagram list, with the commands
// that move anagrams between them.
#pragma once

#include "app/commands/weed_commands.h"
#include "app/screens/stage_screen.h"

namespace quorlax {

class WeedScreen final : public StageScreen {
  public:
    // The windows must outlive the screen.
    WeedScreen(AnagramEngine& engine, HintWindow& hints, wxWindow* dialogParent,
               AnagramList& anagrams, WeedList& weeds, const wxFont& anagramFont, ScreenOwner owner,
               WeedCommands::Owner commandOwner);

    void Enter() override;
    void Leave() override;
    // Nothing on the screen changes by itself at this stage.
    void Sync(StepResult) override {}

    WeedCommands& Commands() { return commands_; }

  private:
    AnagramEngine& engine_;
    AnagramList& anagrams_;
    WeedList& weeds_;
    ScreenOwner owner_;
    WeedCommands commands_;
};

}  // namespace quorlax
