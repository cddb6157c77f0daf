#include "lexicon_entry.h"

#include <array>

namespace quorlax::lexicon_build {
CodeSet::CodeSet(std::string_view alphabet, std::string_view codes) : alphabet_(alphabet) {
    Add(codes);
}

int CodeSet::IndexOf(char code) const {
    const auto at = alphabet_.find(code);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool CodeSet::Has(char code) const {
    const int at = IndexOf(code);
    return at >= 0 && ((bits_ >> at) & 1U) != 0;
}

void CodeSet::Add(char code) {
    const int at = IndexOf(code);
    if (at >= 0) {
        bits_ |= std::uint64_t{1} << at;
    }
}

void CodeSet::Add(std::string_view codes) {
    for (char c : codes) {
        Add(c);
    }
}

void CodeSet::Remove(char code) {
    const int at = IndexOf(code);
    if (at >= 0) {
        bits_ &= ~(std::uint64_t{1} << at);
    }
}

std::string CodeSet::Text() const {
    std::string text;
    for (std::size_t i = 0; i < alphabet_.size(); ++i) {
        if (((bits_ >> i) & 1U) != 0) {
            text += alphabet_[i];
        }
    }
    return text;
}

std::string EntryText(std::string_view word, const LexiconEntry& entry) {
    std::string text(word);
    text += entry.rarity == kNoRarity ? '#' : static_cast<char>('0' + entry.rarity);
    text += entry.attributes.Text();
    text += '#';
    text += entry.partsOfSpeech.Text();
    return text;
}

bool ParseEntryText(std::string_view text, std::string* word, LexiconEntry* entry) {
    std::size_t i = 0;
    while (i < text.size() && text[i] != '#' && !(text[i] >= '0' && text[i] <= '9')) {
        ++i;
    }
    if (i == 0 || i >= text.size()) {
        return false;
    }
    *word = std::string(text.substr(0, i));
    *entry = LexiconEntry{};
    entry->rarity = text[i] == '#' ? kNoRarity : text[i] - '0';
    const auto hash = text.find('#', i + 1);
    if (hash == std::string_view::npos) {
        return false;
    }
    const auto attributes = text.substr(i + 1, hash - i - 1);
    const auto parts = text.substr(hash + 1);
    for (char c : attributes) {
        if (kAttributeOrder.find(c) == std::string_view::npos) {
            return false;
        }
    }
    for (char c : parts) {
        if (kPartOfSpeechOrder.find(c) == std::string_view::npos) {
            return false;
        }
    }
    entry->attributes.Add(attributes);
    entry->partsOfSpeech.Add(parts);
    return true;
}

void NormaliseTransitivity(CodeSet& partsOfSpeech) {
    // Each row: both, chiefly transitive, chiefly intransitive.
    static constexpr std::array<std::array<char, 3>, 4> kForms = {
        {{'V', 'B', 'b'}, {'T', 'E', 'e'}, {'Q', 'G', 'g'}, {'Z', 'J', 'j'}}};
    for (const auto& form : kForms) {
        const int present = (partsOfSpeech.Has(form[0]) ? 1 : 0) +
                            (partsOfSpeech.Has(form[1]) ? 1 : 0) +
                            (partsOfSpeech.Has(form[2]) ? 1 : 0);
        if (present > 1) {
            partsOfSpeech.Remove(form[1]);
            partsOfSpeech.Remove(form[2]);
            partsOfSpeech.Add(form[0]);
        }
    }
}

}  // namespace quorlax::lexicon_build
