// "&Options...": the options sheet filled from the store, the engine's run
// settings and the display settings, and on OK its values taken in the order
// the program relies on, each display change shown at once.
#pragma once

#include <functional>

#include "engine/base/stage.h"
#include "ui/options/apostrophe_example.h"

class wxWindow;

namespace quorlax {

struct DisplaySettings;
struct OptionsValues;
struct RunSettings;
class SettingsStore;

class OptionsCommand {
  public:
    // What a display change asks of the view.
    struct Owner {
        std::function<Stage()> shownStage;
        std::function<void()> layOutShownStage;
        std::function<void(int milliseconds)> startAnimationTimer;
        // The next frame of the strip is rendered afresh (new letter size).
        std::function<void()> resetAnimation;
        // Loads the tile of the display settings and repaints the window.
        std::function<void()> reloadTile;
        std::function<void()> refreshHint;
        // The anagram list colours compulsory words or not; `redraw` when shown.
        std::function<void(bool colour, bool redraw)> colourCompulsory;
        std::function<void()> refreshView;
        // The apostrophes note's example, from the current subject's anagrams.
        std::function<ApostropheExample()> apostropheExample;
    };

    // Everything given must outlive the object; the sheet opens over `parent`.
    OptionsCommand(SettingsStore& store, RunSettings& run, DisplaySettings& display,
                   wxWindow* parent, Owner owner);

    void Show();
    // What OK does with confirmed values; `shownPage` is the page that was showing.
    void Apply(const OptionsValues& values, int shownPage);

  private:
    OptionsValues Current() const;
    bool Shown(Stage stage) const { return owner_.shownStage() == stage; }
    void ApplyAnimation(const OptionsValues& values);
    void ApplyDisplay(const OptionsValues& values);

    SettingsStore& store_;
    RunSettings& run_;
    DisplaySettings& display_;
    wxWindow* parent_;
    Owner owner_;
};

}  // namespace quorlax
