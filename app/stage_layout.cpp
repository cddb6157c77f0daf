/*
 * Turns window sizes into the rectangles of the Input, Word, Search and Weed screens, keeping no
 * state between calls. On the last three the letter strip takes its band first and passes on the y
 * at which the lists start. The Word and Search panels are pinned to the view's bottom right
 * corner, and the list fills the height between strip and panel. The Input screen first settles
 * where the hint can stand, because that decides where the panel goes and how wide it may be.
 */
#include "app/stage_layout.h"

#include <algorithm>

namespace quorlax {
namespace {

constexpr int kStripGap = 2;

// The band above a stage's list, and the top of what follows it.
int PlaceStrip(const ScreenMetrics& screen, wxRect& strip) {
    int top = screen.workArea.y;
    // Without a strip the caller's `strip` stays untouched and no gap is added. With the work area
    // at y 0 and a strip 40 high, the next window starts at 42.
    if (screen.stripHeight <= 0)
        return top;
    strip = wxRect(screen.workArea.x, top, std::max(0, screen.view.x - screen.workArea.x),
                   screen.stripHeight);
    return top + screen.stripHeight + kStripGap;
}

// The list runs from the work area's left edge to the hint window (or the
// view's right edge); the hint stands beside it at the same top and height.
wxRect PlaceList(const ScreenMetrics& screen, int top, int bottom, wxRect& hint) {
    int right = screen.view.x - std::max(0, screen.hint.x);
    wxRect list(screen.workArea.x, top, std::max(0, right - screen.workArea.x),
                std::max(0, bottom - top));
    if (screen.hint.x > 0) {
        hint = wxRect(right, top, screen.hint.x, list.height);
    }
    return list;
}

}  // namespace

InputLayout LayOutInput(const ScreenMetrics& screen, wxSize panel, bool topLeft) {
    const wxSize hint = screen.hint.x > 0 ? screen.hint : wxSize(0, 0);
    const int roomX = screen.view.x - screen.workArea.x;
    const int roomY = screen.view.y - screen.workArea.y;
    enum class Hint { None, Beside, Below, AtEdge } where = Hint::None;
    if (hint.x > 0) {
        // In a room 900 wide, a panel of 600 and a hint of 200 stand side by side. A hint of 400
        // goes below if the height allows, otherwise to the edge.
        if (panel.x + hint.x <= roomX)
            where = Hint::Beside;
        else if (panel.x <= roomX && roomY - panel.y >= screen.hintMinHeight)
            where = Hint::Below;
        else
            where = Hint::AtEdge;
    }
    // Centred in what the hint leaves beside or below the panel, never left
    // of or above the work area.
    wxPoint place = screen.workArea;
    if (!topLeft) {
        const bool beside = where == Hint::Beside || where == Hint::AtEdge;
        const int besideWidth = beside ? hint.x : 0;
        place.x = std::max(screen.workArea.x, (screen.view.x - panel.x - besideWidth) / 2);
        const int belowHeight = where == Hint::Below ? screen.hintMinHeight : 0;
        // A quarter of the spare height goes above the panel, cut back where a hint below needs
        // the space. With view and room 800 high, a panel of 400 and a least hint height of 350,
        // the quarter is 100 but only 50 is used.
        place.y = screen.workArea.y + std::max(0, std::min((screen.view.y - panel.y) / 4,
                                                           roomY - panel.y - belowHeight));
    }
    const int right = where == Hint::AtEdge ? screen.view.x - hint.x : screen.view.x;
    InputLayout layout;
    layout.inputPanel =
        wxRect(place, wxSize(std::max(0, std::min(panel.x, right - place.x)),
                             std::max(0, std::min(panel.y, screen.view.y - place.y))));
    const int bottom = screen.view.y;
    switch (where) {
        case Hint::None:
            break;
        case Hint::Beside:
            // GetRight is the last column inside the panel, so the hint starts one further on.
            layout.hint = wxRect(layout.inputPanel.GetRight() + 1, place.y, hint.x,
                                 std::min(hint.y, bottom - place.y));
            break;
        case Hint::Below: {
            const int top = layout.inputPanel.GetBottom() + 1;
            layout.hint = wxRect(place.x, top, layout.inputPanel.width, bottom - top);
            break;
        }
        case Hint::AtEdge:
            layout.hint = wxRect(std::max(screen.workArea.x, right), place.y, hint.x,
                                 std::min(hint.y, bottom - place.y));
            break;
    }
    return layout;
}

WordLayout LayOutWord(const ScreenMetrics& screen, wxSize wordPanel) {
    WordLayout layout;
    int top = PlaceStrip(screen, layout.strip);
    // In a view of 800 x 600 a panel of 500 x 200 starts at (300, 400). The list then ends at y
    // 400, and the compulsory bar takes the width left of x 300.
    layout.wordPanel =
        wxRect(wxPoint(screen.view.x - wordPanel.x, screen.view.y - wordPanel.y), wordPanel);
    layout.subwordList = PlaceList(screen, top, layout.wordPanel.y, layout.hint);
    layout.compulsoryBar = wxRect(screen.workArea.x, layout.wordPanel.y,
                                  std::max(0, layout.wordPanel.x - screen.workArea.x), wordPanel.y);
    return layout;
}

SearchLayout LayOutSearch(const ScreenMetrics& screen, wxSize searchPanel) {
    SearchLayout layout;
    int top = PlaceStrip(screen, layout.strip);
    layout.searchPanel =
        wxRect(wxPoint(screen.view.x - searchPanel.x, screen.view.y - searchPanel.y), searchPanel);
    layout.anagramList = PlaceList(screen, top, layout.searchPanel.y, layout.hint);
    layout.progressPanel =
        wxRect(screen.workArea.x, layout.searchPanel.y,
               std::max(0, layout.searchPanel.x - screen.workArea.x), searchPanel.y);
    return layout;
}

WeedLayout LayOutWeed(const ScreenMetrics& screen, int searchPanelHeight) {
    WeedLayout layout;
    int top = PlaceStrip(screen, layout.strip);
    layout.weedList = wxRect(screen.workArea.x, top, std::max(0, screen.view.x - screen.workArea.x),
                             searchPanelHeight);
    // Only this lower list shares its width with the hint; the weeded list above spans the whole
    // work area.
    layout.anagramList = PlaceList(screen, top + searchPanelHeight, screen.view.y, layout.hint);
    return layout;
}

}  // namespace quorlax
