#include "engine/letter_index.h"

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

constexpr std::uint32_t kNoSlot = UINT32_MAX;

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

std::optional<Diagnosis> LetterIndex::ComputeLetterOrder(const LetterOrderInput& input) {
    if (input.store.Count() == 0)
        return Diagnosis{kNoWordsMessage, Stage::Word};
    if (input.compulsoryCount > 0 && input.filteredCount == 0) {
        return Diagnosis{
            input.compulsoryCount == 1 ? kNothingLeftOneMessage : kNothingLeftMoreMessage,
            Stage::Word};
    }

    letterOccurrences.fill(0);
    for (auto* entry = input.store.First(); entry; entry = OrderedStore<Subword>::Next(entry)) {
        const Subword& subword = *entry->Payload();
        if (subword.Has(subword_state::kExcluded))
            continue;
        for (char c : subword.text) {
            if (IsCapital(c))
                ++letterOccurrences[c - 'A'];
        }
    }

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
    if (nodes_.size() >= limits.maxNodes || slots_.size() >= limits.maxSlots)
        return kNoNode;
    try {
        const auto node = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
        tail_.push_back(kNoSlot);
        // Every node starts with a childless slot of rank 0.
        if (AppendSlot(node, 0) == kNoSlot)
            return kNoNode;
        return node;
    } catch (const std::bad_alloc&) {
        return kNoNode;
    }
}

std::uint32_t LetterIndex::AppendSlot(std::uint32_t node, int rank) {
    if (slots_.size() >= limits.maxSlots)
        return kNoSlot;
    try {
        const auto slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({static_cast<std::int8_t>(rank), kNoNode});
        nextSlot_.push_back(kNoSlot);
        IndexNode& owner = nodes_[node];
        if (tail_[node] == kNoSlot)
            owner.firstSlot = slot;
        else
            nextSlot_[tail_[node]] = slot;
        tail_[node] = slot;
        ++owner.slotCount;
        return slot;
    } catch (const std::bad_alloc&) {
        return kNoSlot;
    }
}

bool LetterIndex::StartPreparation() {
    Discard();
    orderDone = true;  // Discard clears it; the order stands
    try {
        tail_.assign(1, kNoSlot);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int rank = 0; rank < neededLetters; ++rank) {
        if (AppendSlot(0, rank) == kNoSlot)
            return false;
    }
    preparationStarted = true;
    nextToInsert = 1;
    return true;
}

LetterIndex::Insertion LetterIndex::Insert(Subword& subword) {
    if (subword.Has(subword_state::kExcluded))
        return Insertion::Skipped;
    // Ranks run 0..25, so a counting pass sorts the word's letters.
    std::array<std::uint16_t, kNotNeeded> perRank{};
    std::size_t letters = 0;
    for (char c : subword.text) {
        if (!IsCapital(c))
            continue;
        const int rank = letterRank[c - 'A'];
        // A letter the search does not need can never be placed; such a
        // subword would only be reachable by miscounting.
        if (rank >= neededLetters || ++letters > kMaxWordLetters)
            return Insertion::Skipped;
        ++perRank[rank];
    }
    if (letters == 0)
        return Insertion::Skipped;

    std::uint32_t node = 0;
    for (int rank = 0; rank < neededLetters; ++rank) {
        for (int copy = 0; copy < perRank[rank]; ++copy) {
            std::uint32_t slot = nodes_[node].slotCount ? nodes_[node].firstSlot : kNoSlot;
            while (slot != kNoSlot && slots_[slot].rank != rank)
                slot = nextSlot_[slot];
            if (slot == kNoSlot) {
                slot = AppendSlot(node, rank);
                if (slot == kNoSlot)
                    return Insertion::SlotFailure;
            }
            if (slots_[slot].child == kNoNode) {
                const std::uint32_t child = NewNode();
                if (child == kNoNode)
                    return Insertion::NodeFailure;
                slots_[slot].child = child;
            }
            node = slots_[slot].child;
        }
    }

    // groupScore is restated from the score here, so a chain left over from an
    // earlier grouping cannot leave a stale value behind.
    subword.sameLettersNext = nullptr;
    subword.groupScore = subword.score;
    IndexNode& end = nodes_[node];
    if (!end.chain) {
        end.chain = &subword;
        return Insertion::Done;
    }
    Subword* member = end.chain;
    for (;;) {
        if (subword.score < member->groupScore)
            member->groupScore = subword.score;
        if (!member->sameLettersNext)
            break;
        member = member->sameLettersNext;
    }
    member->sameLettersNext = &subword;
    if (member->groupScore < subword.groupScore)
        subword.groupScore = member->groupScore;
    return Insertion::Done;
}

