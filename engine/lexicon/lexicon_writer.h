// Writes the lexicon's code stream: the exact inverse of Lexicon's decoder.
// Used by the word-list tool; standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

// Builds the stream entry by entry. Entries may come in any order, but a
// sorted list shares the longest prefixes and so makes the smallest file and
// lets the scan skip the most.
class LexiconWriter {
  public:
    // Appends one entry given in its decoded EntryText form, e.g. "GREEN3W#AN" or "AT LAST##s"
    // (word in capitals with spaces/apostrophes/hyphens, rarity digit or '#', attribute capitals,
    // '#', part-of-speech codes). The prefix count is the common prefix with the previous entry,
    // capped at 35. Returns false and leaves a reason in *error (when given) if the text cannot be
    // encoded; the stream is then unchanged.
    bool Add(std::string_view entryText, std::string* error = nullptr);
    // The finished stream: the end-of-lexicon symbol as the next prefix count, padded to whole
    // bytes.
    std::vector<std::uint8_t> Finish() const;
    std::size_t EntryCount() const { return entryCount_; }

  private:
    void PutSymbol(int symbol);

    std::vector<std::uint8_t> bytes_;
    std::uint32_t group_ = 0;  // codes not yet making up three whole bytes
    int groupCodes_ = 0;
    std::string previousWord_;
    std::vector<std::uint8_t> scratch_;  // the symbols of the entry being added
    std::size_t entryCount_ = 0;
};

}  // namespace quorlax
