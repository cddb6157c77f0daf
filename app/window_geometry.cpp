#include "app/window_geometry.h"

#include <algorithm>

#include "settings/settings_keys.h"

namespace quorlax {

wxRect DefaultWindowRect(const wxRect& desktop) {
    int left = desktop.GetLeft(), top = desktop.GetTop();
    int width = desktop.GetWidth(), height = desktop.GetHeight();
    int w = std::min(kDefaultWindowWidth, std::max(kSmallestDefaultWidth, width * 9 / 10));
    int h = std::min(kDefaultWindowHeight, std::max(kSmallestDefaultHeight, height * 9 / 10));
    // Never larger than the desktop itself.
    w = std::min(w, width);
    h = std::min(h, height);
    int x = left + width / 2 - w / 2;
    int y = top + height / 2 - height / 10 - h / 2;
    return wxRect(std::max(x, 0), std::max(y, 0), w, h);
}

namespace {

// Enough of the top edge to grab the window by its title.
constexpr int kGrabWidth = 64;
constexpr int kGrabHeight = 24;

int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

wxRect OntoVisibleDisplay(const wxRect& window, const std::vector<wxRect>& displays) {
    if (displays.empty())
        return window;
    const wxRect grab(window.x, window.y, std::max(1, window.width), kGrabHeight);
    for (const wxRect& display : displays) {
        wxRect shown = grab.Intersect(display);
        if (shown.width >= std::min(kGrabWidth, grab.width) && shown.height > 0)
            return window;
    }
    const wxRect& first = displays.front();
    wxRect moved = window;
    moved.x = Clamp(window.x, first.x, std::max(first.x, first.GetRight() + 1 - window.width));
    moved.y = Clamp(window.y, first.y, std::max(first.y, first.GetBottom() + 1 - window.height));
    return moved;
}

FirstPlacement PlaceFirstShow(const wxRect& desktop, const SettingsStore& settings,
                              const std::vector<wxRect>& displays) {
    wxRect fallback = DefaultWindowRect(desktop);
    wxRect stored(setting::kPositionX.ReadOr(settings, fallback.x),
                  setting::kPositionY.ReadOr(settings, fallback.y),
                  setting::kPositionWidth.ReadOr(settings, fallback.width),
                  setting::kPositionHeight.ReadOr(settings, fallback.height));
    wxRect rect = OntoVisibleDisplay(stored, displays.empty() ? std::vector{desktop} : displays);
    bool maximised = rect.width >= desktop.GetWidth();
    return FirstPlacement{rect, maximised, fallback};
}

void SaveWindowRect(SettingsStore& settings, const wxRect& outer) {
    setting::kPositionX.Write(settings, outer.x);
    setting::kPositionY.Write(settings, outer.y);
    setting::kPositionWidth.Write(settings, outer.width);
    setting::kPositionHeight.Write(settings, outer.height);
}

}  // namespace quorlax
