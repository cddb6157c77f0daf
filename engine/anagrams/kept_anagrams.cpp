#include "engine/anagrams/kept_anagrams.h"

#include <cassert>

#include "engine/anagrams/word_set_key.h"

namespace quorlax {

namespace {

void Relocate(Anagram* anagram, AnagramStore::Entry* entry) {
    anagram->storeEntry = entry;
}

}  // namespace

KeptAnagrams::KeptAnagrams(const HashKeyTable& hashKeys, WeededList* weeded)
    : hashKeys_(hashKeys), weeded_(weeded) {
    store_.Init([this](Anagram* a) { Dispose(a); }, AnagramStore::kUnbounded, Relocate);
}

KeptAnagrams::~KeptAnagrams() {
    Empty();
}

void KeptAnagrams::Reset(int keepCount) {
    Empty();
    store_.Init([this](Anagram* a) { Dispose(a); }, keepCount, Relocate);
    tree_.Init({}, nullptr, keepCount);
    keepTree_ = treeWanted_;
    RebuildWeedIndex();
}

void KeptAnagrams::SetSubject(std::string_view subjectText) {
    WordSetKey(subjectText, false, subjectKeys_[0]);
    WordSetKey(subjectText, true, subjectKeys_[1]);
    for (int k = 0; k < 2; ++k) {
        subjectVariantKeys_[k] =
            HasSpellingVariant(subjectKeys_[k]) ? SpellingVariantKey(subjectKeys_[k]) : "";
    }
    subjectWords_ = WordCountOf(subjectText);
}

bool KeptAnagrams::IsSubjectKey(bool ignoreApostrophes) const {
    const int k = ignoreApostrophes ? 0 : 1;
    if (subjectKeys_[k].empty())
        return false;
    if (key_ == subjectKeys_[k])
        return true;
    return !subjectVariantKeys_[k].empty() && SpellingVariantKey(key_) == subjectVariantKeys_[k];
}

bool KeptAnagrams::OtherWordCount(int wordCount) const {
    return wordCount >= 0 && wordCount != subjectWords_;
}

void KeptAnagrams::Empty() {
    if (weeded_ != nullptr) {
        for (auto& entry : weeded_->entries)
            entry.anagram = nullptr;
    }
    // Every link is gone and the duplicate index goes whole, so disposal need
    // not undo them one by one; the records go with the pool, and are only
    // visited when some of them may hold heap parts.
    duplicates_.reset();
    checkDuplicates_ = true;
    resetting_ = true;
    if (anagram_detail::AnyHeapParts())
        store_.Clear();
    else
        store_.Abandon();
    resetting_ = false;
    tree_.Clear();
    pool_.Reset();
}

void KeptAnagrams::KeepTreeOrder(bool on) {
    treeWanted_ = on;
    if (on == keepTree_)
        return;
    keepTree_ = on;
    // The tree's shape comes from the whole history of the kept list, so one
    // begun midway would answer otherwise: it only starts on an empty list.
    assert(!on || store_.Empty());
    tree_.Clear();
}

bool KeptAnagrams::IsSubjectsOwn(std::string_view displayText, bool ignoreApostrophes,
                                 int wordCount) {
    if (subjectKeys_[ignoreApostrophes ? 0 : 1].empty() || OtherWordCount(wordCount))
        return false;
    WordSetKey(displayText, !ignoreApostrophes, key_);
    return IsSubjectKey(ignoreApostrophes);
}

bool KeptAnagrams::SameKey(const Anagram& kept) {
    const bool keepApostrophes = (kept.keeping & kept_state::kKeyKeepsApostrophes) != 0;
    WordSetKey(kept.KeySource(), keepApostrophes, keptKey_);
    return keptKey_ == key_;
}

StoreResult KeptAnagrams::StoreAnagram(AnagramPtr anagram, bool ignoreApostrophes, int wordCount) {
    assert(!anagram || anagram->storeEntry == nullptr);
    if (!anagram)
        return {StoreOutcome::Refused, nullptr};
    if (anagram.get_deleter().pool != &pool_) {
        AnagramPtr pooled(pool_.Make(anagram->words, anagram->displayText), AnagramDeleter(&pool_));
        pooled->score = anagram->score;
        pooled->marks = anagram->marks;
        pooled->wordCount = anagram->wordCount;
        pooled->textHash = anagram->textHash;
        anagram = std::move(pooled);
    }
    if (!duplicates_ && checkDuplicates_)
        duplicates_ = std::make_unique<DuplicateIndex>();
    if (checkDuplicates_ || !OtherWordCount(wordCount)) {
        WordSetKey(anagram->displayText, !ignoreApostrophes, key_);
        if (IsSubjectKey(ignoreApostrophes))
            return {StoreOutcome::Subject, nullptr};
    }
    // Only the duplicate index reads the hash.
    if (checkDuplicates_ && anagram->textHash == 0)
        anagram->textHash = hashKeys_.Hash(key_);

    // Equal hashes alone do not make duplicates: different word sets can
    // share one, so the index also compares the keys.
    Anagram* kept = nullptr;
    if (checkDuplicates_) {
        kept = duplicates_->Find(anagram->textHash,
                                 [this](const Anagram& candidate) { return SameKey(candidate); });
    }
    if (kept != nullptr) {
        if (kept->score <= anagram->score)
            return {StoreOutcome::Duplicate, nullptr};
        // Its removal makes room, so the new record cannot be refused below.
        Remove(kept->storeEntry);
    }
    // Both refuse and evict alike, being in the same state; only running
    // out of memory can part them, and then the tree goes until Reset.
    const bool inTree = keepTree_ && tree_.Insert(anagram.get(), anagram->score) != nullptr;
    AnagramStore::Entry* entry = store_.Insert(anagram.get(), anagram->score);
    if (keepTree_ && (inTree != (entry != nullptr) || tree_.Count() != store_.Count())) {
        keepTree_ = false;
        tree_.Clear();
    }
    if (entry == nullptr)
        return {StoreOutcome::Refused, nullptr};
    Anagram* stored = anagram.release();
    stored->storeEntry = entry;
    if (checkDuplicates_) {
        if (!ignoreApostrophes)
            stored->keeping |= kept_state::kKeyKeepsApostrophes;
        duplicates_->Add(*stored);
    }
    MatchWeeded(*stored);
    return {StoreOutcome::Stored, stored};
}

void KeptAnagrams::Destroy(Anagram& anagram) {
    if (anagram.storeEntry != nullptr)
        Remove(anagram.storeEntry);
}

void KeptAnagrams::Remove(AnagramStore::Entry* entry) {
    if (keepTree_) {
        const int position = AnagramStore::PositionOf(entry);
        OrderedStore<Anagram>::Entry* inTree =
            position == tree_.Count() ? tree_.Last() : tree_.At(position);
        assert(inTree != nullptr && inTree->Payload() == entry->Payload());
        tree_.Remove(inTree);
    }
    store_.RemoveAndDestroy(entry);
}

Anagram* KeptAnagrams::At(int position) const {
    const AnagramStore::Entry* entry = store_.At(position);
    return entry != nullptr ? entry->Payload() : nullptr;
}

Anagram* KeptAnagrams::ApproximateAt(int position) const {
    if (keepTree_) {
        const OrderedStore<Anagram>::Entry* entry = tree_.ApproximateAt(position);
        return entry != nullptr ? entry->Payload() : nullptr;
    }
    const AnagramStore::Entry* entry = store_.ApproximateAt(position);
    return entry != nullptr ? entry->Payload() : nullptr;
}

void KeptAnagrams::Dispose(Anagram* anagram) {
    if (!resetting_) {
        // Every link, not only when the weeded mark is set: an entry can still
        // point here after another anagram took over the mark.
        if (weeded_ != nullptr) {
            for (auto& entry : weeded_->entries) {
                if (entry.anagram == anagram)
                    entry.anagram = nullptr;
            }
        }
        if (duplicates_)
            duplicates_->Remove(*anagram);
        pool_.Free(anagram);
        return;
    }
    // The pool goes whole after this: only the record's heap parts need freeing.
    anagram->~Anagram();
}

void KeptAnagrams::RebuildWeedIndex() {
    weedIndex_.clear();
    if (weeded_ == nullptr || weeded_->entries.empty())
        return;
    weedIndex_.resize(kWeedBuckets);
    for (std::size_t i = 0; i < weeded_->entries.size(); ++i) {
        const std::uint32_t hash = hashKeys_.HashText(weeded_->entries[i].text, false);
        weedIndex_[hash % kWeedBuckets].push_back({hash, i});
    }
}

bool KeptAnagrams::IsLinked(const Anagram& anagram) const {
    for (const auto& entry : weeded_->entries) {
        if (entry.anagram == &anagram)
            return true;
    }
    return false;
}

void KeptAnagrams::MatchWeeded(Anagram& anagram) {
    if (weedIndex_.empty() || weeded_ == nullptr || weeded_->entries.empty())
        return;
    WordSetKey(anagram.displayText, false, key_);
    const std::uint32_t hash = hashKeys_.Hash(key_);
    const auto& bucket = weedIndex_[hash % kWeedBuckets];
    // Each entry went in at the front of its bucket, so the newest comes first.
    for (auto ref = bucket.rbegin(); ref != bucket.rend(); ++ref) {
        // Entries removed from the list since the index was built are skipped.
        if (ref->hash != hash || ref->position >= weeded_->entries.size())
            continue;
        WeededEntry& entry = weeded_->entries[ref->position];
        WordSetKey(entry.text, false, weedKey_);
        if (weedKey_ != key_)
            continue;
        anagram.marks |= anagram_mark::kWeeded;
        anagram.displayText.assign(entry.text, 0, kMaxDisplayText);
        Anagram* previous = entry.anagram;
        entry.anagram = &anagram;
        // The mark stays while another entry still links the old anagram.
        if (previous != nullptr && previous != &anagram && !IsLinked(*previous)) {
            previous->marks &= static_cast<std::uint8_t>(~anagram_mark::kWeeded);
        }
    }
}

}  // namespace quorlax
