#include "reports/certificate_text.h"

namespace quorlax {

std::string LongestWordsSentence(const std::vector<LongestWord>& words) {
    std::string text = "These are the longest words/phrases that use some of the letters: ";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? " and " : ", ";
        text += '\'';
        text += words[i].displayForm;
        text += '\'';
    }
    text += '.';
    return text;
}

}  // namespace quorlax
