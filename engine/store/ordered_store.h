// The engine's ordered container: a red-black tree of payload references with
// an int32 key, an optional bound that keeps only the best entries, running
// statistics of the keys, and positional access for list views that page
// through it. Standard library only; used for the subword stores and the kept
// anagrams.
#pragma once

#include <cassert>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/store/key_figures.h"
#include "engine/store/position_window.h"

namespace quorlax {

// Entries are ordered by the comparison of their payloads when one is given
// (it answers negative when its first argument goes before the second, 0 when
// they are equal), otherwise by ascending key. An entry equal to stored ones
// goes after all of them, so equal entries stay in the order of insertion.
//
// The store owns its entries, not the payloads: whatever it removes and
// destroys (RemoveAndDestroy, RemoveLast, Clear, destruction) is handed to the
// disposal function, which may free it. Entry pointers stay valid until their
// entry is removed. Single-threaded, like the rest of the engine.
//
// Each entry also records the size of its subtree, so that positional access
// costs one descent instead of a walk from the first entry.
template <typename T>
class OrderedStore {
  public:
    using Comparison = int (*)(const T* a, const T* b);
    using Disposal = std::function<void(T* payload)>;

    class Entry {
      public:
        T* Payload() const { return payload_; }
        std::int32_t Key() const { return key_; }

      private:
        friend class OrderedStore;
        T* payload_ = nullptr;
        std::int32_t key_ = 0;
        // Entries in the subtree rooted here, and the colour in the same
        // word: a kept list holds an entry per anagram.
        std::uint32_t size_ : 31 = 0;
        std::uint32_t red_ : 1 = 0;
        Entry* left_ = nullptr;
        Entry* right_ = nullptr;
        Entry* parent_ = nullptr;  // also links the free list
    };

    static constexpr std::int32_t kNoLowestKey = KeyFigures::kNoLowestKey;
    static constexpr std::int32_t kNoHighestKey = KeyFigures::kNoHighestKey;
    static constexpr int kUnbounded = INT_MAX;
    static constexpr int kCacheEntries = PositionWindow<Entry>::kEntries;

    OrderedStore() = default;
    OrderedStore(const OrderedStore&) = delete;
    OrderedStore& operator=(const OrderedStore&) = delete;
    ~OrderedStore() { Clear(); }

    // Empties the bookkeeping and sets the three parameters. Entries still
    // held are disposed of first, by the disposal function in force until now.
    void Init(Disposal disposal = {}, Comparison comparison = nullptr, int capacity = kUnbounded) {
        Clear();
        disposal_ = std::move(disposal);
        comparison_ = comparison;
        capacity_ = capacity;
        figures_ = {};
    }

    // The new entry, or nullptr when it is refused by the capacity (the store
    // is full and the key is not below the highest key) or cannot be created.
    // When the store grows beyond its capacity the last entries are dropped.
    Entry* Insert(T* payload, std::int32_t key) {
        if (count_ >= capacity_ && key >= figures_.highest)
            return nullptr;
        window_.Drop();
        Entry* entry = Allocate();
        if (!entry)
            return nullptr;
        entry->payload_ = payload;
        entry->key_ = key;
        entry->size_ = 1;
        entry->left_ = entry->right_ = nullptr;
        entry->red_ = true;

        Entry* parent = nullptr;
        Entry** link = &root_;
        if (comparison_) {
            while (*link) {
                parent = *link;
                ++parent->size_;
                link =
                    comparison_(payload, parent->payload_) < 0 ? &parent->left_ : &parent->right_;
            }
        } else {
            while (*link) {
                parent = *link;
                ++parent->size_;
                link = key < parent->key_ ? &parent->left_ : &parent->right_;
            }
        }
        *link = entry;
        entry->parent_ = parent;
        InsertFixup(entry);

        figures_.Added(key);
        ++count_;
        while (count_ > capacity_) {
            if (Last() == entry)
                entry = nullptr;
            RemoveLast();
        }
        return entry;
    }

    // An entry whose payload compares equal to the probe, or nullptr.
    // REQUIRES: a comparison.
    Entry* Find(const T* probe) const {
        assert(comparison_);
        if (!comparison_)
            return nullptr;
        Entry* node = root_;
        while (node) {
            int order = comparison_(probe, node->payload_);
            if (order == 0)
                return node;
            node = order < 0 ? node->left_ : node->right_;
        }
        return nullptr;
    }

