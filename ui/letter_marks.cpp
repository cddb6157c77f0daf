#include "ui/letter_marks.h"

#include <array>

namespace quorlax {
namespace {

int LetterIndex(char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

}  // namespace

std::vector<bool> MarkCompulsoryLetters(std::string_view subject,
                                        std::string_view compulsoryLetters) {
    // Using up the first occurrence of a letter only matters for how many
    // remain, so counts serve.
    std::array<int, 26> remaining{};
    for (char c : compulsoryLetters) {
        if (int letter = LetterIndex(c); letter >= 0)
            ++remaining[static_cast<std::size_t>(letter)];
    }
    std::vector<bool> marks(subject.size(), false);
    for (std::size_t i = 0; i < subject.size(); ++i) {
        int letter = LetterIndex(subject[i]);
        if (letter >= 0 && remaining[static_cast<std::size_t>(letter)] > 0) {
            --remaining[static_cast<std::size_t>(letter)];
            marks[i] = true;
        }
    }
    return marks;
}

}  // namespace quorlax
