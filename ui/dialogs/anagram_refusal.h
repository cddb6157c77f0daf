// The check both weeding dialogs make before they accept a text: it must use
// exactly the subject's letters, or the user is told why not.
#pragma once

#include <string>

#include "engine/base/letter_counts.h"

class wxWindow;

namespace quorlax {

// True when `text` is an anagram of the subject; otherwise shows "This isn't
// an anagram because ... Please try again." titled "Error" and returns false.
bool AcceptAnagram(wxWindow* parent, const std::string& text, const LetterCounts& subjectCounts);

}  // namespace quorlax
