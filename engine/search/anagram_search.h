// The anagram search: a resumable depth-first walk of the LetterIndex that
// places words (chains of subwords with the same letters) until every letter
// not taken by compulsory words is used, then judges every combination of
// specific subwords and offers what passes to the kept anagrams. All its state
// lives here, so it can stop after any step and go on at the next slice.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine/anagrams/kept_anagrams.h"
#include "engine/base/clock.h"
#include "engine/base/letter_counts.h"
#include "engine/base/run_settings.h"
#include "engine/search/arrangement_cache.h"
#include "engine/search/completion_bound.h"
#include "engine/search/letter_index.h"
#include "engine/search/sense_cost.h"
#include "engine/words/arrange_words.h"
#include "engine/words/subword.h"

namespace quorlax {

// Words of one anagram, compulsory words included.
inline constexpr int kMaxAnagramWords = 30;
// Walk steps (and arrangement iterations) between two readings of the clock.
inline constexpr std::int64_t kTimeCheckIterations = 500;
// Node visits one completion bound may take before it gives up (and the walk
// goes on without it); what it learnt on the way is kept.
inline constexpr std::int64_t kBoundWorkCap = 20'000;
// With this many letters or more still to place, a branch ruled out spares a
// walk far larger than any answer's visits, so an answer may take more.
inline constexpr int kLongBoundFrom = 30;
inline constexpr std::int64_t kLongBoundWorkCap = 64 * kBoundWorkCap;
constexpr std::int64_t BoundWorkCapFor(int left) {
    return left >= kLongBoundFrom ? kLongBoundWorkCap : kBoundWorkCap;
}
// A search without a score threshold asks the completion bound this many
// times, and goes on asking only if at least one in kBoundWorthFrom of the
// answers ruled a branch out.
inline constexpr std::int64_t kBoundProbe = 4'096;
inline constexpr std::int64_t kBoundWorthFrom = 4;

inline constexpr char kSearchOutOfMemory[] = "Out of memory.";

struct WalkFrame {
    std::uint32_t node = 0;
    std::int32_t slotPosition = -1;
    bool atRoot = true;
};

struct SearchState {
    // Letters still to place, by rank; rank 26 (not needed) is always 0.
    std::array<std::uint8_t, kNotNeeded + 1> remaining{};
    std::int32_t remainingTotal = 0;
    std::uint32_t node = 0;
    // -1 no slot tried yet; 0..count-1 the slot being tried; count the node's
    // chain is used as a word; count + 1 the node is exhausted.
    std::int32_t slotPosition = -1;
    bool atRoot = true;
    // Frames 0..stackHeight-1 are in use. Room for one per letter and two per
    // word is made at the start, so pushing never allocates during the walk.
    std::vector<WalkFrame> stack;
    std::size_t stackHeight = 0;
    std::array<Subword*, kMaxAnagramWords> groupPath{};
    int depth = 0;
    std::array<std::int8_t, kMaxAnagramWords> rootRank{};
    // The groupScore each placed chain added, so that taking it off again is
    // exact even if a re-rating changed the chain's score meanwhile.
    // What each placed word added to groupScoreSum: its chain's groupScore, and
    // under sense scoring its share of the word-count cost.
    std::array<std::int32_t, kMaxAnagramWords> groupScoreAdded{};
    std::int32_t groupScoreSum = 0;
    std::array<const Subword*, kMaxAnagramWords> wordChoice{};
    int wordCount = 0;
    std::int32_t scoreSum = 0;
    bool finished = false;  // a back-up found the stack empty
    // A completed set is being judged; wordChoice is the next combination.
    // A judgement too long for one slice goes on in the next.
    bool judging = false;
    // The slice ended inside the completion bound of the current step,
    // after it had spent boundWorkSpent visits.
    bool boundPending = false;
    std::int64_t boundWorkSpent = 0;
};

// Where a streaming search sends each anagram instead of keeping it.
class AnagramSink {
  public:
    virtual ~AnagramSink() = default;
    virtual void Found(const Anagram& anagram) = 0;
};

// What one slice reads and changes outside the walk's own state.
struct SearchContext {
    const LetterIndex& index;
    KeptAnagrams& kept;
    const RunSettings& settings;
    std::span<Subword* const> compulsory;
    std::int32_t compulsoryScoreSum = 0;
    std::int32_t& scoreThreshold;
    bool& paused;
    Clock& clock;
    std::int64_t timeSlice = 20;
    bool completionBound = true;
    AnagramSink* sink = nullptr;  // when set, nothing is kept
};

enum class SliceOutcome { Ran, OutOfMemory };

class SliceTimer;

class AnagramSearch {
  public:
    SearchState state;
    std::int32_t firstWordsTried = 0;   // words completed at depth 1 since the start
    std::int32_t secondWordsTried = 0;  // words completed at depth 2 under the current first
    std::int32_t searchTime = 0;        // ms spent slicing since the search started
    std::int64_t anagramsFound = 0;     // stored since the results were reset
    std::int32_t bestScoreSeen = INT32_MAX;
    // Anagrams the duplicate check dropped since the walk started: the walk's
    // order rules keep this at 0 unless two choices of subwords spell the
    // same words.
    std::int64_t duplicatesDropped = 0;
    // Walk steps since the walk started: how much ground the bounds saved.
    std::int64_t stepsTaken = 0;
    // Completion bounds the end of a slice cut short, to be asked again.
    std::int64_t boundsCutShort = 0;

