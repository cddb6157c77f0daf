#include "app/commands/options_command.h"

#include "app/main_frame.h"
#include "app/quorlax_view.h"
#include "settings/settings_keys.h"
#include "ui/dialogs/hint_window.h"
#include "ui/lists/anagram_list.h"
#include "ui/options/options_sheet.h"
#include "ui/web_addresses.h"

namespace quorlax {
namespace {

OptionsValues CurrentOptions(Cquorlaxview& view) {
    OptionsValues values;
    ReadStoredOptions(view.Settings(), values);
    values.offensiveSecondTier = view.Engine().settings.offensiveSecondTier;
    const DisplaySettings& display = view.Display();
    values.animateSearch = display.animateSearch;
    values.animateWeed = display.animateWeed;
    values.largeLetters = display.largeAnimation;
    values.tile = display.tile;
    values.inputPosition = display.inputTopLeft ? 1 : 0;
    values.subjectDisplay = display.subjectDisplay ? 0 : 1;
    values.colourCompulsory = display.colourCompulsory ? 0 : 1;
    values.arrowType = display.arrowType;
    return values;
}

bool Shown(Cquorlaxview& view, Stage stage) {
    return view.Controller().ShownStage() == stage;
}

// Each animation setting that changed: taken, written, and the strip shown
// or hidden on the screen it belongs to.
void ApplyAnimation(Cquorlaxview& view, const OptionsValues& v) {
    DisplaySettings& display = view.Display();
    SettingsStore& settings = view.Settings();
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
        if (display.*s.field == s.value)
            continue;
        display.*s.field = s.value;
        s.setting.Write(settings, s.value ? 1 : 0);
        if (s.value)
            view.StartAnimationTimer(20);
        if (Shown(view, s.stage))
            view.LayOutShownStage();
    }
    if (display.largeAnimation != v.largeLetters) {
        display.largeAnimation = v.largeLetters;
        setting::kAnimationLargeText.Write(settings, v.largeLetters ? 1 : 0);
        view.ResetAnimation();
    }
}

void ApplyDisplay(Cquorlaxview& view, const OptionsValues& v) {
    DisplaySettings& display = view.Display();
    SettingsStore& settings = view.Settings();
    if (display.tile != v.tile) {
        display.tile = v.tile;
        setting::kDisplayTile.Write(settings, v.tile);
        view.ReloadTile();
        view.Frame()->Refresh();
    }
    if (display.subjectDisplay != (v.subjectDisplay == 0)) {
        display.subjectDisplay = v.subjectDisplay == 0;
        setting::kDisplaySubject.Write(settings, v.subjectDisplay);
        if (Shown(view, Stage::Word))
            view.LayOutShownStage();
    }
    if (display.inputTopLeft != (v.inputPosition == 1)) {
        display.inputTopLeft = v.inputPosition == 1;
        setting::kDisplayInputPosition.Write(settings, v.inputPosition);
        if (Shown(view, Stage::Input)) {
            view.LayOutShownStage();
            if (HintWindow* hint = view.Hints())
                hint->Refresh();
        }
    }
    if (display.colourCompulsory != (v.colourCompulsory == 0)) {
        display.colourCompulsory = v.colourCompulsory == 0;
        setting::kDisplayColourCompulsory.Write(settings, v.colourCompulsory);
        if (AnagramList* list = view.Anagrams()) {
            list->SetColourCompulsory(display.colourCompulsory);
            if (Shown(view, Stage::Search) || Shown(view, Stage::Weed))
                list->Refresh();
        }
    }
    if (display.arrowType != v.arrowType) {
        display.arrowType = v.arrowType;
        setting::kDisplayArrowType.Write(settings, v.arrowType);
        view.Refresh();
    }
}

}  // namespace

void ApplyOptions(Cquorlaxview& view, const OptionsValues& v, int shownPage) {
    view.Display().lastOptionsPage = shownPage;
    RunSettings& run = view.Engine().settings;
    run.ignoreApostrophes = !v.apostrophesMatter;
    run.offensiveSecondTier = v.offensiveSecondTier;
    WriteStoredOptions(view.Settings(), v);
    ApplyAnimation(view, v);
    ApplyDisplay(view, v);
}

void ShowOptions(Cquorlaxview& view) {
    CMyPropertySheet sheet(view.Frame(), CurrentOptions(view), view.Display().lastOptionsPage,
                           ProductSiteAddress(view.Settings()));
    if (sheet.ShowModal() != wxID_OK)
        return;
    ApplyOptions(view, sheet.Values(), sheet.ShownPage());
}

}  // namespace quorlax
