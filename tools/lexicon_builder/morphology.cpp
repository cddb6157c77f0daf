#include "morphology.h"

#include <string_view>

namespace quorlax::lexicon_build {
namespace {

bool IsVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

bool IsConsonant(char c) {
    return c >= 'A' && c <= 'Z' && !IsVowel(c);
}

bool EndsWith(const std::string& word, std::string_view tail) {
    return word.size() >= tail.size() &&
           word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

// Consonant + Y: "carry" -> "carri-".
bool EndsInConsonantY(const std::string& word) {
    return word.size() >= 2 && word.back() == 'Y' && IsConsonant(word[word.size() - 2]);
}

// Consonant-vowel-consonant ending whose last consonant may double before a
// vowel suffix: "run", "stop", "travel"; not "fix", "snow", "play".
bool MayDoubleLast(const std::string& word) {
    if (word.size() < 3) {
        return false;
    }
    const char last = word.back();
    const char mid = word[word.size() - 2];
    const char before = word[word.size() - 3];
    // The U of QU acts as a consonant: "quiz", "quit".
    const bool quBefore = before == 'U' && word.size() >= 4 && word[word.size() - 4] == 'Q';
    return IsConsonant(last) && last != 'W' && last != 'X' && last != 'Y' && IsVowel(mid) &&
           (!IsVowel(before) || quBefore);
}

// A silent final E that drops before a vowel suffix: "make", not "see", "free".
bool EndsInDroppableE(const std::string& word) {
    return word.size() >= 2 && word.back() == 'E' && word[word.size() - 2] != 'E';
}

std::string WithoutLast(const std::string& word, std::size_t n = 1) {
    return word.substr(0, word.size() - n);
}

// Spellings of the word with a suffix that begins with a vowel (-ing, -ed,
// -er, -est).
std::vector<std::string> VowelSuffix(const std::string& word, std::string_view suffix) {
    std::vector<std::string> out;
    const std::string tail(suffix);
    if (EndsInConsonantY(word) && suffix[0] == 'E') {
        out.push_back(WithoutLast(word) + "I" + tail);
    }
    if (EndsInDroppableE(word)) {
        out.push_back(WithoutLast(word) + tail);
        if (suffix[0] != 'E') {
            out.push_back(word + tail);  // "singeing", "canoeing"
        }
    } else if (word.back() == 'E') {
        // "free" -> "freer", "freed" but "seeing".
        out.push_back(suffix[0] == 'E' ? WithoutLast(word) + tail : word + tail);
    } else {
        out.push_back(word + tail);
    }
    if (MayDoubleLast(word)) {
        out.push_back(word + word.back() + tail);
    }
    return out;
}

}  // namespace

std::vector<std::string> SFormCandidates(const std::string& word) {
    std::vector<std::string> out;
    if (word.empty()) {
        return out;
    }
    if (EndsWith(word, "S") || EndsWith(word, "X") || EndsWith(word, "Z") || EndsWith(word, "CH") ||
        EndsWith(word, "SH")) {
        out.push_back(word + "ES");
        if (MayDoubleLast(word)) {
            out.push_back(word + word.back() + "ES");  // "quizzes", "gasses"
        }
        return out;
    }
    if (EndsInConsonantY(word)) {
        out.push_back(WithoutLast(word) + "IES");
        return out;
    }
    out.push_back(word + "S");
    if (EndsWith(word, "MAN")) {
        out.push_back(WithoutLast(word, 2) + "EN");  // "women", "firemen"
    }
    if (EndsWith(word, "O")) {
        out.push_back(word + "ES");
    }
    if (EndsWith(word, "F")) {
        out.push_back(WithoutLast(word) + "VES");
    } else if (EndsWith(word, "FE")) {
        out.push_back(WithoutLast(word, 2) + "VES");
    }
    return out;
}

std::vector<std::string> IngFormCandidates(const std::string& word) {
    if (word.empty()) {
        return {};
    }
    if (EndsWith(word, "IE")) {
        return {WithoutLast(word, 2) + "YING"};
    }
    return VowelSuffix(word, "ING");
}

std::vector<std::string> EdFormCandidates(const std::string& word) {
    if (word.empty()) {
        return {};
    }
    return VowelSuffix(word, "ED");
}

std::vector<std::string> ComparativeCandidates(const std::string& word) {
    if (word.empty()) {
        return {};
    }
    return VowelSuffix(word, "ER");
}

std::vector<std::string> SuperlativeCandidates(const std::string& word) {
    if (word.empty()) {
        return {};
    }
    return VowelSuffix(word, "EST");
}

}  // namespace quorlax::lexicon_build
