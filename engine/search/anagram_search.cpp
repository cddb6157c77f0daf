#include "engine/search/anagram_search.h"

#include <algorithm>
#include <new>

#include "engine/anagrams/anagram.h"
#include "engine/anagrams/word_set_key.h"
#include "engine/search/sense_cost.h"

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
    std::int64_t DeadlineMs() const { return start_ + timeSlice_; }
    void Expire() { expired_ = true; }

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

bool IsOneWord(std::string_view text) {
    bool letter = false;
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            letter = true;
        else if (c != '\'')
            return false;
    }
    return letter;
}

// WordCountOf(text), or -1 where only the key can tell. Judged sets are
// mostly of one-word subwords in a text short of every cut, which has one
// word per subword: no key to build.
int PlainWordCount(const Subword* const* words, int count, const std::string& text) {
    if (text.size() < std::min(kDisplayTextCut, kKeyCapacity) &&
        std::all_of(words, words + count, [](const Subword* w) { return IsOneWord(w->text); }))
        return count;
    return -1;
}

}  // namespace

void AnagramSearch::Start(const LetterIndex& index, const LetterCounts& subjectCounts,
                          const std::array<std::int32_t, 26>& compulsoryCounts,
                          std::int64_t expectedMs) {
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
    bound_.SetClassBudget(CompletionBound::ClassBudgetFor(expectedMs));
    bound_.Reset(s.remaining.data(), index.neededLetters, index.build);
    arrangements_.ForgetWords();
    // One frame per letter placed, one per word completed and one per root
    // visit: with room for them all the walk never reallocates.
    s.stack.assign(static_cast<std::size_t>(s.remainingTotal) + 2 * kMaxAnagramWords + 4, {});
    s.stackHeight = 0;
    s.depth = 0;
    s.groupScoreSum = 0;
    s.wordCount = 0;
    s.scoreSum = 0;
    s.node = 0;
    s.slotPosition = -1;
    s.atRoot = true;
    s.finished = false;
    s.judging = false;
    s.boundPending = false;
    s.boundWorkSpent = 0;
    boundAsked_ = 0;
    boundRuledOut_ = 0;
    boundWorthIt_ = true;
    firstWordsTried = 0;
    secondWordsTried = 0;
    duplicatesDropped = 0;
    stepsTaken = 0;
    boundsCutShort = 0;
}

SliceOutcome AnagramSearch::Slice(SearchContext& ctx) {
    const std::int32_t total = ctx.index.firstWordsTotal;
    std::int32_t target =
        ctx.kept.Count() < ctx.settings.keepCount ? total + 1 : firstWordsTried + total / 50;
    if (target == firstWordsTried)
        ++target;

    SliceTimer timer(ctx.clock, ctx.timeSlice);
    // The bound's figures take a few slices of their own for a long subject:
    // worked out at once, they would make one step overrun.
    if (ctx.completionBound && !bound_.PrepareShares(ctx.index)) {
        searchTime += static_cast<std::int32_t>(timer.Elapsed());
        return SliceOutcome::Ran;
    }
    const StepOutcome outcome = Walk(ctx, timer, target);
    searchTime += static_cast<std::int32_t>(timer.Elapsed());
    return outcome == StepOutcome::OutOfMemory ? SliceOutcome::OutOfMemory : SliceOutcome::Ran;
}

