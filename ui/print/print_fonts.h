// Fonts for the printouts, sized by what they measure on the page's own
// device context: printers, previews and memory bitmaps scale point sizes
// differently, but a measured height means the same on each.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxDC;

namespace quorlax {

// The certificate's faces; where the named face is not installed the
// platform's own sans or serif face stands in.
enum class PrintFace { Arial, TimesNewRoman };

// A font of `face` whose line height on `dc` (logical units) is about
// `height`; invalid when no font can be made.
wxFont FontOfHeight(wxDC& dc, PrintFace face, int height, bool bold);

// The largest value in [low, high] for which `fits` holds, or low - 1 when
// none does. `fits` must hold for every value below one that fits.
int LargestFitting(int low, int high, const std::function<bool(int)>& fits);

// `text` broken at spaces into lines no wider than `width` in the dc's
// current font; a word wider than a line is broken between characters.
std::vector<wxString> WrapToWidth(wxDC& dc, const wxString& text, int width);

}  // namespace quorlax
