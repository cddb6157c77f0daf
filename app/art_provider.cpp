#include "app/art_provider.h"

#include "app/strip/stage_art.h"

#include <wx/settings.h>

#include <string>

namespace quorlax {
namespace {

struct ToolIcon {
    const char* name;
    const char* themeName;
};

// Icon names of the freedesktop icon theme naming rules. Pause and Continue
// are always our own: the theme's are pale grey symbols that look disabled
// even when they are not.
const ToolIcon kToolIcons[] = {
    {"save", "document-save"}, {"print", "document-print"},       {"copy", "edit-copy"},
    {"email", "mail-send"},    {"options", "preferences-system"}, {"about", "help-about"},
    {"help", "help-browser"},
};

}  // namespace

void QuorlaxArtProvider::Install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    wxArtProvider::PushBack(new QuorlaxArtProvider);
}

wxBitmapBundle QuorlaxArtProvider::ToolPicture(const char* name, const wxSize& size) {
    for (const auto& icon : kToolIcons) {
        if (std::string(icon.name) != name)
            continue;
        wxBitmapBundle themed = wxArtProvider::GetBitmapBundle(icon.themeName, wxART_TOOLBAR, size);
        if (themed.IsOk())
            return themed;
    }
    return wxArtProvider::GetBitmapBundle(wxString("quorlax-tool-") + name, kProgramArtClient,
                                          size);
}

wxBitmap QuorlaxArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& client,
                                          const wxSize& size) {
    std::string name = id.ToStdString();
    if (client == kStageArtClient) {
        int side = size.IsFullySpecified() ? size.x : 60;
        // The id is the base name followed by the state suffix, e.g. SCANLUH.
        for (const char* base : {"SEARCH", "INPUT", "SCAN", "WEED"}) {
            std::string prefix = base;
            if (name.rfind(prefix, 0) != 0)
                continue;
            wxImage image = DrawStagePicture(prefix, name.substr(prefix.size()), side);
            return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
        }
        return wxNullBitmap;
    }
    if (client != kProgramArtClient)
        return wxNullBitmap;
    wxImage image;
    if (name == kArtArrow) {
        image = DrawStageArrow(size.IsFullySpecified() ? size.x : 48);
    } else if (name == kArtTileLetters || name == kArtTileSteel) {
        image = DrawBackgroundTile(name == kArtTileLetters ? 0 : 1,
                                   wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE),
                                   wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    } else if (name == kArtSplash || name == kArtAbout) {
        image = DrawSplashPicture(318, 179);
    } else if (name.rfind("quorlax-tool-", 0) == 0) {
        image = DrawToolPicture(name.substr(13), size.IsFullySpecified() ? size.x : 24);
    }
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

}  // namespace quorlax