// The walk keeps its position in locals while it runs and writes it back
// before judging and when the slice ends; the judgement reads only the
// placed chains and changes nothing of the walk but the threshold.
//
// One step is: choose the next slot, act (descend, complete a word, or
// nothing), then back up if the node now current cannot lead anywhere. A
// descent that would be undone at once by that test is not made: the slot is
// passed over as the walk would pass over it after backing up, so the same
// sets are judged in the same order with fewer steps.
AnagramSearch::StepOutcome AnagramSearch::Walk(SearchContext& ctx, SliceTimer& timer,
                                               std::int32_t target) {
    SearchState& s = state;
    const LetterIndex& index = ctx.index;
    const IndexNode* const nodes = index.Nodes().data();
    const IndexSlot* const slots = index.Slots().data();
    std::uint8_t* const remaining = s.remaining.data();
    const int compulsory = static_cast<int>(ctx.compulsory.size());
    const std::int32_t compulsorySum = ctx.compulsoryScoreSum;
    const bool sense = ctx.settings.senseScoring;
    const int wordLimit = WordLimit(ctx.settings);
    const int longest = index.longestWord;
    const bool maxWords = ctx.settings.maxWords;
    const int maxWordsCount = ctx.settings.maxWordsCount;
    const std::int32_t& threshold = ctx.scoreThreshold;  // judging lowers it

    std::uint32_t node = s.node;
    std::int32_t position = s.slotPosition;
    bool atRoot = s.atRoot;
    int left = s.remainingTotal;
    int depth = s.depth;
    std::int32_t groupSum = s.groupScoreSum;
    std::size_t height = s.stackHeight;
    // The share sum of the letters left, for the completion bound's test of
    // each descent under the second word.
    const bool shared = ctx.completionBound && boundWorthIt_;
    if (shared)
        bound_.Shares(index);
    std::int64_t shares = shared ? bound_.ShareSum(remaining) : 0;

    auto save = [&] {
        s.node = node;
        s.slotPosition = position;
        s.atRoot = atRoot;
        s.remainingTotal = left;
        s.depth = depth;
        s.groupScoreSum = groupSum;
        s.stackHeight = height;
    };
    // What the test after a descent would find, worked out once per step:
    // the parts that do not depend on the child, and the room the child's
    // bounds must fit in.
    struct DescentTest {
        bool blocked = false;           // every descent would be undone
        bool bounded = false;           // the bounds apply (a word is placed)
        std::int32_t scoreRoom = 0;     // bestScoreBelow may not exceed this
        int after = 0;                  // letters left after the descent
        bool completing = false;        // the completion bound applies
        std::int64_t scoreRoom256 = 0;  // the completion bound may not exceed this
    };
    auto descentTest = [&] {
        DescentTest t;
        const int placed = depth + compulsory;
        t.after = left - 1;
        t.blocked = placed >= kMaxAnagramWords ||
                    (maxWords && placed >= maxWordsCount && t.after > 0) ||
                    (depth > 0 && t.after > (wordLimit - placed) * longest);
        t.bounded = depth > 0;
        t.scoreRoom = threshold - groupSum - compulsorySum;
        // Under the second word no counter counts, and a branch no completion
        // can take within the threshold judges nothing.
        t.completing = shared && depth >= 2;
        t.scoreRoom256 = 256 * static_cast<std::int64_t>(t.scoreRoom);
        return t;
    };
    auto descentFails = [&](const DescentTest& t, const IndexSlot& slot) {
        if (t.blocked)
            return true;
        if (!t.bounded)
            return false;
        const IndexNode& below = nodes[slot.child];
        return below.bestScoreBelow > t.scoreRoom || t.after < below.lettersToWord ||
               (t.completing &&
                bound_.Through(slot.child, t.after, shares - bound_.ShareOf(slot.rank)) >
                    t.scoreRoom256);
    };

    StepOutcome outcome = StepOutcome::Go;
    // A step the last slice ended inside goes on where it stopped.
    bool resumeStep = s.judging || s.boundPending;
    s.boundPending = false;
    while (!s.finished && firstWordsTried < target) {
        ++stepsTaken;
        bool outOfOrder = false;
        if (!resumeStep) {
            const IndexNode& here = nodes[node];
            const int count = here.slotCount;
            const IndexSlot* const slot = slots + here.firstSlot;

            // Choose the next slot.
            const DescentTest test = descentTest();
            if (atRoot) {
                // Only the rarest letter not yet placed may begin a word.
                int candidate = 0;
                while (candidate < count && remaining[slot[candidate].rank] == 0)
                    ++candidate;
                if (candidate < count && candidate > position && slot[candidate].child != kNoNode &&
                    !descentFails(test, slot[candidate])) {
                    position = candidate;
                    s.rootRank[static_cast<std::size_t>(depth)] = slot[candidate].rank;
                } else {
                    position = count + 1;
                }
            } else {
                if (position <= count)
                    ++position;
                while (position < count) {
                    const IndexSlot& next = slot[position];
                    if (remaining[next.rank] > 0 && next.child != kNoNode &&
                        !descentFails(test, next)) {
                        break;
                    }
                    ++position;
                }
                if (position == count && !here.chain)
                    ++position;
            }

            if (position <= count) {
                if (height == s.stack.size())
                    s.stack.resize(2 * height + 8);  // never needed: room is reserved
                s.stack[height++] = {node, position, atRoot};
            }

            // Act.
            if (position < count) {
                const IndexSlot& taken = slot[position];
                --remaining[taken.rank];
                --left;
                if (shared)
                    shares -= bound_.ShareOf(taken.rank);
                node = taken.child;
                position = -1;
                atRoot = false;
                // descentFails was false: no back-up is due here.
                if (timer.Tick(1))
                    break;
                continue;
            }
            if (position == count) {
                Subword* chain = here.chain;
                const auto d = static_cast<std::size_t>(depth);
                s.groupPath[d] = chain;
                // Each word placed brings its share of the sense word-count
                // cost at once, so that every bound sees it.
                const std::int32_t added =
                    chain->groupScore + (sense ? SenseWordStep(depth + compulsory) : 0);
                s.groupScoreAdded[d] = added;
                ++depth;
                if (depth == 1) {
                    ++firstWordsTried;
                    secondWordsTried = 0;
                } else if (depth == 2) {
                    ++secondWordsTried;
                }
                groupSum += added;
                node = 0;
                atRoot = true;
                position = -1;
                if (depth >= 2 && s.rootRank[d] == s.rootRank[d - 1] &&
                    After(s.groupPath[d], s.groupPath[d - 1])) {
                    outOfOrder = true;
                }
                if (left == 0 && !outOfOrder) {
                    save();
                    BeginJudge(ctx);
                }
            }
        }
        resumeStep = false;

        if (s.judging) {
            save();
            outcome = Judge(ctx, timer);
            // The step ends only once its set has been judged.
            if (outcome == StepOutcome::OutOfTime)
                return outcome;
        }

        // Decide whether to back up, on the node now current.
        const IndexNode& current = nodes[node];
        const int placed = depth + compulsory;
        bool backUp = position > current.slotCount || placed >= kMaxAnagramWords || outOfOrder ||
                      (maxWords && placed >= maxWordsCount && left > 0);
        // While no word is placed the bounds do not apply, so that every first
        // word is counted. Besides the score and the letters to the next word,
        // a branch goes when even words of the longest length cannot use up
        // the letters left within the word limit: without that, a long subject
        // over short subwords would be walked for ever before proving that
        // nothing fits.
        if (!backUp && depth > 0) {
            backUp = current.bestScoreBelow + groupSum + compulsorySum > threshold ||
                     left < current.lettersToWord || left > (wordLimit - placed) * longest;
        }
        // At a word boundary under the second word, a branch goes when no set
        // of words can use up the letters left within the threshold. Every
        // set judged there would fail its first test, and no counter counts
        // words so deep, so only the steps change. A bound the slice's end
        // cuts short is asked again at the next slice, within what is left
        // of its work cap.
        std::int64_t boundWork = 0;
        if (!backUp && shared && depth >= 2 && left > 0 && atRoot && position == -1) {
            const std::int64_t budget =
                static_cast<std::int64_t>(threshold) - groupSum - compulsorySum;
            const CompletionBound::Allowance allowance{BoundWorkCapFor(left) - s.boundWorkSpent,
                                                       &ctx.clock, timer.DeadlineMs()};
            const auto answer = bound_.Within(index, remaining, left, budget, allowance, boundWork);
            if (answer == CompletionBound::Answer::OutOfTime) {
                s.boundWorkSpent += boundWork;
                s.boundPending = true;
                ++boundsCutShort;
                timer.Expire();
                break;
            }
            s.boundWorkSpent = 0;
            backUp = answer == CompletionBound::Answer::No;
            JudgeTheBound(backUp, threshold);
        }
        if (backUp) {
            if (height == 0) {
                s.finished = true;
            } else {
                const WalkFrame frame = s.stack[--height];
                node = frame.node;
                position = frame.slotPosition;
                atRoot = frame.atRoot;
                const IndexNode& restored = nodes[node];
                if (position < restored.slotCount) {
                    const int rank =
                        slots[restored.firstSlot + static_cast<std::uint32_t>(position)].rank;
                    ++remaining[rank];
                    ++left;
                    if (shared)
                        shares += bound_.ShareOf(rank);
                } else if (position == restored.slotCount && depth > 0) {
                    --depth;
                    groupSum -= s.groupScoreAdded[static_cast<std::size_t>(depth)];
                }
            }
        }
        if (outcome != StepOutcome::Go || timer.Tick(1 + boundWork))
            break;
    }
    save();
    return outcome;
}

