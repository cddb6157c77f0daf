#include "engine/anagrams/anagram.h"

namespace quorlax {

// clang-format off
const std::uint8_t ClassSeparator[kWordClassCount][kWordClassCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {0, 0, 0, 0, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 2, 2, 1, 0, 2, 2, 2, 1, 1, 0, 1, 1, 1},  // 1
    {0, 1, 1, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 2, 2, 2, 1, 0, 2, 2, 2, 1, 1, 0, 1, 1, 1},  // 2
    {1, 0, 0, 1, 2, 2, 0, 2, 2, 2, 0, 2, 2, 2, 0, 2, 0, 0, 0, 2, 0, 1, 2, 2, 2, 2, 0, 2, 2, 2},  // 3
    {0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 4
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 5
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 6
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 7
    {0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 8
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 9
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 10
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 11
    {0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 12
    {0, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 13
    {0, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 14
    {0, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 15
    {0, 0, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2, 2, 0, 0, 1, 1, 1, 1},  // 16
    {0, 0, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2, 2, 0, 0, 1, 1, 1, 1},  // 17
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2, 2, 0, 0, 1, 1, 1, 1},  // 18
    {0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 19
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 20
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1, 1, 1, 2, 2, 2},  // 21
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2},  // 22
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2},  // 23
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3},  // 24
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // 25
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 26
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // 27
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // 28
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 2, 2, 2, 2},  // 29
};
// clang-format on

namespace {

constexpr std::int8_t kInterjectionClass = 24;

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The word as written: its own capitals, or lower case with the capitals the
// position and the class call for.
void WriteWord(const Subword& word, std::int8_t wordClass, bool capitalise, std::string& out) {
    out = word.text;
    if ((word.attributes & attr::kUppercase) != 0)
        return;
    for (char& c : out)
        c = AsciiLower(c);
    const bool interjection = wordClass == kInterjectionClass;
    if (capitalise || interjection || (word.attributes & attr::kCapitalised) != 0) {
        // The first letter, so that a leading apostrophe ('tis) keeps its word readable.
        for (char& c : out) {
            if (IsLetter(c)) {
                c = AsciiUpper(c);
                break;
            }
        }
    }
    if (interjection) {
        for (std::size_t i = 1; i < out.size(); ++i) {
            if (out[i - 1] == ' ')
                out[i] = AsciiUpper(out[i]);
        }
    }
}

}  // namespace

namespace {

// Writes the display text into `text`, whose room is reused from call to call.
void WriteDisplayText(const Subword* const* words, const std::int8_t* classes, int count,
                      std::string& text, std::string& word) {
    text.clear();
    bool capitalNext = false;
    for (int i = 0; i < count; ++i) {
        WriteWord(*words[i], classes[i], i == 0 || capitalNext, word);
        for (char c : word) {
            if (text.size() > kDisplayTextCut)
                break;
            text += c;
        }
        capitalNext = false;
        if (text.size() >= kDisplayTextCut) {
            text += "...";
            return;
        }
        if (i + 1 == count)
            break;
        const std::int8_t here = classes[i];
        const std::int8_t next = classes[i + 1];
        if (here == kClassless || next == kClassless) {
            text += ' ';
            continue;
        }
        switch (ClassSeparator[here][next]) {
            case 1:
                text += ", ";
                break;
            case 2:
                text += ". ";
                capitalNext = true;
                break;
            case 3:
                text += "! ";
                capitalNext = true;
                break;
            default:
                text += ' ';
                break;
        }
    }
    text += '.';
}

}  // namespace

std::string DisplayText(const Subword* const* words, const std::int8_t* classes, int count) {
    // Kept anagrams hold their texts for the whole search: each gets a copy
    // of its own size, not the room the longest text would need.
    thread_local std::string text = [] {
        std::string room;
        room.reserve(kMaxDisplayText);
        return room;
    }();
    thread_local std::string word;
    WriteDisplayText(words, classes, count, text, word);
    return text;
}

std::unique_ptr<Anagram> MakeAnagram(const Subword* const* foundWords,
                                     const Arrangement& arrangement, std::int32_t score) {
    auto anagram = std::make_unique<Anagram>();
    anagram->words.resize(static_cast<std::size_t>(arrangement.count));
    for (int p = 0; p < arrangement.count; ++p) {
        anagram->words[p] = foundWords[arrangement.order[p]];
    }
    anagram->score = score;
    anagram->wordCount = arrangement.count;
    anagram->displayText =
        DisplayText(anagram->words.data(), arrangement.wordClass.data(), arrangement.count);
    return anagram;
}

std::unique_ptr<Anagram> MakeAnagram(const Subword* word, std::int32_t score) {
    auto anagram = std::make_unique<Anagram>();
    anagram->words.assign(1, word);
    anagram->score = score;
    anagram->wordCount = 1;
    const std::int8_t noClass = kClassless;
    anagram->displayText = DisplayText(&word, &noClass, 1);
    return anagram;
}

}  // namespace quorlax
