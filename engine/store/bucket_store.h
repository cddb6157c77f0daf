// A key-ordered store for keys that take few distinct values: one bucket per
// key, holding its entries in order of arrival, the buckets in ascending key
// order. Insertion appends to its bucket and walking in order reads arrays
// front to back; the kept anagrams, hundreds of thousands of them over a few
// hundred scores, are kept in one. Standard library only.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace quorlax {

// The order, the bound and the statistics are those of an OrderedStore
// without a comparison: ascending key, equal keys in order of insertion, a
// full store refuses a key not below its highest and drops its last entries
// when it grows beyond its capacity, and the lowest key is lowered by every
// insertion and never raised. Whatever the store removes and destroys goes to
// the disposal function. Single-threaded.
//
// Entries live in their bucket's slots, in blocks that never move; a removed
// entry leaves a hole. When a bucket has as many holes as entries (and at
// least 32) it closes them, moving its entries: the relocation function is
// told each entry's new place. Entry pointers stay valid until the next
// removal; removing the last entry of a bucket (eviction) moves none.
//
// Positional access counts the entries of the buckets before the one that
// holds the position, then indexes into it: linear in the number of distinct
// keys, not in the number of entries.
template <typename T>
class BucketStore {
    struct Bucket;

  public:
    using Disposal = std::function<void(T* payload)>;
    class Entry;
    using Relocation = void (*)(T* payload, Entry* entry);

    class Entry {
      public:
        T* Payload() const { return payload_; }
        std::int32_t Key() const { return BucketOf(this)->key; }

      private:
        friend class BucketStore;
        T* payload_ = nullptr;  // none in a hole
    };

    static constexpr std::int32_t kNoLowestKey = INT32_MAX;
    static constexpr std::int32_t kNoHighestKey = INT32_MIN;
    static constexpr int kUnbounded = INT_MAX;
    // The positional cache holds at most this many entries around the last
    // position asked for, as in OrderedStore.
    static constexpr int kCacheEntries = 500;

    BucketStore() = default;
    BucketStore(const BucketStore&) = delete;
    BucketStore& operator=(const BucketStore&) = delete;
    ~BucketStore() { Clear(); }

    // Empties the bookkeeping and sets the parameters. Entries still held are
    // disposed of first, by the disposal function in force until now.
    void Init(Disposal disposal = {}, int capacity = kUnbounded, Relocation relocation = nullptr) {
        Clear();
        disposal_ = std::move(disposal);
        relocation_ = relocation;
        capacity_ = capacity;
        keySum_ = 0;
        lowestKey_ = kNoLowestKey;
        highestKey_ = kNoHighestKey;
    }

    // The new entry, or nullptr when it is refused by the capacity (the store
    // is full and the key is not below the highest key) or cannot be created.
    // When the store grows beyond its capacity the last entries are dropped.
    Entry* Insert(T* payload, std::int32_t key) {
        if (count_ >= capacity_ && key >= highestKey_)
            return nullptr;
        DropCache();
        Bucket* bucket = BucketFor(key);
        Entry* entry = bucket ? Append(*bucket, payload) : nullptr;
        if (!entry) {
            if (bucket && bucket->live == 0)
                DropBucket(bucket);
            return nullptr;
        }

        keySum_ += key;
        ++count_;
        if (key < lowestKey_)
            lowestKey_ = key;
        if (key > highestKey_)
            highestKey_ = key;
        while (count_ > capacity_) {
            if (Last() == entry)
                entry = nullptr;
            RemoveLast();
        }
        return entry;
    }

    // The entry at a position counted from 1, or nullptr outside 1..Count().
    // A miss rebuilds the cache window around the position exactly as
    // OrderedStore::At does.
    Entry* At(int position) const {
        if (position <= 0 || position > count_)
            return nullptr;
        if (cacheFirst_ != 0 && position >= cacheFirst_ && position <= cacheLast_)
            return cache_[static_cast<std::size_t>(position - cacheFirst_)];
        const int first = position <= 250 ? 1 : position - 250;
        int last = position < 249 ? 2 * position : position + 249;
        if (last > count_)
            last = count_;
        cache_.clear();
        cache_.reserve(kCacheEntries);
        for (Entry* entry = Select(first); static_cast<int>(cache_.size()) <= last - first;
             entry = Next(entry)) {
            cache_.push_back(entry);
        }
        cacheFirst_ = first;
        cacheLast_ = last;
        return cache_[static_cast<std::size_t>(position - first)];
    }