void AnagramSearch::JudgeTheBound(bool ruledOut, std::int32_t threshold) {
    ++boundAsked_;
    boundRuledOut_ += ruledOut;
    // With no score to stay under, the bound rules out only letters that no
    // words use up at all; where that is rare, asking costs more than the
    // branches it saves, and the walk goes on without it.
    if (boundAsked_ == kBoundProbe && threshold == INT32_MAX &&
        boundRuledOut_ * kBoundWorthFrom < boundAsked_) {
        boundWorthIt_ = false;
    }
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

std::int32_t AnagramSearch::ArrangementScore(bool sense) {
    SearchState& s = state;
    if (sense && s.wordCount <= kSenseOrderedWords)
        return senseArrangements_.Arrange(s.wordChoice.data(), s.wordCount, arrangement_);
    arrangements_.Arrange(s.wordChoice.data(), s.wordCount, arrangement_);
    return 3 * arrangement_.cost + (sense ? SenseOrderCost(arrangement_) : 0);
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
        if (settings.senseScoring)
            scoreSum += SenseWordsCost(s.wordChoice.data(), s.wordCount, settings.emphasisMix);
        s.scoreSum = scoreSum;

        const bool full = ctx.kept.Count() >= settings.keepCount;
        bool skip = scoreSum > ctx.scoreThreshold || (full && scoreSum >= ctx.kept.WorstScore());
        for (int p = 0; p < pairCount && !skip; ++p)
            skip = After(s.wordChoice[pairs[2 * p]], s.wordChoice[pairs[2 * p + 1]]);

        if (!skip) {
            AnagramPtr anagram;
            try {
                if (s.wordCount > 1) {
                    scoreSum += ArrangementScore(settings.senseScoring);
                    iterations += arrangement_.iterations;
                    s.scoreSum = scoreSum;
                    skip = scoreSum > ctx.scoreThreshold && scoreSum >= ctx.kept.WorstScore();
                    if (!skip)
                        anagram = MakeAnagram(s.wordChoice.data(), arrangement_, scoreSum,
                                              &ctx.kept.Pool());
                } else {
                    anagram = MakeAnagram(s.wordChoice[0], scoreSum, &ctx.kept.Pool());
                }
            } catch (const std::bad_alloc&) {
                s.judging = false;
                return StepOutcome::OutOfMemory;
            }
            const int words =
                anagram ? PlainWordCount(s.wordChoice.data(), s.wordCount, anagram->displayText)
                        : -1;
            if (anagram && settings.maxWords &&
                (words >= 0 ? words : WordCountOf(anagram->displayText)) > settings.maxWordsCount)
                anagram.reset();
            if (anagram && ctx.sink) {
                if (!ctx.kept.IsSubjectsOwn(anagram->displayText, settings.ignoreApostrophes,
                                            words)) {
                    ctx.sink->Found(*anagram);
                    ++anagramsFound;
                    bestScoreSeen = std::min(bestScoreSeen, scoreSum);
                }
            } else if (anagram) {
                StoreResult stored;
                try {
                    stored = ctx.kept.StoreAnagram(std::move(anagram), settings.ignoreApostrophes,
                                                   words);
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
