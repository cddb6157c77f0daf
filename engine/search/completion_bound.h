// Whether the letters still to place can be used up at all, and for how
// little: the lowest sum of groupScore over sets of the index's chains that
// spell exactly those letters, found by the same rarest-letter-first descent
// the walk makes and remembered per letter state, so that the walk can drop
// a branch under a word boundary that no completion can take under the
// threshold. The answers are exact; only the work spent on them is bounded.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/search/letter_index.h"

namespace quorlax {

class CompletionBound {
  public:
    enum class Answer { Yes, No, Unknown };

    // Forgets every answer: the index, its scores or the letters changed.
    // `start` holds the letters to place at the start of the walk, by rank;
    // the states the walk meets never hold more.
    void Reset(const std::uint8_t* start, int ranks);
    // Forgets every answer, keeping the letters: the scores changed.
    void Forget();

    // Whether some set of chains spells exactly `remaining` (by rank, `left`
    // letters in all) for a groupScore sum of at most `budget`. Unknown when
    // the answer would take more than `workCap` node visits; `work` gets the
    // visits spent. `remaining` is used as scratch and left as it was.
    Answer Within(const LetterIndex& index, std::uint8_t* remaining, int left, std::int64_t budget,
                  std::int64_t workCap, std::int64_t& work);

    // Answers remembered, for the tests.
    std::size_t Remembered() const;

  private:
    struct Key {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        bool operator==(const Key&) const = default;
    };
    // What is known of one letter state: lowest cost >= lower, and <= upper.
    struct Entry {
        Key key;
        std::int32_t lower = 0;
        std::int32_t upper = INT32_MAX;
        std::uint32_t work = 0;  // visits its answer cost: the worth of keeping it
        bool used = false;
    };
    static constexpr std::size_t kBucketBits = 16;
    static constexpr std::size_t kWays = 4;

    bool Pack(const std::uint8_t* remaining, Key& key) const;
    Entry* Find(const Key& key);
    void Remember(const Key& key, std::int64_t lower, std::int64_t upper, std::int64_t work);
    Answer State(std::uint8_t* remaining, int left, std::int64_t budget);
    Answer Word(std::uint32_t node, std::uint8_t* remaining, int left, std::int64_t budget);

    const IndexNode* nodes_ = nullptr;
    const IndexSlot* slots_ = nullptr;
    int ranks_ = 0;
    std::uint8_t shift_[kNotNeeded + 1] = {};
    std::uint8_t width_[kNotNeeded + 1] = {};
    bool packable_ = false;
    std::vector<Entry> table_;  // kWays entries per bucket, made on first use
    std::int64_t work_ = 0;
    std::int64_t cap_ = 0;
};

}  // namespace quorlax
