// Which letters of the subject the compulsory words take: the letter strip of
// the Word stage marks them. Pure; the strip's drawing lives elsewhere.
#pragma once

#include <string_view>
#include <vector>

namespace quorlax {

// One flag per character of `subject`: a letter is marked when the compulsory
// words (lower-cased and joined) still hold it, each held letter marking one
// subject letter only, left to right. Other characters are never marked.
std::vector<bool> CompulsoryLetterMarks(std::string_view subject,
                                        const std::vector<std::string_view>& compulsoryTexts);

}  // namespace quorlax
