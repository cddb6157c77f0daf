// The Word stage's search box: whether a typed term can be in the subword
// list at all, and the refusal to show when it cannot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

enum class SearchTermFit {
    Fits,
    NotASubword,       // the subject alone cannot spell the term
    HeldByCompulsory,  // it can, but not beside the compulsory words
};

// The term's letters, then the compulsory words' letters, are taken from the
// subject's letters (case folded); the first that is missing decides.
SearchTermFit CheckSearchTerm(std::string_view term, std::string_view subject,
                              const std::vector<std::string_view>& compulsoryTexts);

// The message for a term that does not fit, by the number of compulsory words.
std::string SearchTermRefusal(SearchTermFit fit, int compulsoryCount);

}  // namespace quorlax
