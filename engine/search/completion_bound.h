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
    // The table starts small and doubles while answers crowd each other
    // out, up to 2^kMostBucketBits buckets (32 MB).
    static constexpr int kFirstBucketBits = 12;
    static constexpr int kMostBucketBits = 18;
    static constexpr std::size_t kWays = 4;
    // States of fewer letters are worked out again rather than remembered.
    static constexpr int kRememberFrom = 4;

    bool Pack(const std::uint8_t* remaining, Key& key) const;
    std::size_t BucketOf(const Key& key) const;
    Entry* Find(const Key& key);
    void Grow();
    void Remember(const Key& key, std::int64_t lower, std::int64_t upper, std::int64_t work);
    // An answer, and with No the lowest cost the search could not rule out
    // (above the budget): remembered, it answers later, larger budgets.
    struct Found {
        Answer answer = Answer::No;
        std::int64_t lower = 0;
    };
    Found State(std::uint8_t* remaining, int left, std::int64_t budget);
    // Every letter is paid for by a word holding it, and no word pays less
    // per letter than the cheapest holding that letter: a lower bound on
    // the cost of any state, in O(letters), that settles most answers.
    void ComputeShares(const LetterIndex& index);
    std::int64_t ShareBound(const std::uint8_t* remaining) const;
    Found Word(std::uint32_t node, std::uint8_t* remaining, int left, std::int64_t budget);

    const IndexNode* nodes_ = nullptr;
    const IndexSlot* slots_ = nullptr;
    int ranks_ = 0;
    std::uint8_t shift_[kNotNeeded + 1] = {};
    std::uint8_t width_[kNotNeeded + 1] = {};
    bool packable_ = false;
    // The lowest score per letter (in 1/256) of the chains holding each rank.
    std::uint32_t share_[kNotNeeded + 1] = {};
    bool sharesKnown_ = false;
    std::vector<Entry> table_;  // kWays entries per bucket, made on first use
    int bucketBits_ = kFirstBucketBits;
    std::size_t evictions_ = 0;  // since the table last grew
    std::int64_t work_ = 0;
    std::int64_t cap_ = 0;
};

}  // namespace quorlax
