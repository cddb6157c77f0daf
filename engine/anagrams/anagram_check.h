// Whether a text uses exactly the letters of the subject, and if not, why: the
// check behind every edit of an anagram before or after it is weeded. Letters
// are a..z with capitals counted together; every other character is ignored.
// Pure functions; standard library only.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/letter_counts.h"

namespace quorlax {

// The sentence the edit dialogs put a reason into.
inline constexpr char kNotAnAnagramFormat[] = "This isn't an anagram because %s Please try again.";

// True when the letters of `text` are exactly `subjectCounts`. Otherwise
// *reason (when given) names the first differing letter in alphabetical
// order, adding that there are more when there are, or says that the text has
// no letter at all; it is empty when the check passes.
bool AnagramCheck(std::string_view text, const LetterCounts& subjectCounts,
                  std::string* reason = nullptr);

// True when the two texts hold the same letters the same number of times.
// Counts are not bounded by LetterCounts' byte range.
bool SameLetters(std::string_view a, std::string_view b);

}  // namespace quorlax
