// Subjects of 5, 15, 30 and 60 letters for the benchmarks that run per
// subject length; the scan's work depends on how many letters, and which,
// the subject offers.
#pragma once

#include <string_view>

#include "engine/base/letter_counts.h"

namespace quorlax::bench {

inline constexpr std::string_view kSubjects[] = {
    "Clint",
    "Clint Eastwood is",
    "William Shakespeare the poet ran up",
    "Margaret Thatcher and William Shakespeare met Clint Eastwood at lunch",
};

// The subject with that many letters, or empty when there is none.
inline std::string_view SubjectOfLength(int letters) {
    for (auto s : kSubjects) {
        if (LetterCounts::Of(s).Total() == letters)
            return s;
    }
    return {};
}

}  // namespace quorlax::bench