    // Puts the walk at its beginning; the letters still to place are the
    // subject's minus the compulsory words', by the index's letter ranks.
    // `expectedMs`: about how long the search will take, which decides what
    // the completion bound prepares.
    void Start(const LetterIndex& index, const LetterCounts& subjectCounts,
               const std::array<std::int32_t, 26>& compulsoryCounts, std::int64_t expectedMs = 0);

    // Advances the walk for one slice. Out of memory leaves the walk where it
    // was; a refused store sets ctx.paused and ends the slice.
    SliceOutcome Slice(SearchContext& ctx);

    // The walk has run out (or, as the control sees it, is back at depth 0
    // with every first word tried).
    bool Finished(const LetterIndex& index) const {
        return state.finished || (state.depth == 0 && firstWordsTried >= index.firstWordsTotal);
    }

    // Ends the walk where it stands, as if it had run out; the next Start
    // begins again.
    void Stop() {
        state.finished = true;
        state.judging = false;
        state.boundPending = false;
    }

    // The chains' scores changed: what the completion bound knows is stale.
    void ScoresChanged() { bound_.Forget(); }

    // The walk still asks the completion bound (see JudgeTheBound).
    bool BoundInUse() const { return boundWorthIt_; }

    std::span<Subword* const> GroupPath() const {
        return {state.groupPath.data(), static_cast<std::size_t>(state.depth)};
    }

  private:
    enum class StepOutcome { Go, Paused, OutOfMemory, OutOfTime };
    StepOutcome Walk(SearchContext& ctx, SliceTimer& timer, std::int32_t target);
    void BeginJudge(SearchContext& ctx);
    StepOutcome Judge(SearchContext& ctx, SliceTimer& timer);
    // Arranges wordChoice into arrangement_; returns what the order adds to
    // the score.
    std::int32_t ArrangementScore(bool sense);

    // Counts an answer of the bound, and decides after kBoundProbe of them
    // whether it is worth asking in this run.
    void JudgeTheBound(bool ruledOut, std::int32_t threshold);

    Arrangement arrangement_;
    ArrangementCache arrangements_;
    SenseArranger senseArrangements_;
    CompletionBound bound_;
    std::int64_t boundAsked_ = 0;
    std::int64_t boundRuledOut_ = 0;
    bool boundWorthIt_ = true;
};

}  // namespace quorlax
