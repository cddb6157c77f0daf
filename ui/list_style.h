// Fonts and colours shared by the list windows.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>

namespace quorlax {

struct ListFonts {
    wxFont anagram;  // list rows: "Times New Roman", height H
    wxFont small;    // the score or rating after a row: italic, 2H/3 + 1
};

namespace list_colour {
inline const wxColour kSelectedText(255, 255, 255);
inline const wxColour kSelectedBack(0, 0, 128);
inline const wxColour kText(0, 0, 0);
inline const wxColour kBack(255, 255, 255);
inline const wxColour kWeeded(255, 0, 0);
inline const wxColour kArchive(0, 0, 170);
inline const wxColour kCompulsory(122, 150, 80);
inline const wxColour kUserRated(255, 0, 0);
inline const wxColour kCustomDictionary(0, 0, 255);
}  // namespace list_colour

// The left inset of every row's text.
inline constexpr int kRowTextInset = 5;

}  // namespace quorlax