bool LetterIndex::BuildSlice(const OrderedStore<Subword>& store, Clock& clock,
                             std::int64_t timeSlice, std::string& message, std::string& status) {
    if (!preparationStarted) {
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
    do {
        const std::int32_t last = std::min(nextToInsert + kIndexBatch, total);
        auto* entry = nextToInsert <= last ? store.At(nextToInsert) : nullptr;
        for (std::int32_t position = nextToInsert; position <= last && entry;
             ++position, entry = OrderedStore<Subword>::Next(entry)) {
            const Insertion outcome = Insert(*entry->Payload());
            if (outcome == Insertion::SlotFailure || outcome == Insertion::NodeFailure) {
                Discard();
                message = outcome == Insertion::SlotFailure ? kSlotGrowthFailure : kNodeFailure;
                return false;
            }
        }
        nextToInsert = last + 1;
    } while (clock.NowMs() - start < timeSlice && nextToInsert <= total);

    if (nextToInsert > total) {
        try {
            Finish();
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

void LetterIndex::Finish() {
    // Pack each node's slot list into one run, dropping the childless slots of
    // nodes other than the root: the walk would skip them anyway, and the
    // root's slot i must stay at position i.
    std::vector<IndexSlot> packed;
    packed.reserve(slots_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        IndexNode& node = nodes_[i];
        const auto first = static_cast<std::uint32_t>(packed.size());
        std::uint32_t slot = node.slotCount ? node.firstSlot : kNoSlot;
        for (; slot != kNoSlot; slot = nextSlot_[slot]) {
            if (i == 0 || slots_[slot].child != kNoNode)
                packed.push_back(slots_[slot]);
        }
        node.firstSlot = first;
        node.slotCount = static_cast<std::uint8_t>(packed.size() - first);
    }
    slots_.swap(packed);
    std::vector<std::uint32_t>().swap(nextSlot_);
    std::vector<std::uint32_t>().swap(tail_);

    indexBuilt = true;
    ComputeBounds();

    // Chains under the rarest letter: every anagram's first word is one of them.
    firstWordsTotal = 0;
    const IndexNode& root = nodes_[0];
    if (root.slotCount > 0 && slots_[root.firstSlot].child != kNoNode) {
        std::vector<std::uint32_t> pending{slots_[root.firstSlot].child};
        while (!pending.empty()) {
            const IndexNode& node = nodes_[pending.back()];
            pending.pop_back();
            if (node.chain)
                ++firstWordsTotal;
            for (std::uint32_t s = 0; s < node.slotCount; ++s) {
                const std::uint32_t child = slots_[node.firstSlot + s].child;
                if (child != kNoNode)
                    pending.push_back(child);
            }
        }
    }
}

// Children are always created after their parents, so walking the nodes from
// the last one visits every child before its parent.
void LetterIndex::ComputeBounds() {
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        IndexNode& node = nodes_[i];
        int toWord = node.chain ? 0 : kUnknownBound;
        for (std::uint32_t s = 0; s < node.slotCount; ++s) {
            const std::uint32_t child = slots_[node.firstSlot + s].child;
            if (child != kNoNode && !node.chain)
                toWord = std::min(toWord, nodes_[child].lettersToWord + 1);
        }
        node.lettersToWord = static_cast<std::uint8_t>(std::min<int>(toWord, kUnknownBound));
    }
    ComputeScoreBounds();
}

void LetterIndex::ComputeScoreBounds() {
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        IndexNode& node = nodes_[i];
        std::uint8_t best = node.chain ? node.chain->groupScore : kUnknownBound;
        for (std::uint32_t s = 0; s < node.slotCount; ++s) {
            const std::uint32_t child = slots_[node.firstSlot + s].child;
            if (child != kNoNode)
                best = std::min(best, nodes_[child].bestScoreBelow);
        }
        node.bestScoreBelow = best;
    }
}

void LetterIndex::RefreshScores() {
    if (!preparationStarted)
        return;
    for (IndexNode& node : nodes_) {
        if (!node.chain)
            continue;
        std::uint8_t lowest = node.chain->score;
        for (Subword* m = node.chain->sameLettersNext; m; m = m->sameLettersNext)
            lowest = std::min(lowest, m->score);
        for (Subword* m = node.chain; m; m = m->sameLettersNext)
            m->groupScore = lowest;
    }
    // While building, the bounds are computed when the last subword is in.
    if (indexBuilt)
        ComputeScoreBounds();
}

void LetterIndex::Discard() {
    std::vector<IndexNode>(1).swap(nodes_);
    std::vector<IndexSlot>().swap(slots_);
    std::vector<std::uint32_t>().swap(nextSlot_);
    std::vector<std::uint32_t>().swap(tail_);
    orderDone = false;
    preparationStarted = false;
    indexBuilt = false;
    nextToInsert = 1;
    firstWordsTotal = 0;
}

}  // namespace quorlax
