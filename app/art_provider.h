// The one place that maps picture ids to pictures. Stage buttons, the arrow,
// the background tiles and the splash picture are drawn by stage_art; toolbar
// pictures come from the desktop's icon theme when it has a fitting one.
#pragma once

#include <wx/artprov.h>

namespace quorlax {

// Client ids of our own pictures.
inline constexpr char kStageArtClient[] = "QUORLAX_STAGE_C";  // client ids end in C
inline constexpr char kProgramArtClient[] = "QUORLAX_PROGRAM_C";

// Ids under kProgramArtClient.
inline constexpr char kArtArrow[] = "ARROW";
inline constexpr char kArtTileLetters[] = "TILE173";
inline constexpr char kArtTileSteel[] = "TILE171";
inline constexpr char kArtSplash[] = "SPLASH";
// The about box shows the same program picture as the splash window.
inline constexpr char kArtAbout[] = "ABOUT";

class QuorlaxArtProvider final : public wxArtProvider {
  public:
    // Installs the provider behind the toolkit's own ones, once.
    static void Install();

    // The toolbar picture for a tool name ("save", "pause", ...): the icon
    // theme's when it has one, our own drawing otherwise.
    static wxBitmapBundle ToolPicture(const char* name, const wxSize& size);

  protected:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client,
                          const wxSize& size) override;
};

}  // namespace quorlax
