#include "settings/display_settings.h"

#include "settings/settings_keys.h"

namespace quorlax {

DisplaySettings ReadDisplaySettings(const SettingsStore& store) {
    DisplaySettings display;
    display.animateSearch = setting::kAnimationSearch.Read(store) != 0;
    display.animateWeed = setting::kAnimationWeed.Read(store) != 0;
    display.largeAnimation = setting::kAnimationLargeText.Read(store) != 0;
    display.tile = setting::kDisplayTile.Read(store);
    display.subjectDisplay = setting::kDisplaySubject.Read(store) == 0;
    display.inputTopLeft = setting::kDisplayInputPosition.Read(store) == 1;
    display.colourCompulsory = setting::kDisplayColourCompulsory.Read(store) == 0;
    display.arrowType = setting::kDisplayArrowType.Read(store);
    return display;
}

}  // namespace quorlax
