/*
 * Shows the options sheet and carries confirmed values into the running program. Show fills the
 * sheet from Current and, on OK, hands the result to Apply. Apply sets the run settings, writes
 * the stored options and passes on to ApplyAnimation and ApplyDisplay. Those two compare each
 * value with the display settings first, so an unchanged option causes neither their write nor a
 * redraw. What the user sees change goes through the Owner callbacks.
 */
#include "app/commands/options_command.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include "engine/base/run_settings.h"
#include "settings/display_settings.h"
#include "settings/settings_keys.h"
#include "ui/options/options_sheet.h"
#include "ui/web_addresses.h"

namespace quorlax {

OptionsCommand::OptionsCommand(SettingsStore& store, RunSettings& run, DisplaySettings& display,
                               wxWindow* parent, Owner owner)
    : store_(store), run_(run), display_(display), parent_(parent), owner_(std::move(owner)) {}

OptionsValues OptionsCommand::Current() const {
    OptionsValues values;
    // Comes first so that the live run and display settings below overwrite whatever the store
    // supplied for the same fields.
    ReadStoredOptions(store_, values);
    values.offensiveSecondTier = run_.offensiveSecondTier;
    values.senseScoring = run_.senseScoring;
    values.animateSearch = display_.animateSearch;
    values.animateWeed = display_.animateWeed;
    values.largeLetters = display_.largeAnimation;
    values.tile = display_.tile;
    values.inputPosition = display_.inputTopLeft ? 1 : 0;
    // Here true is choice 0, as for colourCompulsory below, while for inputPosition true is choice
    // 1. ApplyDisplay converts back by the same rule, so both places have to change together.
    values.subjectDisplay = display_.subjectDisplay ? 0 : 1;
    values.colourCompulsory = display_.colourCompulsory ? 0 : 1;
    values.arrowType = display_.arrowType;
    // This callback may be left empty; the other Owner callbacks are called without a test and
    // have to be set.
    if (owner_.apostropheExample)
        values.apostropheExample = owner_.apostropheExample();
    return values;
}

// Each animation setting that changed: taken, written, and the strip shown
// or hidden on the screen it belongs to.
void OptionsCommand::ApplyAnimation(const OptionsValues& v) {
    // Pairs a display flag with its new value, its stored setting and the stage that shows its
    // strip, so that both animations go through the same steps.
    struct StageSwitch {
        bool DisplaySettings::*field;
        bool value;
        const IntSetting& setting;
        Stage stage;
    };
    const StageSwitch switches[] = {
        {&DisplaySettings::animateSearch, v.animateSearch, setting::kAnimationSearch,
         Stage::Search},
        {&DisplaySettings::animateWeed, v.animateWeed, setting::kAnimationWeed, Stage::Weed},
    };
    for (const StageSwitch& s : switches) {
        if (display_.*s.field == s.value)
            continue;
        // The flag is set before the callbacks run, so that a new layout already finds the new
        // value.
        display_.*s.field = s.value;
        s.setting.Write(store_, s.value ? 1 : 0);
        // Switching an animation on starts its timer at 20 milliseconds; switching it off makes no
        // timer call here.
        if (s.value)
            owner_.startAnimationTimer(20);
        // A strip on a stage that is not showing needs no layout now.
        if (Shown(s.stage))
            owner_.layOutShownStage();
    }
    if (display_.largeAnimation != v.largeLetters) {
        display_.largeAnimation = v.largeLetters;
        setting::kAnimationLargeText.Write(store_, v.largeLetters ? 1 : 0);
        owner_.resetAnimation();
    }
}

void OptionsCommand::ApplyDisplay(const OptionsValues& v) {
    if (display_.tile != v.tile) {
        display_.tile = v.tile;
        setting::kDisplayTile.Write(store_, v.tile);
        owner_.reloadTile();
    }
    // The flag and the choice number run opposite ways: choice 0 makes the flag true, yet 0 is
    // what gets written. The store holds the sheet's numbering, not the flag.
    if (display_.subjectDisplay != (v.subjectDisplay == 0)) {
        display_.subjectDisplay = v.subjectDisplay == 0;
        setting::kDisplaySubject.Write(store_, v.subjectDisplay);
        if (Shown(Stage::Word))
            owner_.layOutShownStage();
    }
    if (display_.inputTopLeft != (v.inputPosition == 1)) {
        display_.inputTopLeft = v.inputPosition == 1;
        setting::kDisplayInputPosition.Write(store_, v.inputPosition);
        if (Shown(Stage::Input)) {
            owner_.layOutShownStage();
            owner_.refreshHint();
        }
    }
    if (display_.colourCompulsory != (v.colourCompulsory == 0)) {
        display_.colourCompulsory = v.colourCompulsory == 0;
        setting::kDisplayColourCompulsory.Write(store_, v.colourCompulsory);
        // Called even when neither stage is showing, so that the list learns the setting; the
        // second argument is then false and asks for no redraw.
        owner_.colourCompulsory(display_.colourCompulsory,
                                Shown(Stage::Search) || Shown(Stage::Weed));
    }
    if (display_.arrowType != v.arrowType) {
        display_.arrowType = v.arrowType;
        setting::kDisplayArrowType.Write(store_, v.arrowType);
        owner_.refreshView();
    }
}

void OptionsCommand::Apply(const OptionsValues& v, int shownPage) {
    // Remembered here and not in Show, so a cancelled sheet does not change which page opens next
    // time.
    display_.lastOptionsPage = shownPage;
    // The sheet puts the question the other way round: apostrophesMatter true gives
    // ignoreApostrophes false.
    run_.ignoreApostrophes = !v.apostrophesMatter;
    run_.offensiveSecondTier = v.offensiveSecondTier;
    run_.senseScoring = v.senseScoring;
    WriteStoredOptions(store_, v);
    ApplyAnimation(v);
    ApplyDisplay(v);
}

void OptionsCommand::Show() {
    // The keyboard goes back where it was, so that F1 and the other keys
    // work at once; the toolkit leaves it nowhere once the sheet has gone.
    wxWeakRef<wxWindow> focused = wxWindow::FindFocus();
    CMyPropertySheet sheet(parent_, Current(), display_.lastOptionsPage,
                           ProductSiteAddress(store_));
    const bool accepted = sheet.ShowModal() == wxID_OK;
    if (accepted)
        Apply(sheet.Values(), sheet.ShownPage());
    // The weak reference is empty if the focused window was destroyed while the sheet was open,
    // and the parent then takes its place. A window that is not visible on screen gets no focus.
    if (wxWindow* back = focused ? focused.get() : parent_; back && back->IsShownOnScreen())
        back->SetFocus();
}

}  // namespace quorlax
