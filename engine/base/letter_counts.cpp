#include "engine/base/letter_counts.h"

#include "engine/base/letter_fold.h"

namespace quorlax {

LetterCounts LetterCounts::Of(std::string_view text) {
    LetterCounts counts;
    // A count stops at its top rather than wrap round to a false match (ß
    // counts twice, so even a text of 255 bytes can hold more).
    ForEachLetter(text, [&counts](int letter) {
        auto& count = counts.count[static_cast<std::size_t>(letter)];
        if (count != 255)
            ++count;
    });
    return counts;
}

}  // namespace quorlax
