// The user's changes to the subwords of one subject: re-ratings (a subword's
// text and its new score) and added words ("WORD$pos$attributes" and the
// word's score). Saved per subject so that the next run of the subject gets
// them back. Standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

inline constexpr std::size_t kMaxSubwordChangeText = 255;

struct SubwordChange {
    std::string text;  // at most kMaxSubwordChangeText characters
    std::uint8_t value = 0;
};

// Entries in the order first recorded; a text is recorded once, later changes
// update it in place. `clean` tells that the list equals its file.
class SubwordChangeList {
public:
    // Records a change; returns true when the list changed (and is no longer clean).
    bool Record(std::string_view text, std::uint8_t value);
    const SubwordChange* Find(std::string_view text) const;
    // Empties the list without marking it changed.
    void Release();

    const std::vector<SubwordChange>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    bool Clean() const { return clean_; }
    void MarkClean() { clean_ = true; }

private:
    std::vector<SubwordChange> entries_;
    bool clean_ = true;
};

}  // namespace quorlax
