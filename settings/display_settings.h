// How the program's window looks: the background tile, the subject picture,
// the Input panel's place, the colours and arrows, the strip's animations.
// Read from the store once as the view is made; the options sheet changes
// them and writes each change back.
#pragma once

#include "settings/settings_store.h"

namespace quorlax {

struct DisplaySettings {
    int tile = 0;  // 0 letters, 1 dented steel, 2 plain
    bool subjectDisplay = true;
    bool inputTopLeft = false;
    bool colourCompulsory = true;
    int arrowType = 0;  // 0 blue picture, 1 flat black
    bool animateSearch = true;
    bool animateWeed = true;
    bool largeAnimation = true;
    // The options page showing when the sheet was last confirmed; not stored.
    int lastOptionsPage = -1;
};

DisplaySettings ReadDisplaySettings(const SettingsStore& store);

}  // namespace quorlax
