#include "app/stage_layout.h"

#include <algorithm>

namespace quorlax {
namespace {

constexpr int kStripGap = 2;

// The band above a stage's list, and the top of what follows it.
int PlaceStrip(const ScreenMetrics& screen, wxRect& strip) {
    int top = screen.workArea.y;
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
    InputLayout layout;
    wxPoint place = screen.workArea;
    if (!topLeft) {
        int hintWidth = std::max(0, screen.hint.x);
        place.x = std::max(screen.workArea.x, (screen.view.x - panel.x - hintWidth) / 2);
        place.y = screen.workArea.y + std::max(0, (screen.view.y - panel.y) / 4);
    }
    layout.inputPanel = wxRect(place, panel);
    if (screen.hint.x > 0) {
        // Where the view is too narrow for both, the hint stays whole at the
        // view's right edge, over the panel's right-hand side, rather than
        // being cut off; the user can close it.
        int left = std::min(layout.inputPanel.GetRight() + 1, screen.view.x - screen.hint.x);
        layout.hint = wxRect(wxPoint(std::max(screen.workArea.x, left), place.y), screen.hint);
    }
    return layout;
}

WordLayout LayOutWord(const ScreenMetrics& screen, wxSize wordPanel) {
    WordLayout layout;
    int top = PlaceStrip(screen, layout.strip);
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
    layout.anagramList = PlaceList(screen, top + searchPanelHeight, screen.view.y, layout.hint);
    return layout;
}

}  // namespace quorlax
