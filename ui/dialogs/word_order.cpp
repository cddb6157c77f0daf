#include "ui/dialogs/word_order.h"

#include <algorithm>

#include "engine/anagrams/anagram.h"
#include "engine/words/scoring.h"

namespace quorlax {
namespace {

bool IsSmall(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

void StoreWord(std::string& token, std::vector<std::string>& words) {
    if (token.empty())
        return;
    if (token == "A")
        token = "a";
    words.push_back(std::move(token));
    token.clear();
}

}  // namespace

std::vector<std::string> WordUnits(const Anagram& anagram) {
    std::vector<std::string> units;
    for (const Subword* word : anagram.words) {
        if (word)
            units.push_back(DisplayForm(*word));
    }
    if (units.empty())
        units.push_back(anagram.displayText);
    return units;
}

std::vector<std::string> SplitIntoWords(const std::vector<std::string>& units) {
    std::vector<std::string> words;
    for (const std::string& unit : units) {
        std::string token;
        bool sentenceStart = true;
        for (std::size_t i = 0; i < unit.size(); ++i) {
            const char c = unit[i];
            if (IsSmall(c)) {
                token += c;
                sentenceStart = false;
            } else if ((c == '\'' || c == '-') && !token.empty()) {
                token += c;
                sentenceStart = false;
            } else if (IsCapital(c)) {
                const bool lower =
                    token.empty() && sentenceStart && i + 1 < unit.size() && IsSmall(unit[i + 1]);
                token += lower ? static_cast<char>(c - 'A' + 'a') : c;
                sentenceStart = false;
            } else {
                if (c == '.' || c == '!' || c == ':') {
                    sentenceStart = true;
                } else if (c == ',') {
                    sentenceStart = false;
                }
                StoreWord(token, words);
            }
        }
        StoreWord(token, words);
    }
    return words;
}

std::string AppendClickedWord(std::string text, std::string_view word, bool last) {
    if (text.empty()) {
        std::string first(word);
        if (!first.empty() && IsSmall(first[0]))
            first[0] = static_cast<char>(first[0] - 'a' + 'A');
        text = std::move(first);
    } else {
        text += ' ';
        text += word;
    }
    if (last && (text.empty() || text.back() != '!'))
        text += '.';
    return text;
}

ButtonFlow FlowButtons(const std::vector<wxSize>& sizes, wxPoint origin, int width, int rowHeight,
                       int gap) {
    ButtonFlow flow;
    int x = origin.x, y = origin.y;
    const int right = origin.x + width;
    bool rowEmpty = true;
    for (const wxSize& size : sizes) {
        if (!rowEmpty && x + size.x > right) {
            x = origin.x;
            y += rowHeight;
            rowEmpty = true;
        }
        flow.positions.emplace_back(x, y);
        if (size.x > width) {
            // It fills the row by itself: the next button starts a new one.
            flow.tooWide = true;
            x = right;
        } else {
            x += size.x + gap;
        }
        rowEmpty = false;
    }
    flow.height = sizes.empty() ? 0 : y + rowHeight - origin.y;
    return flow;
}

int FitButtonFont(const std::function<std::vector<wxSize>(int fontHeight)>& sizesAt, int largest,
                  int smallest, int width, int height) {
    for (int font = largest; font > smallest; --font) {
        const std::vector<wxSize> sizes = sizesAt(font);
        int buttonHeight = 0;
        for (const wxSize& size : sizes)
            buttonHeight = std::max(buttonHeight, size.y);
        const ButtonFlow flow = FlowButtons(sizes, wxPoint(0, 0), width, buttonHeight + 2);
        if (!flow.tooWide && flow.height < height)
            return font;
    }
    return smallest;
}

}  // namespace quorlax
