#include "app/window_geometry.h"

#include <algorithm>

#include "settings/settings_keys.h"

namespace quorlax {

wxRect DefaultWindowRect(const wxRect& desktop) {
    int left = desktop.GetLeft(), top = desktop.GetTop();
    int width = desktop.GetWidth(), height = desktop.GetHeight();
    int x = left + width / 2 - 405;
    int y = top + height / 2 - height / 10 - 289;
    return wxRect(std::max(x, 0), std::max(y, 0), kDefaultWindowWidth, kDefaultWindowHeight);
}

FirstPlacement PlaceFirstShow(const wxRect& desktop, const SettingsStore& settings) {
    wxRect fallback = DefaultWindowRect(desktop);
    wxRect rect(setting::kPositionX.ReadOr(settings, fallback.x),
                setting::kPositionY.ReadOr(settings, fallback.y),
                setting::kPositionWidth.ReadOr(settings, fallback.width),
                setting::kPositionHeight.ReadOr(settings, fallback.height));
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
