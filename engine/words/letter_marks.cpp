#include "engine/words/letter_marks.h"

#include <string>

namespace quorlax {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::vector<bool> CompulsoryLetterMarks(std::string_view subject,
                                        const std::vector<std::string_view>& compulsoryTexts) {
    std::string held;
    for (std::string_view text : compulsoryTexts) {
        for (char c : text)
            held.push_back(Lower(c));
    }
    std::vector<bool> marks(subject.size(), false);
    for (std::size_t i = 0; i < subject.size(); ++i) {
        const char letter = Lower(subject[i]);
        if (letter < 'a' || letter > 'z')
            continue;
        const auto at = held.find(letter);
        if (at == std::string::npos)
            continue;
        held[at] = '\0';  // used up
        marks[i] = true;
    }
    return marks;
}

}  // namespace quorlax
