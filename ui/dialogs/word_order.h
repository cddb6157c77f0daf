// The Prepare dialog's word-order mode without its windows: the words offered
// as buttons, the text that grows as they are clicked, and the flow and font
// fitting that place the buttons. Tested without a display.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

struct Anagram;

// The word storage holds this many words; an anagram with more is not offered
// word-order mode.
inline constexpr std::size_t kMaxOrderWords = 30;

// The units the words are cut from: each subword in its display form, or the
// display text of an anagram without subwords (one from the archive).
std::vector<std::string> WordUnits(const Anagram& anagram);

// Cuts each unit into words. Every unit starts a sentence, so its capital
// first letter is lowered when a small letter follows (a place name gets a
// lower-case button), as is a capital after '.', '!' or ':' inside an archive
// text; a lone "A" becomes "a"; an all-capitals word stays in capitals.
std::vector<std::string> SplitIntoWords(const std::vector<std::string>& units);

// The edit field's text after a word button is clicked: the first word gets a
// capital first letter, later ones a space before them, and the last word
// (`last`) a full stop unless the text ends in "!".
std::string AppendClickedWord(std::string text, std::string_view word, bool last);

// Left-to-right rows from `origin`, `gap` pixels between buttons, a new row
// when the next button does not fit the rest of the row; rows are
// `rowHeight` apart. A button wider than the row is placed where the flow
// stands and the next one starts a new row.
struct ButtonFlow {
    std::vector<wxPoint> positions;
    int height = 0;  // from origin.y to the bottom of the last row
    bool tooWide = false;
};
ButtonFlow FlowButtons(const std::vector<wxSize>& sizes, wxPoint origin, int width, int rowHeight,
                       int gap = 2);

// The largest font height from `largest` down to `smallest` at which the
// buttons (sized by `sizesAt` for a font height) flow within `width` with
// rows 2 pixels taller than a button and a total height below `height`;
// `smallest` when none does.
int FitButtonFont(const std::function<std::vector<wxSize>(int fontHeight)>& sizesAt, int largest,
                  int smallest, int width, int height);

}  // namespace quorlax