    // The entry at a position counted from 1, or nullptr outside 1..Count().
    // A miss rebuilds the window around it (see PositionWindow::At).
    Entry* At(int position) const {
        if (position <= 0 || position > count_)
            return nullptr;
        return window_.At(
            position, count_, [this](int first) { return Select(first); },
            [](Entry* entry) { return Next(entry); });
    }

    // One descent that assumes a perfectly balanced tree: the entry at the
    // position in such a tree, otherwise one near it. Cheap enough to call
    // whenever the kept list changes.
    Entry* ApproximateAt(int position) const {
        if (position <= 0 || position > count_)
            return nullptr;
        int step = count_ / 2;
        int c = step;
        Entry* node = root_;
        while (c != position) {
            if (step > 1)
                step /= 2;
            Entry* child = c > position ? node->left_ : node->right_;
            if (!child)
                break;
            node = child;
            c += c > position ? -step : step;
        }
        return node;
    }

    Entry* First() const { return root_ ? Leftmost(root_) : nullptr; }
    Entry* Last() const { return root_ ? Rightmost(root_) : nullptr; }

    static Entry* Next(const Entry* entry) {
        if (entry->right_)
            return Leftmost(entry->right_);
        const Entry* node = entry;
        while (node->parent_ && node == node->parent_->right_)
            node = node->parent_;
        return node->parent_;
    }

    static Entry* Previous(const Entry* entry) {
        if (entry->left_)
            return Rightmost(entry->left_);
        const Entry* node = entry;
        while (node->parent_ && node == node->parent_->left_)
            node = node->parent_;
        return node->parent_;
    }