    // The entry at the position, or one of the same key shortly before it
    // when entries were removed from the middle of its bucket since the
    // bucket was last compacted. Costs no walk within a bucket.
    Entry* ApproximateAt(int position) const {
        if (position <= 0 || position > count_)
            return nullptr;
        int rank = position;
        const Bucket* bucket = BucketOfRank(rank);
        std::size_t slot = bucket->begin + static_cast<std::size_t>(rank - 1);
        if (slot >= bucket->slots.size())
            slot = bucket->slots.size() - 1;
        while (!bucket->slots[slot].payload_)
            ++slot;
        return &bucket->slots[slot];
    }

    Entry* First() const { return buckets_.empty() ? nullptr : FirstOf(*buckets_.front()); }
    Entry* Last() const { return buckets_.empty() ? nullptr : &buckets_.back()->slots.back(); }

    static Entry* Next(const Entry* entry) {
        const Bucket* bucket = BucketOf(entry);
        const Slots& slots = bucket->slots;
        for (std::size_t i = SlotOf(entry) + 1; i < slots.size(); ++i) {
            if (slots[i].payload_)
                return &slots[i];
        }
        return bucket->next ? FirstOf(*bucket->next) : nullptr;
    }

    static Entry* Previous(const Entry* entry) {
        const Bucket* bucket = BucketOf(entry);
        for (std::size_t i = SlotOf(entry); i > bucket->begin;) {
            if (bucket->slots[--i].payload_)
                return &bucket->slots[i];
        }
        return bucket->previous ? &bucket->previous->slots.back() : nullptr;
    }

    // Position (from 1) of a stored entry.
    static int PositionOf(const Entry* entry) {
        const Bucket* bucket = BucketOf(entry);
        const std::size_t slot = SlotOf(entry);
        int position = 1;
        if (bucket->Holes() == 0) {
            position += static_cast<int>(slot - bucket->begin);
        } else {
            for (std::size_t i = bucket->begin; i < slot; ++i)
                position += bucket->slots[i].payload_ != nullptr;
        }
        for (const Bucket* before = bucket->previous; before; before = before->previous)
            position += before->live;
        return position;
    }

    // Calls fn(Entry*) for the entries at positions first..last, in order;
    // positions outside 1..Count() are left out. fn must not change the store.
    template <typename Fn>
    void ForRange(int first, int last, Fn&& fn) const {
        if (first < 1)
            first = 1;
        if (last > count_)
            last = count_;
        if (first > last)
            return;
        Entry* entry = Select(first);
        for (int position = first; position <= last; ++position) {
            Entry* next = position < last ? Next(entry) : nullptr;
            fn(entry);
            entry = next;
        }
    }

