// Which letters of the subject the compulsory words have taken: the letter
// strip at the Word stage draws them in their own colour. No wx.
#pragma once

#include <string_view>
#include <vector>

namespace quorlax {

// One flag per character of `subject`. Characters are compared in lower case;
// a non-letter is never marked; a letter is marked while it still occurs in
// what is left of `compulsoryLetters` (the compulsory words' texts joined),
// and that occurrence is then used up.
std::vector<bool> MarkCompulsoryLetters(std::string_view subject,
                                        std::string_view compulsoryLetters);

}  // namespace quorlax
