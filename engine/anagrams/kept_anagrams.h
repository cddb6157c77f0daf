// The bounded store of the best anagrams found so far, best first, with the
// duplicate check that keeps each set of words once and the matching that
// gives an anagram the user has already weeded the user's own wording.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine/anagrams/duplicate_index.h"
#include "engine/anagrams/hash_key_table.h"
#include "engine/anagrams/weeded_list.h"
#include "engine/store/bucket_store.h"
#include "engine/store/ordered_store.h"

namespace quorlax {

enum class StoreOutcome {
    Stored,     // now owned by the store
    Duplicate,  // a kept anagram with the same words scores as well or better
    Refused,    // the store is full and the anagram does not beat its worst
    Subject,    // the subject's own words, which are no anagram of it
};

struct StoreResult {
    StoreOutcome outcome = StoreOutcome::Refused;
    Anagram* anagram = nullptr;  // the stored record when Stored, else none
};

// Ordered by ascending score, equal scores in order of arrival; position 1 is
// the best. Owns its anagrams, each in a block of its pool: whatever leaves it
// (eviction, replacement by a better duplicate, Reset) is destroyed, and
// weeded entries linked to it lose their link first. The hash table and the
// weeded list belong to the engine and must outlive the store (its
// destruction clears the links to it). Single-threaded.
class KeptAnagrams {
  public:
    static constexpr std::size_t kWeedBuckets = 1024;

    KeptAnagrams(const HashKeyTable& hashKeys, WeededList* weeded);
    ~KeptAnagrams();
    KeptAnagrams(const KeptAnagrams&) = delete;
    KeptAnagrams& operator=(const KeptAnagrams&) = delete;

    // Destroys every kept anagram, clears the link of every weeded entry,
    // rebuilds the weeded-entry index from the entries present now, frees the
    // duplicate index and sets the capacity.
    void Reset(int keepCount);

    // The subject whose own word set is never stored ("Good morning" is no
    // anagram of "Good morning", in whatever order or punctuation).
    void SetSubject(std::string_view subjectText);
    // The text is the subject's own word set, which is never kept (nor
    // handed on by a streaming search).
    // `wordCount`: the text's number of words when the caller knows it (else
    // -1); another number than the subject's answers without building a key.
    bool IsSubjectsOwn(std::string_view displayText, bool ignoreApostrophes, int wordCount = -1);

    // Runs the duplicate check and stores the record. With ignoreApostrophes
    // off, apostrophes count when telling word sets apart. A stored anagram is
    // matched with the weeded entries at once (it may take an entry's text).
    // Whatever is not stored is destroyed here. A record not from Pool() is
    // stored as a pooled copy.
    // `wordCount` as for IsSubjectsOwn; with the duplicate check off, a set
    // of another number of words than the subject's is stored without a key.
    // REQUIRES: the record is not stored yet.
    StoreResult StoreAnagram(AnagramPtr anagram, bool ignoreApostrophes, int wordCount = -1);

    // Where records meant for this store are best made (see MakeAnagram);
    // Reset drops it whole.
    AnagramPool& Pool() { return pool_; }

    // Removes a kept anagram and destroys it.
    void Destroy(Anagram& anagram);

    int Count() const { return store_.Count(); }
    int Capacity() const { return store_.Capacity(); }
    // A new bound for later stores, keeping what is kept (see RemoveWorst).
    void SetCapacity(int keepCount) {
        store_.SetCapacity(keepCount);
        tree_.SetCapacity(keepCount);
    }
    // Removes and destroys the last (worst) anagram, if any.
    void RemoveWorst() {
        if (const AnagramStore::Entry* worst = store_.Last())
            Destroy(*worst->Payload());
    }
    bool Full() const { return store_.Count() >= store_.Capacity(); }
    std::int64_t ScoreSum() const { return store_.KeySum(); }
    std::int32_t LowestScore() const { return store_.LowestKey(); }
    // The worst (highest) score kept; the smallest 32-bit value while empty.
    std::int32_t WorstScore() const { return store_.HighestKey(); }

    // The anagram at a position counted from 1, or none outside 1..Count().
    Anagram* At(int position) const;
    // With the tree order kept: one descent of the tree, exact in a
    // perfectly balanced tree, near otherwise. Without it: the anagram at
    // the position or one of the same score shortly before it.
    Anagram* ApproximateAt(int position) const;

    // The search pressure picks the anagram that sets its threshold through
    // ApproximateAt, whose answer depends on the shape of a red-black tree
    // built by the same insertions and removals: while this is on (the
    // default), the kept anagrams are also kept in such a tree. A search that
    // applies no pressure (an exhaustive one) turns it off before it stores
    // anything; it holds across Reset.
    void KeepTreeOrder(bool on);
    bool KeepsTreeOrder() const { return keepTree_; }

    const AnagramStore& Store() const { return store_; }
    const DuplicateIndex* Duplicates() const { return duplicates_.get(); }
    // Off, stores skip the duplicate index: for a search that can never
    // offer two anagrams of one word set. Reset turns it back on.
    void CheckDuplicates(bool on) { checkDuplicates_ = on; }
    bool ChecksDuplicates() const { return checkDuplicates_; }

  private:
    struct WeedRef {
        std::uint32_t hash;
        std::size_t position;  // in the weeded list as it was at Reset
    };

    void Empty();
    void Dispose(Anagram* anagram);
    void MatchWeeded(Anagram& anagram);
    bool OtherWordCount(int wordCount) const;
    void RebuildWeedIndex();
    bool IsLinked(const Anagram& anagram) const;

    bool SameKey(const Anagram& kept);
    // The key in `key_` is the subject's, in the spelling of either side.
    bool IsSubjectKey(bool ignoreApostrophes) const;
    void Remove(AnagramStore::Entry* entry);

    const HashKeyTable& hashKeys_;
    WeededList* weeded_;
    AnagramPool pool_;  // declared before the store, which points into it
    AnagramStore store_;
    // The same anagrams in the same order, payloads only (see KeepTreeOrder).
    OrderedStore<Anagram> tree_;
    bool keepTree_ = true;
    bool treeWanted_ = true;
    std::unique_ptr<DuplicateIndex> duplicates_;
    bool checkDuplicates_ = true;
    std::vector<std::vector<WeedRef>> weedIndex_;  // empty when it does not exist
    bool resetting_ = false;
    std::string subjectKeys_[2];  // by keepApostrophes: dropped, kept
    // The same with spelling variants folded, empty when the subject has no
    // word with such a variant (most have none).
    std::string subjectVariantKeys_[2];
    int subjectWords_ = 0;
    std::string key_;      // scratch for the keys of the store in progress
    std::string weedKey_;  // scratch for weeded-entry matching
    std::string keptKey_;  // scratch for the key of a kept anagram
};

}  // namespace quorlax