    // Calls fn(const Entry&) for every entry in order, fetching payloads a
    // few places ahead: they lie in order of arrival, so a walk in key order
    // would otherwise wait on memory at each one. fn must not change the
    // store.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        constexpr std::size_t kAhead = 16;
        for (const auto& bucket : buckets_) {
            const Slots& slots = bucket->slots;
            const std::size_t size = slots.size();
            for (std::size_t i = bucket->begin; i < size; ++i) {
                if (i + kAhead < size) {
                    const char* ahead = reinterpret_cast<const char*>(slots[i + kAhead].payload_);
                    Prefetch(ahead);
                    if (ahead)
                        Prefetch(ahead + 64);
                }
                if (slots[i].payload_)
                    fn(slots[i]);
            }
        }
    }

    // Unlinks the entry, which may move others of its key (see Relocation);
    // the payload is returned untouched, not disposed of.
    T* Remove(Entry* entry) {
        T* payload = entry->payload_;
        Bucket* bucket = BucketOf(entry);
        const std::int32_t key = bucket->key;
        Slots& slots = bucket->slots;
        // Removing the last of a bucket (as eviction does) moves nothing, so
        // the entry Insert has just appended stays where it is.
        const bool inside = SlotOf(entry) + 1 < slots.size();
        entry->payload_ = nullptr;
        --bucket->live;
        if (bucket->live == 0) {
            DropBucket(bucket);
        } else {
            while (!slots.back().payload_)
                slots.pop_back();
            while (!slots[bucket->begin].payload_)
                ++bucket->begin;
            // Holes make walks and positions slower; closing them now and
            // then keeps that bounded by the live entries.
            if (inside && slots.size() - static_cast<std::size_t>(bucket->live) >=
                              std::max<std::size_t>(32, static_cast<std::size_t>(bucket->live)))
                Compact(*bucket);
        }
        keySum_ -= key;
        --count_;
        DropCache();
        if (key == highestKey_)
            highestKey_ = count_ > 0 ? Last()->Key() : kNoHighestKey;
        return payload;
    }

    void RemoveAndDestroy(Entry* entry) {
        T* payload = Remove(entry);
        if (disposal_)
            disposal_(payload);
    }

    void RemoveLast() {
        if (count_ == 0)
            return;
        RemoveAndDestroy(Last());
        highestKey_ = count_ > 0 ? Last()->Key() : kNoHighestKey;
    }

    // Disposes of every entry. The lowest and highest keys are kept; Init
    // resets them for a store that is to be reused.
    void Clear() {
        if (disposal_) {
            for (Entry* entry = First(); entry; entry = Next(entry))
                disposal_(entry->payload_);
        }
        buckets_.clear();
        keys_.clear();
        spare_.clear();
        recent_.fill(nullptr);
        count_ = 0;
        keySum_ = 0;
        DropCache();
    }

    // Forgets every entry without disposing of them: for payloads that their
    // owner frees in bulk.
    void Abandon() {
        Disposal disposal = std::move(disposal_);
        disposal_ = nullptr;
        Clear();
        disposal_ = std::move(disposal);
    }

    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    int Capacity() const { return capacity_; }
    // Changes the bound for later insertions; entries beyond it stay until
    // the caller removes them.
    void SetCapacity(int capacity) { capacity_ = capacity; }
    std::int64_t KeySum() const { return keySum_; }
    // Lowered by every insertion, never raised by removals.
    std::int32_t LowestKey() const { return lowestKey_; }
    std::int32_t HighestKey() const { return highestKey_; }
    // The number of distinct keys held.
    int KeyCount() const { return static_cast<int>(buckets_.size()); }

    // The cached positions, 0 and 0 when there is no window.
    int CacheFirst() const { return cacheFirst_; }
    int CacheLast() const { return cacheLast_; }

    // Checks the buckets' order and links, every entry's place, the counts
    // and the key sum. For tests; linear in the count.
    bool CheckInvariants() const {
        if (keys_.size() != buckets_.size())
            return false;
        int count = 0;
        std::int64_t sum = 0;
        const Bucket* previous = nullptr;
        for (std::size_t b = 0; b < buckets_.size(); ++b) {
            const Bucket* bucket = buckets_[b].get();
            if (bucket->key != keys_[b] || bucket->previous != previous ||
                (previous && (previous->next != bucket || previous->key >= bucket->key)))
                return false;
            const Slots& slots = bucket->slots;
            if (bucket->live <= 0 || bucket->begin >= slots.size() ||
                !slots[bucket->begin].payload_ || !slots.back().payload_)
                return false;
            int live = 0;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const Entry* entry = &slots[i];
                if (!entry->payload_)
                    continue;
                if (i < bucket->begin || BucketOf(entry) != bucket || SlotOf(entry) != i)
                    return false;
                ++live;
                sum += bucket->key;
            }
            if (live != bucket->live)
                return false;
            count += live;
            previous = bucket;
        }
        if ((previous && previous->next) || count != count_ || sum != keySum_)
            return false;
        return count_ == 0 || highestKey_ == Last()->Key();
    }

  private:
    // Entries sit in blocks aligned to their size, each headed by its
    // bucket and the slot of its first entry: an entry is one pointer, and
    // its bucket and slot follow from its address.
    static constexpr std::size_t kBlockBytes = 1024;
    struct Block {
        static constexpr std::size_t kEntries =
            (kBlockBytes - sizeof(Bucket*) - sizeof(std::size_t)) / sizeof(Entry);
        Bucket* bucket = nullptr;
        std::size_t first = 0;  // slot of entries[0]
        Entry entries[kEntries];
    };
    struct BlockDeleter {
        void operator()(Block* block) const {
            block->~Block();
            ::operator delete (block, std::align_val_t{kBlockBytes});
        }
    };
    using BlockPtr = std::unique_ptr<Block, BlockDeleter>;

    static const Block& BlockOf(const Entry* entry) {
        return *reinterpret_cast<const Block*>(reinterpret_cast<std::uintptr_t>(entry) &
                                               ~std::uintptr_t{kBlockBytes - 1});
    }
    static Bucket* BucketOf(const Entry* entry) { return BlockOf(entry).bucket; }
    static std::size_t SlotOf(const Entry* entry) {
        const Block& block = BlockOf(entry);
        return block.first + static_cast<std::size_t>(entry - block.entries);
    }

    // A bucket's entries in blocks that never move: growing copies nothing,
    // and a long bucket has at most one block of room to spare.
    class Slots {
      public:
        std::size_t size() const { return size_; }
        Entry& operator[](std::size_t i) const {
            return blocks_[i / Block::kEntries]->entries[i % Block::kEntries];
        }
        Entry& back() const { return (*this)[size_ - 1]; }
        // A slot at the end, or nullptr when it cannot be made.
        Entry* Add(Bucket* owner) {
            if (size_ == blocks_.size() * Block::kEntries && !Grow(owner))
                return nullptr;
            return &(*this)[size_++];
        }
        void pop_back() { --size_; }
        // To fewer slots; the blocks beyond them go.
        void Shrink(std::size_t size) {
            size_ = size;
            blocks_.resize((size + Block::kEntries - 1) / Block::kEntries);
        }
        // Keeps one block for the bucket's next key (the bucket stays its owner).
        void clear() {
            size_ = 0;
            blocks_.resize(std::min<std::size_t>(blocks_.size(), 1));
        }

      private:
        bool Grow(Bucket* owner) {
            try {
                blocks_.reserve(blocks_.size() + 1);
                void* room = ::operator new (sizeof(Block), std::align_val_t{kBlockBytes});
                BlockPtr block(new (room) Block);
                block->bucket = owner;
                block->first = blocks_.size() * Block::kEntries;
                blocks_.push_back(std::move(block));
                return true;
            } catch (const std::bad_alloc&) {
                return false;
            }
        }

        std::vector<BlockPtr> blocks_;
        std::size_t size_ = 0;
    };

    struct Bucket {
        std::int32_t key = 0;
        int live = 0;           // entries present
        std::size_t begin = 0;  // slots before it are empty
        Slots slots;            // in order of arrival, with holes where some were removed
        Bucket* previous = nullptr;
        Bucket* next = nullptr;

        std::size_t Holes() const { return slots.size() - begin - static_cast<std::size_t>(live); }
    };

    static void Prefetch([[maybe_unused]] const void* address) {
#if defined(__GNUC__)
        __builtin_prefetch(address);
#endif
    }

    static Entry* FirstOf(const Bucket& bucket) {
        return &bucket.slots[bucket.begin];
    }

    // The bucket of the key, made when there is none; nullptr when it cannot
    // be made.
    Bucket* BucketFor(std::int32_t key) {
        Bucket*& recent = recent_[RecentSlot(key)];
        if (recent && recent->key == key)
            return recent;
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        const auto index = static_cast<std::size_t>(at - keys_.begin());
        if (at != keys_.end() && *at == key)
            return recent = buckets_[index].get();
        try {
            std::unique_ptr<Bucket> made;
            if (spare_.empty()) {
                made = std::make_unique<Bucket>();
            } else {
                made = std::move(spare_.back());
                spare_.pop_back();
            }
            keys_.reserve(keys_.size() + 1);
            buckets_.reserve(buckets_.size() + 1);
            Bucket* bucket = made.get();
            bucket->key = key;
            bucket->live = 0;
            bucket->begin = 0;
            bucket->slots.clear();
            bucket->previous = index > 0 ? buckets_[index - 1].get() : nullptr;
            bucket->next = index < buckets_.size() ? buckets_[index].get() : nullptr;
            if (bucket->previous)
                bucket->previous->next = bucket;
            if (bucket->next)
                bucket->next->previous = bucket;
            keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(index), key);
            buckets_.insert(buckets_.begin() + static_cast<std::ptrdiff_t>(index), std::move(made));
            return recent = bucket;
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    Entry* Append(Bucket& bucket, T* payload) {
        Entry* entry = bucket.slots.Add(&bucket);
        if (!entry)
            return nullptr;
        entry->payload_ = payload;
        ++bucket.live;
        return entry;
    }

    // Unlinks an empty bucket and keeps it, with its array, for a later key.
    void DropBucket(Bucket* bucket) {
        if (recent_[RecentSlot(bucket->key)] == bucket)
            recent_[RecentSlot(bucket->key)] = nullptr;
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), bucket->key);
        assert(at != keys_.end() && *at == bucket->key);
        const auto index = at - keys_.begin();
        if (bucket->previous)
            bucket->previous->next = bucket->next;
        if (bucket->next)
            bucket->next->previous = bucket->previous;
        std::unique_ptr<Bucket> kept = std::move(buckets_[static_cast<std::size_t>(index)]);
        keys_.erase(at);
        buckets_.erase(buckets_.begin() + index);
        kept->slots.clear();
        // A spare is only a cache: when it cannot be kept it goes.
        try {
            spare_.push_back(std::move(kept));
        } catch (const std::bad_alloc&) {
        }
    }

    void Compact(Bucket& bucket) {
        Slots& slots = bucket.slots;
        std::size_t to = 0;
        for (std::size_t from = bucket.begin; from < slots.size(); ++from) {
            Entry& entry = slots[from];
            if (!entry.payload_)
                continue;
            if (from != to) {
                Entry& moved = slots[to];
                moved.payload_ = entry.payload_;
                entry.payload_ = nullptr;
                if (relocation_)
                    relocation_(moved.payload_, &moved);
            }
            ++to;
        }
        slots.Shrink(to);
        bucket.begin = 0;
    }

    // The bucket holding the rank-th entry (1-based, within 1..count_), the
    // rank made relative to that bucket; searched from the nearer end.
    const Bucket* BucketOfRank(int& rank) const {
        if (rank <= count_ / 2) {
            for (const auto& bucket : buckets_) {
                if (rank <= bucket->live)
                    return bucket.get();
                rank -= bucket->live;
            }
        }
        int after = count_ - rank;  // entries after the position
        for (auto b = buckets_.rbegin(); b != buckets_.rend(); ++b) {
            if (after < (*b)->live) {
                rank = (*b)->live - after;
                return b->get();
            }
            after -= (*b)->live;
        }
        assert(false);
        return nullptr;
    }

    // The entry at a position in 1..count_.
    Entry* Select(int position) const {
        int rank = position;
        const Bucket* bucket = BucketOfRank(rank);
        if (bucket->Holes() == 0)
            return &bucket->slots[bucket->begin + static_cast<std::size_t>(rank - 1)];
        for (std::size_t i = bucket->begin;; ++i) {
            if (bucket->slots[i].payload_ && --rank == 0)
                return &bucket->slots[i];
        }
    }

    void DropCache() const {
        cacheFirst_ = 0;
        cacheLast_ = 0;
    }

    // Buckets in use by their key's slot, so that most insertions skip the
    // search; a slot answers only for the key its bucket has.
    static constexpr std::size_t kRecent = 256;
    static std::size_t RecentSlot(std::int32_t key) {
        return static_cast<std::uint32_t>(key) % kRecent;
    }
    std::array<Bucket*, kRecent> recent_{};
    std::vector<std::int32_t> keys_;  // the buckets' keys, ascending, for the search
    std::vector<std::unique_ptr<Bucket>> buckets_;
    std::vector<std::unique_ptr<Bucket>> spare_;
    Disposal disposal_;
    Relocation relocation_ = nullptr;
    int count_ = 0;
    int capacity_ = kUnbounded;
    std::int64_t keySum_ = 0;
    std::int32_t lowestKey_ = kNoLowestKey;
    std::int32_t highestKey_ = kNoHighestKey;

    mutable int cacheFirst_ = 0;
    mutable int cacheLast_ = 0;
    mutable std::vector<Entry*> cache_;
};

}  // namespace quorlax
