// "&Options...": the options sheet filled from the store, the engine and the
// view, and on OK its values taken in the order the program relies on, each
// display change shown at once.
#pragma once

namespace quorlax {

class Cquorlaxview;
struct OptionsValues;

void ShowOptions(Cquorlaxview& view);

// What OK does with confirmed values; `shownPage` is the page that was showing.
void ApplyOptions(Cquorlaxview& view, const OptionsValues& values, int shownPage);

}  // namespace quorlax
