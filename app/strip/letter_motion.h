// The geometry of the letter animation, without any drawing: which letter of
// one text becomes which letter of the next, and where every moving letter
// stands in each frame as it travels along its arc. The letter strip draws
// what these give.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quorlax {

// Byte positions in `text` (UTF-8) of its letters, in order: a-z, A-Z and the
// accented letters that count as one of them.
std::vector<std::size_t> LetterPositions(std::string_view text);

// For each letter of `from` in order: the index (among the letters of `to`)
// of its partner, the first letter of `to` not yet taken that is the same
// letter ignoring case and accents; -1 when none is left.
std::vector<int> PairLetters(std::string_view from, std::string_view to);

struct LetterPlace {
    int x = 0;
    int y = 0;
    bool arrived = false;
};

// One frame per entry, each with a place per moving letter.
using MoveFrames = std::vector<std::vector<LetterPlace>>;

// The frames of one move from `startX` to `targetX` (one pair per letter) on
// the text line whose top is `line`. Even letters rise above the line, odd
// ones dip below it. The move ends with the first frame in which at least
// `lettersToArrive` letters have arrived; nullopt when that takes more than
// `maxFrames` frames.
std::optional<MoveFrames> PlanMove(const std::vector<int>& startX, const std::vector<int>& targetX,
                                   int line, std::size_t lettersToArrive, std::size_t maxFrames);

}  // namespace quorlax
