// The program's own pictures, drawn in code at the size asked for: the stage
// buttons in each of their states, the arrow between them, the background
// tiles, the splash picture and the toolbar pictures the icon theme may lack.
// Only the art provider calls these; everything else asks it by id.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

#include <string_view>

class wxDC;
class wxRect;

namespace quorlax {

// baseName: "INPUT", "SCAN", "SEARCH" or "WEED"; suffix: "U", "UH", "D",
// "LU", "LUH" or "LD". An unknown name gives an invalid image.
wxImage DrawStagePicture(std::string_view baseName, std::string_view suffix, int size);

// The three-dimensional blue downward arrow, transparent around it.
wxImage DrawStageArrow(int size);

// The flat black arrow: a seven-point polygon scaled to fill `gap`.
void DrawFlatArrow(wxDC& dc, const wxRect& gap);

// Background tiles: 0 letters (79 x 37), 1 dented steel (52 x 28), drawn
// from the theme's window colour `ground`, with marks a shade towards `ink`
// (the text colour), so that the theme's text stays readable on them.
wxImage DrawBackgroundTile(int kind, const wxColour& ground, const wxColour& ink);

// The start-up picture with the program's name and version.
wxImage DrawSplashPicture(int width, int height);

// Plain stand-ins for toolbar pictures: "pause", "continue", "save", "print",
// "copy", "email", "options", "about", "help".
wxImage DrawToolPicture(std::string_view name, int size);

}  // namespace quorlax
