// Where each window of a stage screen goes, as plain rectangles worked out
// from the sizes involved. The view applies them; tests check them without a
// display.
#pragma once

#include <wx/gdicmn.h>

namespace quorlax {

struct ScreenMetrics {
    wxSize view;            // the view's client size
    wxPoint workArea;       // top-left of the work area, right of the stage buttons
    wxSize hint{0, 0};      // the hint window's size; 0 x 0 when it is not shown
    int hintMinHeight = 0;  // the least height at which the hint still reads
    int stripHeight = 0;    // the letter strip's height; 0 when there is none
};

struct InputLayout {
    wxRect inputPanel;
    wxRect hint;
};
// `topLeft`: Display/inputposition 1; otherwise the panel is centred but never
// left of or above the work area. The hint never covers the panel: it stands
// beside the panel, or below it, or at the view's right edge with the panel
// narrowed to end before it; the panel, never larger than the room left, then
// scrolls to what it cannot show.
InputLayout LayOutInput(const ScreenMetrics& screen, wxSize panel, bool topLeft);

struct WordLayout {
    wxRect strip;
    wxRect subwordList;
    wxRect wordPanel;
    wxRect compulsoryBar;
    wxRect hint;
};
WordLayout LayOutWord(const ScreenMetrics& screen, wxSize wordPanel);

struct SearchLayout {
    wxRect strip;
    wxRect anagramList;
    wxRect searchPanel;
    wxRect progressPanel;
    wxRect hint;
};
SearchLayout LayOutSearch(const ScreenMetrics& screen, wxSize searchPanel);

struct WeedLayout {
    wxRect strip;
    wxRect weedList;
    wxRect anagramList;
    wxRect hint;
};
// The weeded list is as high as the Search stage panel.
WeedLayout LayOutWeed(const ScreenMetrics& screen, int searchPanelHeight);

}  // namespace quorlax
