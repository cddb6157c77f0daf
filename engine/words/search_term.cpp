#include "engine/words/search_term.h"

#include <array>

namespace quorlax {
namespace {

int LetterIndexOf(char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

// Takes the letters of `text` from `pool`; false at the first one missing.
bool TakeLetters(std::string_view text, std::array<int, 26>& pool) {
    for (char c : text) {
        const int letter = LetterIndexOf(c);
        if (letter < 0)
            continue;
        if (pool[static_cast<std::size_t>(letter)]-- <= 0)
            return false;
    }
    return true;
}

}  // namespace

SearchTermFit CheckSearchTerm(std::string_view term, std::string_view subject,
                              const std::vector<std::string_view>& compulsoryTexts) {
    std::array<int, 26> pool{};
    for (char c : subject) {
        const int letter = LetterIndexOf(c);
        if (letter >= 0)
            ++pool[static_cast<std::size_t>(letter)];
    }
    if (!TakeLetters(term, pool))
        return SearchTermFit::NotASubword;
    for (std::string_view text : compulsoryTexts) {
        if (!TakeLetters(text, pool))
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
