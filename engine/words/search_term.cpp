#include "engine/words/search_term.h"

#include <array>

#include "engine/base/letter_counts.h"

namespace quorlax {
SearchTermFit CheckSearchTerm(std::string_view term, std::string_view subject,
                              const std::vector<std::string_view>& compulsoryTexts) {
    const LetterCounts pool = LetterCounts::Of(subject);
    const LetterCounts wanted = LetterCounts::Of(term);
    if (!pool.Covers(wanted))
        return SearchTermFit::NotASubword;
    std::array<int, 26> demand{};
    for (int i = 0; i < 26; ++i)
        demand[i] = wanted.count[i];
    for (std::string_view text : compulsoryTexts) {
        const LetterCounts letters = LetterCounts::Of(text);
        for (int i = 0; i < 26; ++i)
            demand[i] += letters.count[i];
    }
    for (int i = 0; i < 26; ++i) {
        if (demand[i] > pool.count[i])
            return SearchTermFit::HeldByCompulsory;
    }
    return SearchTermFit::Fits;
}

std::string SearchTermRefusal(SearchTermFit fit, int compulsoryCount) {
    if (fit == SearchTermFit::Fits)
        return {};
    if (compulsoryCount == 0) {
        return "Your search term is not a subword. (i.e. It is not spelt using only letters "
               "from the subject text and thus cannot be in this list.)";
    }
    const bool one = compulsoryCount == 1;
    if (fit == SearchTermFit::HeldByCompulsory) {
        return std::string("Search term not found. You may be able to find it if you release ") +
               (one ? "the compulsory word" : "one or more compulsory words") +
               ". (Only subwords of the remaining letters are displayed.)";
    }
    return std::string("Your search term is not a subword of the subject (even without the ") +
           (one ? "compulsory word" : "compulsory words") + ").";
}

}  // namespace quorlax
