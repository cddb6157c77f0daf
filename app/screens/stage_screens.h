// The four stage screens, made once the view's windows exist.
#pragma once

#include <memory>

#include "app/screens/input_screen.h"
#include "app/screens/search_screen.h"
#include "app/screens/weed_screen.h"
#include "app/screens/word_screen.h"

namespace quorlax {

struct StageScreens {
    std::unique_ptr<InputScreen> input;
    std::unique_ptr<WordScreen> word;
    std::unique_ptr<SearchScreen> search;
    std::unique_ptr<WeedScreen> weed;

    // REQUIRES: the screens have been made.
    StageScreen& Of(Stage stage) const;
};

}  // namespace quorlax
