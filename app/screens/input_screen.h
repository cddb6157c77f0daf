// The Input screen: the Input panel with the subject, the run's settings and
// the dictionary list.
#pragma once

#include "app/screens/stage_screen.h"

namespace quorlax {

class InputPanel;

class InputScreen final : public StageScreen {
  public:
    // `panel` must outlive the screen.
    InputScreen(InputPanel& panel, ScreenOwner owner);

    void Enter() override;
    void Leave() override;
    // The Input pass runs in one go; nothing on the screen follows it.
    void Sync(StepResult) override {}

  private:
    InputPanel& panel_;
    ScreenOwner owner_;
};

}  // namespace quorlax
