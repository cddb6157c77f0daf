#include "engine/anagram_search.h"

#include <algorithm>
#include <new>

#include "engine/anagram.h"
#include "engine/word_set_key.h"

namespace quorlax {

// Counts walk steps and arrangement iterations, and reads the clock only
// when kTimeCheckIterations of them have gone by.
class SliceTimer {
  public:
    SliceTimer(Clock& clock, std::int64_t timeSlice)
        : clock_(clock), start_(clock.NowMs()), timeSlice_(timeSlice) {}

    // True once the slice has used its time; stays true from then on.
    bool Tick(std::int64_t iterations) {
        if (expired_)
            return true;
        count_ += iterations;
        if (count_ < kTimeCheckIterations)
            return false;
        if (clock_.NowMs() - start_ >= timeSlice_) {
            expired_ = true;
            return true;
        }
        count_ = 0;
        return false;
    }

    std::int64_t Elapsed() { return clock_.NowMs() - start_; }

  private:
    Clock& clock_;
    std::int64_t start_;
    std::int64_t timeSlice_;
    std::int64_t count_ = 0;
    bool expired_ = false;
};

namespace {

// Words an anagram may have in all, compulsory words included.
int WordLimit(const RunSettings& settings) {
    return settings.maxWords ? std::min(settings.maxWordsCount, kMaxAnagramWords)
                             : kMaxAnagramWords;
}

bool After(const Subword* a, const Subword* b) {
    return static_cast<std::uint32_t>(a->storeOrder) > static_cast<std::uint32_t>(b->storeOrder);
}

}  // namespace

void AnagramSearch::Start(const LetterIndex& index, const LetterCounts& subjectCounts,
                          const std::array<std::int32_t, 26>& compulsoryCounts) {
    SearchState& s = state;
    s.remaining.fill(0);
    s.remainingTotal = 0;
    for (int letter = 0; letter < 26; ++letter) {
        const int rank = index.letterRank[letter];
        const int left = subjectCounts.count[letter] - compulsoryCounts[letter];
        if (rank < kNotNeeded && left > 0) {
            s.remaining[rank] = static_cast<std::uint8_t>(left);
            s.remainingTotal += left;
        }
    }
    s.remaining[kNotNeeded] = 0;
    s.stack.clear();
    // One frame per letter placed, one per word completed and one per root
    // visit: reserving them all means the walk never reallocates.
    s.stack.reserve(static_cast<std::size_t>(s.remainingTotal) + 2 * kMaxAnagramWords + 4);
    s.depth = 0;
    s.groupScoreSum = 0;
    s.wordCount = 0;
    s.scoreSum = 0;
    s.node = 0;
    s.slotPosition = -1;
    s.atRoot = true;
    s.finished = false;
    s.judging = false;
    firstWordsTried = 0;
    secondWordsTried = 0;
    duplicatesDropped = 0;
}

SliceOutcome AnagramSearch::Slice(SearchContext& ctx) {
    const std::int32_t total = ctx.index.firstWordsTotal;
    std::int32_t target =
        ctx.kept.Count() < ctx.settings.keepCount ? total + 1 : firstWordsTried + total / 50;
    if (target == firstWordsTried)
        ++target;

    SliceTimer timer(ctx.clock, ctx.timeSlice);
    SliceOutcome outcome = SliceOutcome::Ran;
    while (!state.finished && firstWordsTried < target) {
        const StepOutcome step = WalkStep(ctx, timer);
        if (step == StepOutcome::OutOfMemory) {
            outcome = SliceOutcome::OutOfMemory;
            break;
        }
        if (step == StepOutcome::Paused || step == StepOutcome::OutOfTime)
            break;
        if (timer.Tick(1))
            break;
    }
    searchTime += static_cast<std::int32_t>(timer.Elapsed());
    return outcome;
}

AnagramSearch::StepOutcome AnagramSearch::WalkStep(SearchContext& ctx, SliceTimer& timer) {
    SearchState& s = state;
    const LetterIndex& index = ctx.index;
    const std::vector<IndexNode>& nodes = index.Nodes();
    bool outOfOrder = false;

    if (!s.judging) {
        const IndexNode& node = nodes[s.node];
        const int count = node.slotCount;

        // Choose the next slot.
        if (s.atRoot) {
            // Only the rarest letter not yet placed may begin a word.
            int candidate = -1;
            for (int i = 0; i < count; ++i) {
                if (s.remaining[static_cast<std::size_t>(index.SlotOf(node, i).rank)] > 0) {
                    candidate = i;
                    break;
                }
            }
            if (candidate > s.slotPosition && index.SlotOf(node, candidate).child != kNoNode) {
                s.slotPosition = candidate;
                s.rootRank[static_cast<std::size_t>(s.depth)] = index.SlotOf(node, candidate).rank;
            } else {
                s.slotPosition = count + 1;
            }
        } else {
            if (s.slotPosition <= count)
                ++s.slotPosition;
            while (s.slotPosition < count) {
                const IndexSlot& slot = index.SlotOf(node, s.slotPosition);
                if (s.remaining[static_cast<std::size_t>(slot.rank)] > 0 && slot.child != kNoNode)
                    break;
                ++s.slotPosition;
            }
            if (s.slotPosition == count && !node.chain)
                ++s.slotPosition;
        }

        if (s.slotPosition <= count)
            s.stack.push_back({s.node, s.slotPosition, s.atRoot});

        // Act.
        if (s.slotPosition < count) {
            const IndexSlot& slot = index.SlotOf(node, s.slotPosition);
            --s.remaining[static_cast<std::size_t>(slot.rank)];
            --s.remainingTotal;
            s.node = slot.child;
            s.slotPosition = -1;
            s.atRoot = false;
        } else if (s.slotPosition == count) {
            Subword* chain = node.chain;
            const auto d = static_cast<std::size_t>(s.depth);
            s.groupPath[d] = chain;
            s.groupScoreAdded[d] = chain->groupScore;
            ++s.depth;
            if (s.depth == 1) {
                ++firstWordsTried;
                secondWordsTried = 0;
            } else if (s.depth == 2) {
                ++secondWordsTried;
            }
            s.groupScoreSum += chain->groupScore;
            s.node = 0;
            s.atRoot = true;
            s.slotPosition = -1;
            if (s.depth >= 2 && s.rootRank[d] == s.rootRank[d - 1] &&
                After(s.groupPath[d], s.groupPath[d - 1])) {
                outOfOrder = true;
            }
            if (s.remainingTotal == 0 && !outOfOrder)
                BeginJudge(ctx);
        }
    }

    StepOutcome outcome = StepOutcome::Go;
    if (s.judging) {
        outcome = Judge(ctx, timer);
        // The step ends only once its set has been judged.
        if (outcome == StepOutcome::OutOfTime)
            return outcome;
    }

    // Decide whether to back up, on the node now current.
    const IndexNode& current = nodes[s.node];
    const int placed = s.depth + static_cast<int>(ctx.compulsory.size());
    bool backUp = s.slotPosition > current.slotCount || placed >= kMaxAnagramWords || outOfOrder;
    if (!backUp && ctx.settings.maxWords && placed >= ctx.settings.maxWordsCount &&
        s.remainingTotal > 0) {
        backUp = true;
    }
    // While no word is placed the bounds do not apply, so that every first
    // word is counted. Besides the score and the letters to the next word, a
    // branch goes when even words of the longest length cannot use up the
    // letters left within the word limit: without that, a long subject over
    // short subwords would be walked for ever before proving nothing fits.
    if (!backUp && s.depth > 0) {
        const int wordsLeft = WordLimit(ctx.settings) - placed;
        backUp = current.bestScoreBelow + s.groupScoreSum + ctx.compulsoryScoreSum >
                     ctx.scoreThreshold ||
                 s.remainingTotal < current.lettersToWord ||
                 s.remainingTotal > wordsLeft * index.longestWord;
    }
    if (!backUp)
        return outcome;

    if (s.stack.empty()) {
        s.finished = true;
        return outcome;
    }
    const WalkFrame frame = s.stack.back();
    s.stack.pop_back();
    s.node = frame.node;
    s.slotPosition = frame.slotPosition;
    s.atRoot = frame.atRoot;
    const IndexNode& restored = nodes[frame.node];
    if (frame.slotPosition < restored.slotCount) {
        ++s.remaining[static_cast<std::size_t>(index.SlotOf(restored, frame.slotPosition).rank)];
        ++s.remainingTotal;
    } else if (frame.slotPosition == restored.slotCount && s.depth > 0) {
        --s.depth;
        s.groupScoreSum -= s.groupScoreAdded[static_cast<std::size_t>(s.depth)];
    }
    return outcome;
}

void AnagramSearch::BeginJudge(SearchContext& ctx) {
    SearchState& s = state;
    const int compulsory = static_cast<int>(ctx.compulsory.size());
    if (s.depth + compulsory > kMaxAnagramWords)
        return;
    // Each chain's groupScore is its lowest score, so no combination can
    // score below this: when even that fails the first test, none passes.
    const std::int32_t floor = s.groupScoreSum + ctx.compulsoryScoreSum;
    if (floor > ctx.scoreThreshold)
        return;
    if (ctx.kept.Count() >= ctx.settings.keepCount && floor >= ctx.kept.WorstScore())
        return;
    for (int i = 0; i < s.depth; ++i)
        s.wordChoice[static_cast<std::size_t>(i)] = s.groupPath[i];
    for (int j = 0; j < compulsory; ++j)
        s.wordChoice[static_cast<std::size_t>(s.depth + j)] = ctx.compulsory[j];
    s.wordCount = s.depth + compulsory;
    s.judging = true;
}

AnagramSearch::StepOutcome AnagramSearch::Judge(SearchContext& ctx, SliceTimer& timer) {
    SearchState& s = state;
    const int depth = s.depth;
    const RunSettings& settings = ctx.settings;

    // Positions holding the same chain must carry its subwords in ascending
    // storeOrder; checking each against the previous position with that chain
    // covers every pair.
    std::array<std::uint8_t, kMaxAnagramWords * 2> pairs;
    int pairCount = 0;
    for (int j = 1; j < depth; ++j) {
        for (int i = j - 1; i >= 0; --i) {
            if (s.groupPath[i] == s.groupPath[j]) {
                pairs[2 * pairCount] = static_cast<std::uint8_t>(i);
                pairs[2 * pairCount + 1] = static_cast<std::uint8_t>(j);
                ++pairCount;
                break;
            }
        }
    }

    for (;;) {
        std::int64_t iterations = 1;
        std::int32_t scoreSum = 0;
        for (int i = 0; i < s.wordCount; ++i)
            scoreSum += s.wordChoice[i]->score;
        s.scoreSum = scoreSum;

        const bool full = ctx.kept.Count() >= settings.keepCount;
        bool skip = scoreSum > ctx.scoreThreshold || (full && scoreSum >= ctx.kept.WorstScore());
        for (int p = 0; p < pairCount && !skip; ++p)
            skip = After(s.wordChoice[pairs[2 * p]], s.wordChoice[pairs[2 * p + 1]]);

        if (!skip) {
            std::unique_ptr<Anagram> anagram;
            try {
                if (s.wordCount > 1) {
                    ArrangeWords(s.wordChoice.data(), s.wordCount, arrangement_);
                    iterations += arrangement_.iterations;
                    scoreSum += 3 * arrangement_.cost;
                    s.scoreSum = scoreSum;
                    skip = scoreSum > ctx.scoreThreshold && scoreSum >= ctx.kept.WorstScore();
                    if (!skip)
                        anagram = MakeAnagram(s.wordChoice.data(), arrangement_, scoreSum);
                } else {
                    anagram = MakeAnagram(s.wordChoice[0], scoreSum);
                }
            } catch (const std::bad_alloc&) {
                s.judging = false;
                return StepOutcome::OutOfMemory;
            }
            if (anagram && !(settings.maxWords &&
                             WordCountOf(anagram->displayText) > settings.maxWordsCount)) {
                StoreResult stored;
                try {
                    stored = ctx.kept.StoreAnagram(std::move(anagram), settings.ignoreApostrophes);
                } catch (const std::bad_alloc&) {
                    s.judging = false;
                    return StepOutcome::OutOfMemory;
                }
                if (stored.outcome == StoreOutcome::Refused) {
                    // The rest of this set is given up; the walk goes on.
                    ctx.paused = true;
                    s.judging = false;
                    return StepOutcome::Paused;
                }
                if (stored.outcome == StoreOutcome::Duplicate)
                    ++duplicatesDropped;
                if (stored.outcome == StoreOutcome::Stored) {
                    ++anagramsFound;
                    if (scoreSum < bestScoreSeen)
                        bestScoreSeen = scoreSum;
                    if (ctx.kept.Count() >= settings.keepCount &&
                        ctx.scoreThreshold >= ctx.kept.WorstScore()) {
                        ctx.scoreThreshold = ctx.kept.WorstScore() - 1;
                    }
                }
            }
        }

        // Next combination: the last placed position changes fastest;
        // compulsory words never change.
        int p = depth - 1;
        for (; p >= 0; --p) {
            const auto at = static_cast<std::size_t>(p);
            if (const Subword* next = s.wordChoice[at]->sameLettersNext) {
                s.wordChoice[at] = next;
                break;
            }
            s.wordChoice[at] = s.groupPath[at];
        }
        if (p < 0) {
            s.judging = false;
            return StepOutcome::Go;
        }
        if (timer.Tick(iterations))
            return StepOutcome::OutOfTime;
    }
}

}  // namespace quorlax