    // Position (from 1) of a stored entry.
    static int PositionOf(const Entry* entry) {
        int position = static_cast<int>(SizeOf(entry->left_)) + 1;
        for (const Entry* node = entry; node->parent_; node = node->parent_) {
            if (node == node->parent_->right_) {
                position += static_cast<int>(SizeOf(node->parent_->left_)) + 1;
            }
        }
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

    // Unlinks the entry and frees it, keeping the tree balanced; the payload
    // is returned untouched, not disposed of.
    T* Remove(Entry* entry) {
        T* payload = entry->payload_;
        const std::int32_t key = entry->key_;
        Erase(entry);
        Release(entry);
        figures_.sum -= key;
        --count_;
        window_.Drop();
        if (key == figures_.highest)
            figures_.highest = root_ ? Last()->key_ : kNoHighestKey;
        return payload;
    }

    void RemoveAndDestroy(Entry* entry) {
        T* payload = Remove(entry);
        if (disposal_)
            disposal_(payload);
    }

    void RemoveLast() {
        if (!root_)
            return;
        RemoveAndDestroy(Last());
        figures_.highest = root_ ? Last()->key_ : kNoHighestKey;
    }

    // Disposes of every entry. The lowest and highest keys are kept; Init
    // resets them for a store that is to be reused.
    void Clear() {
        if (disposal_) {
            for (Entry* entry = First(); entry; entry = Next(entry))
                disposal_(entry->payload_);
        }
        root_ = nullptr;
        count_ = 0;
        figures_.sum = 0;
        window_.Drop();
        chunks_.clear();
        chunkUsed_ = 0;
        free_ = nullptr;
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
    std::int64_t KeySum() const { return figures_.sum; }
    // Lowered by every insertion, never raised by removals.
    std::int32_t LowestKey() const { return figures_.lowest; }
    std::int32_t HighestKey() const { return figures_.highest; }
    bool HasComparison() const { return comparison_ != nullptr; }

    // The cached positions, 0 and 0 when there is no window.
    int CacheFirst() const { return window_.First(); }
    int CacheLast() const { return window_.Last(); }

    const Entry* Root() const { return root_; }

    // Checks the red-black properties, the links, the subtree sizes, the
    // order and the key sum. For tests; linear in the count.
    bool CheckInvariants() const {
        if (!root_)
            return count_ == 0 && figures_.sum == 0;
        if (root_->red_ || root_->parent_)
            return false;
        std::int64_t sum = 0;
        if (CheckSubtree(root_, sum) < 0)
            return false;
        if (static_cast<int>(root_->size_) != count_ || sum != figures_.sum)
            return false;
        for (Entry* entry = First(); Next(entry); entry = Next(entry)) {
            if (GoesBefore(Next(entry), entry))
                return false;
        }
        return true;
    }

  private:
    static std::uint32_t SizeOf(const Entry* entry) { return entry ? entry->size_ : 0; }
    static bool IsRed(const Entry* entry) { return entry && entry->red_; }
    static bool IsBlack(const Entry* entry) { return !entry || !entry->red_; }

    static Entry* Leftmost(Entry* node) {
        while (node->left_)
            node = node->left_;
        return node;
    }
    static Entry* Rightmost(Entry* node) {
        while (node->right_)
            node = node->right_;
        return node;
    }

    bool GoesBefore(const Entry* a, const Entry* b) const {
        return comparison_ ? comparison_(a->payload_, b->payload_) < 0 : a->key_ < b->key_;
    }

    // The entry at a position in 1..count_.
    Entry* Select(int position) const {
        Entry* node = root_;
        std::uint32_t rank = static_cast<std::uint32_t>(position);
        for (;;) {
            const std::uint32_t left = SizeOf(node->left_);
            if (rank == left + 1)
                return node;
            if (rank <= left) {
                node = node->left_;
            } else {
                rank -= left + 1;
                node = node->right_;
            }
        }
    }

    void ReplaceChild(Entry* old, Entry* replacement) {
        Entry* parent = old->parent_;
        if (!parent) {
            root_ = replacement;
        } else if (old == parent->left_) {
            parent->left_ = replacement;
        } else {
            parent->right_ = replacement;
        }
    }

    void RotateLeft(Entry* x) {
        Entry* y = x->right_;
        x->right_ = y->left_;
        if (y->left_)
            y->left_->parent_ = x;
        ReplaceChild(x, y);
        y->parent_ = x->parent_;
        y->left_ = x;
        x->parent_ = y;
        y->size_ = x->size_;
        x->size_ = SizeOf(x->left_) + SizeOf(x->right_) + 1;
    }

    void RotateRight(Entry* x) {
        Entry* y = x->left_;
        x->left_ = y->right_;
        if (y->right_)
            y->right_->parent_ = x;
        ReplaceChild(x, y);
        y->parent_ = x->parent_;
        y->right_ = x;
        x->parent_ = y;
        y->size_ = x->size_;
        x->size_ = SizeOf(x->left_) + SizeOf(x->right_) + 1;
    }

    void InsertFixup(Entry* entry) {
        while (entry != root_ && entry->parent_->red_) {
            Entry* parent = entry->parent_;
            Entry* grand = parent->parent_;  // a red parent is never the root
            if (parent == grand->left_) {
                Entry* uncle = grand->right_;
                if (IsRed(uncle)) {
                    parent->red_ = false;
                    uncle->red_ = false;
                    grand->red_ = true;
                    entry = grand;
                } else {
                    if (entry == parent->right_) {
                        entry = parent;
                        RotateLeft(entry);
                        parent = entry->parent_;
                    }
                    parent->red_ = false;
                    grand->red_ = true;
                    RotateRight(grand);
                }
            } else {
                Entry* uncle = grand->left_;
                if (IsRed(uncle)) {
                    parent->red_ = false;
                    uncle->red_ = false;
                    grand->red_ = true;
                    entry = grand;
                } else {
                    if (entry == parent->left_) {
                        entry = parent;
                        RotateRight(entry);
                        parent = entry->parent_;
                    }
                    parent->red_ = false;
                    grand->red_ = true;
                    RotateLeft(grand);
                }
            }
        }
        root_->red_ = false;
    }

    // Unlinks z; a node with two children is replaced by its in-order
    // successor, so the order of the remaining entries is unchanged.
    void Erase(Entry* z) {
        Entry* y = z;  // the node that leaves its place in the tree
        Entry* x;      // the node that takes y's place (may be null)
        Entry* xParent;
        if (!z->left_) {
            x = z->right_;
        } else if (!z->right_) {
            x = z->left_;
        } else {
            y = Leftmost(z->right_);
            x = y->right_;
        }
        for (Entry* node = y->parent_; node; node = node->parent_)
            --node->size_;

        bool removedRed;
        if (y != z) {
            z->left_->parent_ = y;
            y->left_ = z->left_;
            if (y != z->right_) {
                xParent = y->parent_;
                if (x)
                    x->parent_ = xParent;
                xParent->left_ = x;
                y->right_ = z->right_;
                z->right_->parent_ = y;
            } else {
                xParent = y;
            }
            ReplaceChild(z, y);
            y->parent_ = z->parent_;
            removedRed = y->red_;
            y->red_ = z->red_;
            y->size_ = z->size_;  // already counts one fewer
        } else {
            xParent = z->parent_;
            if (x)
                x->parent_ = xParent;
            ReplaceChild(z, x);
            removedRed = z->red_;
        }
        if (!removedRed)
            EraseFixup(x, xParent);
    }

    void EraseFixup(Entry* x, Entry* xParent) {
        while (x != root_ && IsBlack(x)) {
            if (x == xParent->left_) {
                Entry* w = xParent->right_;
                if (IsRed(w)) {
                    w->red_ = false;
                    xParent->red_ = true;
                    RotateLeft(xParent);
                    w = xParent->right_;
                }
                if (IsBlack(w->left_) && IsBlack(w->right_)) {
                    w->red_ = true;
                    x = xParent;
                    xParent = xParent->parent_;
                } else {
                    if (IsBlack(w->right_)) {
                        w->left_->red_ = false;
                        w->red_ = true;
                        RotateRight(w);
                        w = xParent->right_;
                    }
                    w->red_ = xParent->red_;
                    xParent->red_ = false;
                    if (w->right_)
                        w->right_->red_ = false;
                    RotateLeft(xParent);
                    x = root_;
                }
            } else {
                Entry* w = xParent->left_;
                if (IsRed(w)) {
                    w->red_ = false;
                    xParent->red_ = true;
                    RotateRight(xParent);
                    w = xParent->left_;
                }
                if (IsBlack(w->left_) && IsBlack(w->right_)) {
                    w->red_ = true;
                    x = xParent;
                    xParent = xParent->parent_;
                } else {
                    if (IsBlack(w->left_)) {
                        w->right_->red_ = false;
                        w->red_ = true;
                        RotateLeft(w);
                        w = xParent->left_;
                    }
                    w->red_ = xParent->red_;
                    xParent->red_ = false;
                    if (w->left_)
                        w->left_->red_ = false;
                    RotateRight(xParent);
                    x = root_;
                }
            }
        }
        if (x)
            x->red_ = false;
    }

    // Black height of the subtree, or -1 when something is wrong in it.
    int CheckSubtree(const Entry* node, std::int64_t& sum) const {
        if (!node)
            return 0;
        sum += node->key_;
        for (const Entry* child : {node->left_, node->right_}) {
            if (child && (child->parent_ != node || (node->red_ && child->red_)))
                return -1;
        }
        if (node->size_ != SizeOf(node->left_) + SizeOf(node->right_) + 1)
            return -1;
        const int left = CheckSubtree(node->left_, sum);
        const int right = CheckSubtree(node->right_, sum);
        if (left < 0 || left != right)
            return -1;
        return left + (node->red_ ? 0 : 1);
    }

    // Entries come from chunks that grow with the store, and go back to a free
    // list on removal: a full kept list replaces its worst entry over and over.
    Entry* Allocate() {
        if (free_) {
            Entry* entry = free_;
            free_ = entry->parent_;
            return entry;
        }
        if (chunks_.empty() || chunkUsed_ == ChunkSize(chunks_.size() - 1)) {
            try {
                chunks_.push_back(std::make_unique<Entry[]>(ChunkSize(chunks_.size())));
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
            chunkUsed_ = 0;
        }
        return &chunks_.back()[chunkUsed_++];
    }

    void Release(Entry* entry) {
        entry->parent_ = free_;
        free_ = entry;
    }

    static std::size_t ChunkSize(std::size_t index) {
        return index < 8 ? std::size_t{32} << index : std::size_t{8192};
    }

    Entry* root_ = nullptr;
    Comparison comparison_ = nullptr;
    Disposal disposal_;
    int count_ = 0;
    int capacity_ = kUnbounded;
    KeyFigures figures_;

    PositionWindow<Entry> window_;

    std::vector<std::unique_ptr<Entry[]>> chunks_;
    std::size_t chunkUsed_ = 0;
    Entry* free_ = nullptr;
};

}  // namespace quorlax
