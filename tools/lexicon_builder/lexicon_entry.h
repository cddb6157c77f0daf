// One lexicon entry as the builder collects it, and the code sets it carries.
// Codes are kept as bit sets so that merging sources is order-independent and
// the text form is always written in one canonical order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace quorlax::lexicon_build {

// Part-of-speech codes in the order they are written.
inline constexpr std::string_view kPartOfSpeechOrder = "NpSAa^VBbTEeQGgZJjv!sPrDIC";
// Attribute codes in the order they are written.
inline constexpr std::string_view kAttributeOrder = "DEYUFLASGZTWVKN";

inline constexpr int kNoRarity = -1;

// A set of single-character codes of one alphabet (codes such as S or D mean
// different things as attribute and as part of speech, so the two never mix).
// Codes outside the alphabet are ignored.
class CodeSet {
  public:
    explicit CodeSet(std::string_view alphabet) : alphabet_(alphabet) {}
    CodeSet(std::string_view alphabet, std::string_view codes);

    bool Has(char code) const;
    void Add(char code);
    void Add(std::string_view codes);
    void Remove(char code);
    void AddAll(const CodeSet& other) { bits_ |= other.bits_; }
    bool Empty() const { return bits_ == 0; }
    bool operator==(const CodeSet& other) const { return bits_ == other.bits_; }

    // The codes present, in the alphabet's order.
    std::string Text() const;

  private:
    int IndexOf(char code) const;

    std::string_view alphabet_;
    std::uint64_t bits_ = 0;
};

struct LexiconEntry {
    int rarity = kNoRarity;                     // 0..9, or kNoRarity for '#'
    CodeSet attributes{kAttributeOrder};        // capitals
    CodeSet partsOfSpeech{kPartOfSpeechOrder};  // see kPartOfSpeechOrder
};

// The word followed by rarity, attributes, '#', parts of speech: "GREEN3W#AN".
std::string EntryText(std::string_view word, const LexiconEntry& entry);

// Parses an EntryText back into its word and entry; false when it is malformed
// (no rarity place, no '#', a code outside the alphabets).
bool ParseEntryText(std::string_view text, std::string* word, LexiconEntry* entry);

// A verb form that gained more than one transitivity from different sources
// reads as "both": B with b, or V with either, becomes V (and so on per form).
void NormaliseTransitivity(CodeSet& partsOfSpeech);

// Word (byte order) to entry: the order the lexicon file is written in.
using EntryMap = std::map<std::string, LexiconEntry>;

}  // namespace quorlax::lexicon_build
