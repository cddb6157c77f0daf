#include "engine/letter_counts.h"

namespace quorlax {

LetterCounts LetterCounts::Of(std::string_view text) {
    LetterCounts counts;
    for (unsigned char c : text) {
        if (c >= 'a' && c <= 'z') {
            ++counts.count[c - 'a'];
        } else if (c >= 'A' && c <= 'Z') {
            ++counts.count[c - 'A'];
        }
    }
    return counts;
}

}  // namespace quorlax
