#include "engine/search/letter_index.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>

namespace quorlax {

namespace {

constexpr char kNoWordsMessage[] = "This text does not make any words so no anagrams are possible.";
constexpr char kNothingLeftOneMessage[] =
    "There are no subwords left so searching isn't possible. Please release the compulsory "
    "word and try again.";
constexpr char kNothingLeftMoreMessage[] =
    "There are no subwords left so searching isn't possible. Please release one or more "
    "compulsory words and try again.";

// A subword never has more letters than the subject, whose text is at most
// 255 characters.
constexpr std::size_t kMaxWordLetters = 255;

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

std::string FormatLetterList(const std::string& letters) {
    std::string list;
    if (letters.size() == 1) {
        list.push_back('\'');
        list.push_back(letters[0]);
        list.push_back('\'');
        return list;
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i + 1 == letters.size())
            list += "and ";
        list.push_back('"');
        list.push_back(letters[i]);
        list.push_back('"');
        if (i + 2 < letters.size())
            list.push_back(',');
        else if (i + 2 == letters.size())
            list.push_back(' ');
    }
    return list;
}

Diagnosis MissingLettersDiagnosis(const std::string& letters, int compulsoryCount) {
    const std::string list = FormatLetterList(letters);
    std::string first = letters.size() == 1
                            ? "No anagrams possible. The letter " + list + " does not appear in any"
                            : "No anagrams possible. The letters " + list + " do not appear in any";
    if (compulsoryCount == 0) {
        return {first + " of the subwords. You may wish to try with a different subject text.",
                Stage::Input};
    }
    if (compulsoryCount == 1) {
        return {first +
                    " of the remaining subwords. You may wish to release the compulsory word and "
                    "try again.",
                Stage::Word};
    }
    return {first +
                " of the remaining subwords. You may wish to release one or more compulsory "
                "words and try again.",
            Stage::Word};
}

LetterIndex::LetterIndex() : nodes_(1) {
    letterRank.fill(kNotNeeded);
}

std::optional<Diagnosis> LetterIndex::ComputeLetterOrder(const LetterOrderInput& input,
                                                         Clock* clock, std::int64_t timeSlice) {
    if (input.store.Count() == 0)
        return Diagnosis{kNoWordsMessage, Stage::Word};
    if (input.compulsoryCount > 0 && input.filteredCount == 0) {
        return Diagnosis{
            input.compulsoryCount == 1 ? kNothingLeftOneMessage : kNothingLeftMoreMessage,
            Stage::Word};
    }

    // The by-rating order is noted on the way: building reads it again, and
    // a vector costs far less to read than the tree. A large store takes more
    // than one slice; the count tells a store changed meanwhile.
    if (!counting_ || countedStoreSize_ != input.store.Count()) {
        letterOccurrences.fill(0);
        order_.clear();
        order_.reserve(static_cast<std::size_t>(input.store.Count()));
        usableCount_ = 0;
        nextToCount_ = input.store.First();
        countedStoreSize_ = input.store.Count();
        counting_ = true;
    }
    const std::int64_t start = clock ? clock->NowMs() : 0;
    int sinceCheck = 0;
    while (nextToCount_) {
        Subword* subword = nextToCount_->Payload();
        nextToCount_ = OrderedStore<Subword>::Next(nextToCount_);
        order_.push_back(subword);
        if (!subword->Has(subword_state::kExcluded)) {
            ++usableCount_;
            for (char c : subword->text) {
                if (IsCapital(c))
                    ++letterOccurrences[c - 'A'];
            }
        }
        if (clock && ++sinceCheck == kCountBatch) {
            sinceCheck = 0;
            if (clock->NowMs() - start >= timeSlice)
                return std::nullopt;  // orderDone stays clear: the next call goes on
        }
    }
    counting_ = false;

    std::array<bool, 26> needed{};
    std::string missing;
    for (int i = 0; i < 26; ++i) {
        needed[i] = input.subjectCounts.count[i] > input.compulsoryCounts[i];
        if (needed[i] && letterOccurrences[i] == 0)
            missing.push_back(static_cast<char>('A' + i));
    }
    if (!missing.empty())
        return MissingLettersDiagnosis(missing, input.compulsoryCount);

    for (auto& count : letterOccurrences) {
        if (count == 0)
            count = INT32_MAX;
    }
    for (int i = 0; i < 26; ++i)
        rarityOrder[i] = static_cast<char>('A' + i);
    std::stable_sort(rarityOrder.begin(), rarityOrder.end(), [&](char a, char b) {
        return letterOccurrences[a - 'A'] < letterOccurrences[b - 'A'];
    });
    // Ranks count needed letters only, so that a stray occurrence of an
    // unneeded letter can never push a needed one beyond the root's slots.
    neededLetters = 0;
    letterRank.fill(kNotNeeded);
    for (char letter : rarityOrder) {
        if (needed[letter - 'A'])
            letterRank[letter - 'A'] = neededLetters++;
    }
    orderDone = true;
    return std::nullopt;
}

std::uint32_t LetterIndex::NewNode() {
    if (nodes_.size() >= limits.maxNodes || slotsMade_ >= limits.maxSlots)
        return kNoNode;
    try {
        const auto node = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
        tails_.push_back(nullptr);
        // Every node starts with a childless slot of rank 0.
        BuildBlock& block = blocks_.emplace_back();
        block.count = 1;
        ++slotsMade_;
        return node;
    } catch (const std::bad_alloc&) {
        return kNoNode;
    }
}

LetterIndex::SlotRef LetterIndex::FindOrAppendSlot(std::uint32_t node, int rank) {
    // Most nodes have few children: look in the first block before anything else.
    BuildBlock& first = blocks_[node];
    for (std::uint8_t i = 0; i < first.count; ++i) {
        if (first.rank[i] == rank)
            return {&blocks_, node, i};
    }
    if (first.more == kNoNode && first.count < kBlockSlots && slotsMade_ < limits.maxSlots) {
        const std::uint8_t position = first.count++;
        first.rank[position] = static_cast<std::int8_t>(rank);
        first.child[position] = kNoNode;
        ++slotsMade_;
        return {&blocks_, node, position};
    }
    SlotRef ref{&blocks_, node, 0};
    for (;;) {
        const BuildBlock& block = ref.Block();
        for (std::uint8_t i = 0; i < block.count; ++i) {
            if (block.rank[i] == rank) {
                ref.position = i;
                return ref;
            }
        }
        if (block.more == kNoNode)
            break;
        ref = {&moreBlocks_, block.more, 0};
    }
    if (slotsMade_ >= limits.maxSlots)
        return {};
    try {
        if (ref.Block().count == kBlockSlots) {
            const auto more = static_cast<std::uint32_t>(moreBlocks_.size());
            moreBlocks_.emplace_back();  // may move the block ref names
            ref.Block().more = more;
            ref = {&moreBlocks_, more, 0};
        }
    } catch (const std::bad_alloc&) {
        return {};
    }
    BuildBlock& block = ref.Block();
    ref.position = block.count++;
    block.rank[ref.position] = static_cast<std::int8_t>(rank);
    block.child[ref.position] = kNoNode;
    ++slotsMade_;
    return ref;
}

bool LetterIndex::StartPreparation() {
    ClearNodes();
    try {
        // Room for the nodes most lexicons make, so that growing a vector
        // of hundreds of thousands of nodes does not stall one slice.
        const std::size_t expected = static_cast<std::size_t>(usableCount_) * 5 / 2 + 1;
        nodes_.reserve(expected);
        blocks_.reserve(expected);
        tails_.reserve(expected);
        blocks_.emplace_back();
        tails_.push_back(nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int rank = 0; rank < neededLetters; ++rank) {
        if (!FindOrAppendSlot(0, rank).blocks)
            return false;
    }
    preparationStarted = true;
    nextToInsert = 1;
    return true;
}

LetterIndex::Insertion LetterIndex::Insert(Subword& subword) {
    if (subword.Has(subword_state::kExcluded))
        return Insertion::Skipped;
    std::array<std::uint8_t, kMaxWordLetters> ranks;
    std::size_t letters = 0;
    for (char c : subword.text) {
        if (!IsCapital(c))
            continue;
        const int rank = letterRank[c - 'A'];
        // A letter the search does not need can never be placed; such a
        // subword would only be reachable by miscounting.
        if (rank >= neededLetters || letters == kMaxWordLetters)
            return Insertion::Skipped;
        // Insertion sort as the letters come: words are short.
        std::size_t at = letters++;
        for (; at > 0 && ranks[at - 1] > rank; --at)
            ranks[at] = ranks[at - 1];
        ranks[at] = static_cast<std::uint8_t>(rank);
    }
    if (letters == 0)
        return Insertion::Skipped;
    longestWord = std::max(longestWord, static_cast<int>(letters));

    std::uint32_t node = 0;
    for (std::size_t i = 0; i < letters; ++i) {
        SlotRef slot = FindOrAppendSlot(node, ranks[i]);
        if (!slot.blocks)
            return Insertion::SlotFailure;
        std::uint32_t child = slot.Child();
        if (child == kNoNode) {
            child = NewNode();  // may move every block
            if (child == kNoNode)
                return Insertion::NodeFailure;
            slot.Child() = child;
        }
        node = child;
    }

    // Appended at the chain's end; every member's groupScore becomes the
    // chain's lowest score when building finishes.
    subword.sameLettersNext = nullptr;
    subword.groupScore = subword.score;
    if (!nodes_[node].chain)
        nodes_[node].chain = &subword;
    else
        tails_[node]->sameLettersNext = &subword;
    tails_[node] = &subword;
    return Insertion::Done;
}

bool LetterIndex::BuildSlice(const OrderedStore<Subword>& store, Clock& clock,
                             std::int64_t timeSlice, std::string& message, std::string& status) {
    if (!preparationStarted) {
        if (order_.size() != static_cast<std::size_t>(store.Count()))
            Snapshot(store);
        if (!StartPreparation()) {
            Discard();
            message = kSlotGrowthFailure;
            return false;
        }
        status = kPreparingText;
        preparationShownAt = nextToInsert;
        preparationShownTime = clock.NowMs();
    }

    const std::int64_t start = clock.NowMs();
    const std::int32_t total = store.Count();
    std::int64_t elapsed = 0;
    while (nextToInsert <= total) {
        const std::int32_t last = std::min(nextToInsert + kIndexBatch, total);
        for (std::int32_t position = nextToInsert; position <= last; ++position) {
            const Insertion outcome = Insert(*order_[static_cast<std::size_t>(position - 1)]);
            if (outcome == Insertion::SlotFailure || outcome == Insertion::NodeFailure) {
                Discard();
                message = outcome == Insertion::SlotFailure ? kSlotGrowthFailure : kNodeFailure;
                return false;
            }
        }
        nextToInsert = last + 1;
        elapsed = clock.NowMs() - start;
        if (elapsed >= timeSlice)
            break;
    }

    if (nextToInsert > total) {
        try {
            Finish(clock, start, timeSlice);
        } catch (const std::bad_alloc&) {
            Discard();
            message = kNodeFailure;
            return false;
        }
        return true;
    }

    const std::int64_t now = clock.NowMs();
    if (nextToInsert - preparationShownAt > total / 100 &&
        now - preparationShownTime > kPreparationShowMs) {
        char text[300];
        std::snprintf(text, sizeof text, "%s (%d%%)", kPreparingText,
                      static_cast<int>(static_cast<std::int64_t>(nextToInsert) * 100 / total));
        status = text;
        preparationShownAt = nextToInsert;
        preparationShownTime = now;
    }
    return true;
}

bool LetterIndex::Finish(Clock& clock, std::int64_t start, std::int64_t timeSlice) {
    auto timeUp = [&] { return clock.NowMs() - start >= timeSlice; };
    const std::size_t nodeCount = nodes_.size();
    if (finishPhase_ == FinishPhase::None) {
        packed_.clear();
        packed_.reserve(slotsMade_);
        finishNext_ = 0;
        finishPhase_ = FinishPhase::Pack;
    }
    if (finishPhase_ == FinishPhase::Pack) {
        // Each node's slots become one run, without the childless slots of
        // nodes other than the root: the walk would skip them anyway, and the
        // root's slot i must stay at position i.
        while (finishNext_ < nodeCount) {
            const std::size_t end = std::min(nodeCount, finishNext_ + kFinishBatch);
            for (std::size_t i = finishNext_; i < end; ++i) {
                IndexNode& node = nodes_[i];
                const auto first = static_cast<std::uint32_t>(packed_.size());
                for (const BuildBlock* block = &blocks_[i]; block;
                     block = block->more == kNoNode ? nullptr : &moreBlocks_[block->more]) {
                    for (std::uint8_t k = 0; k < block->count; ++k) {
                        if (i == 0 || block->child[k] != kNoNode)
                            packed_.push_back({block->rank[k], block->child[k]});
                    }
                }
                node.firstSlot = first;
                node.slotCount = static_cast<std::uint8_t>(packed_.size() - first);
            }
            finishNext_ = end;
            if (finishNext_ < nodeCount && timeUp())
                return false;
        }
        slots_.swap(packed_);
        std::vector<IndexSlot>().swap(packed_);
        std::vector<BuildBlock>().swap(blocks_);
        std::vector<BuildBlock>().swap(moreBlocks_);
        std::vector<Subword*>().swap(tails_);
        std::vector<Subword*>().swap(order_);
        chainsBelow_.assign(nodeCount, 0);
        finishNext_ = nodeCount;
        finishPhase_ = FinishPhase::Bounds;
        if (timeUp())
            return false;
    }
    while (finishNext_ > 0) {
        const std::size_t begin = finishNext_ > kFinishBatch ? finishNext_ - kFinishBatch : 0;
        BoundsOf(begin, finishNext_);
        finishNext_ = begin;
        if (finishNext_ > 0 && timeUp())
            return false;
    }
    CountFirstWords();
    finishPhase_ = FinishPhase::None;
    indexBuilt = true;
    ++build;
    return true;
}

// Children are always created after their parents, so going from the last
// node towards the root finishes every child before its parent. Each chain's
// groupScore becomes its lowest score on the way.
void LetterIndex::BoundsOf(std::size_t begin, std::size_t end) {
    for (std::size_t i = end; i-- > begin;) {
        IndexNode& node = nodes_[i];
        int best = kUnknownBound;
        int toWord = kUnknownBound;
        std::uint32_t chains = 0;
        if (node.chain) {
            std::uint8_t lowest = node.chain->score;
            for (const Subword* m = node.chain->sameLettersNext; m; m = m->sameLettersNext)
                lowest = std::min(lowest, m->score);
            for (Subword* m = node.chain; m; m = m->sameLettersNext)
                m->groupScore = lowest;
            best = lowest;
            toWord = 0;
            chains = 1;
        }
        for (std::uint32_t s = 0; s < node.slotCount; ++s) {
            const std::uint32_t child = slots_[node.firstSlot + s].child;
            if (child == kNoNode)
                continue;
            const IndexNode& below = nodes_[child];
            best = std::min<int>(best, below.bestScoreBelow);
            toWord = std::min(toWord, below.lettersToWord + 1);
            chains += chainsBelow_[child];
        }
        node.bestScoreBelow = static_cast<std::uint8_t>(best);
        node.lettersToWord = static_cast<std::uint8_t>(std::min<int>(toWord, kUnknownBound));
        chainsBelow_[i] = chains;
    }
}

// The chains under the rarest letter: every anagram's first word is one of
// them.
void LetterIndex::CountFirstWords() {
    const IndexNode& root = nodes_[0];
    firstWordsTotal = 0;
    if (root.slotCount > 0 && slots_[root.firstSlot].child != kNoNode)
        firstWordsTotal = static_cast<std::int32_t>(chainsBelow_[slots_[root.firstSlot].child]);
    std::vector<std::uint32_t>().swap(chainsBelow_);
}

void LetterIndex::ComputeBounds() {
    chainsBelow_.assign(nodes_.size(), 0);
    BoundsOf(0, nodes_.size());
    CountFirstWords();
}

void LetterIndex::RefreshScores() {
    if (!preparationStarted)
        return;
    ++build;
    if (indexBuilt) {
        ComputeBounds();
        return;
    }
    // While building, the bounds wait for the last subword.
    for (IndexNode& node : nodes_) {
        if (!node.chain)
            continue;
        std::uint8_t lowest = node.chain->score;
        for (const Subword* m = node.chain->sameLettersNext; m; m = m->sameLettersNext)
            lowest = std::min(lowest, m->score);
        for (Subword* m = node.chain; m; m = m->sameLettersNext)
            m->groupScore = lowest;
    }
}

void LetterIndex::Snapshot(const OrderedStore<Subword>& store) {
    order_.clear();
    order_.reserve(static_cast<std::size_t>(store.Count()));
    usableCount_ = 0;
    for (auto* entry = store.First(); entry; entry = OrderedStore<Subword>::Next(entry)) {
        order_.push_back(entry->Payload());
        usableCount_ += !entry->Payload()->Has(subword_state::kExcluded);
    }
}

void LetterIndex::ClearNodes() {
    finishPhase_ = FinishPhase::None;
    std::vector<IndexSlot>().swap(packed_);
    std::vector<std::uint32_t>().swap(chainsBelow_);
    std::vector<IndexNode>(1).swap(nodes_);
    std::vector<IndexSlot>().swap(slots_);
    std::vector<BuildBlock>().swap(blocks_);
    std::vector<BuildBlock>().swap(moreBlocks_);
    std::vector<Subword*>().swap(tails_);
    slotsMade_ = 0;
    firstWordsTotal = 0;
    longestWord = 0;
}

void LetterIndex::Discard() {
    ClearNodes();
    std::vector<Subword*>().swap(order_);
    counting_ = false;
    nextToCount_ = nullptr;
    orderDone = false;
    preparationStarted = false;
    indexBuilt = false;
    nextToInsert = 1;
}

}  // namespace quorlax
