// Where the main window first appears and how its place is remembered: the
// default rectangle worked out from the desktop, the stored Position keys,
// and the choice between a normal and a maximised window. No windows here.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

namespace quorlax {

class SettingsStore;

// The first window: wide enough for the Input panel and its hint side by
// side; on a smaller desktop nine tenths of it, but not below the smallest
// size unless the desktop itself is smaller.
inline constexpr int kDefaultWindowWidth = 1060;
inline constexpr int kDefaultWindowHeight = 640;
inline constexpr int kSmallestDefaultWidth = 808;
inline constexpr int kSmallestDefaultHeight = 578;

// Centred a little above the middle of the desktop, never off its top-left.
wxRect DefaultWindowRect(const wxRect& desktop);

struct FirstPlacement {
    wxRect rect;      // where the window goes
    bool maximised;   // a window as wide as the desktop opens maximised
    wxRect restored;  // its normal rectangle when maximised
};

// `displays`: every screen's rectangle, the desktop's first; empty means the
// desktop alone.
FirstPlacement PlaceFirstShow(const wxRect& desktop, const SettingsStore& settings,
                              const std::vector<wxRect>& displays = {});

// A window whose top edge no display shows (stored on a screen since
// unplugged, or edited by hand) is moved onto the first display, as near to
// where it was as fits; any other rectangle is kept as it is.
wxRect OntoVisibleDisplay(const wxRect& window, const std::vector<wxRect>& displays);

// The outer rectangle of the window, for the next start.
void SaveWindowRect(SettingsStore& settings, const wxRect& outer);

}  // namespace quorlax
