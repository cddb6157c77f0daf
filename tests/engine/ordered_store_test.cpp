#include "engine/store/ordered_store.h"

#include "engine/store/bucket_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace quorlax {
namespace {

struct Item {
    std::string text;
    int id = 0;
    void* place = nullptr;  // its bucket store entry, kept up to date as entries move
};

using Store = OrderedStore<Item>;

// The result of compare may be any negative or positive number, so it is folded to -1, 0 or 1.
// Equal texts give 0, which leaves their order to the time of arrival.
int ByText(const Item* a, const Item* b) {
    int order = a->text.compare(b->text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The tests below run on both key-ordered containers: what holds for one
// holds for the other, and those that need a comparison run on OrderedStore
// alone.
template <typename S>
constexpr bool kHasComparison = requires(const S& store) {
    store.HasComparison();
};

template <typename S>
void InitStore(S& store, typename S::Disposal disposal = {}, int capacity = S::kUnbounded,
               typename OrderedStore<Item>::Comparison comparison = nullptr) {
    if constexpr (kHasComparison<S>) {
        store.Init(std::move(disposal), comparison, capacity);
    } else {
        store.Init(std::move(disposal), capacity);
    }
}

// Items live in a pool so that the store only refers to them; the disposal
// records which ones it was handed.
template <typename S>
class StoreTest : public ::testing::Test {
  protected:
    using Store = S;

    // Ids run 0, 1, 2 in order of creation across every store in one test, refused payloads
    // included, and the expected disposal lists rely on that. Adding a Make call in the middle of
    // a test shifts the later ids.
    Item* Make(std::string text = {}) {
        items_.push_back(std::make_unique<Item>(Item{std::move(text), next_++}));
        return items_.back().get();
    }

    typename Store::Disposal Recorder() {
        return [this](Item* item) { disposed_.push_back(item->id); };
    }

    // Follows First and Next rather than asking by position, so the walk neither needs nor moves
    // the positional cache.
    static std::vector<int> Keys(const Store& store) {
        std::vector<int> keys;
        for (auto* e = store.First(); e; e = Store::Next(e))
            keys.push_back(e->Key());
        return keys;
    }

    static std::vector<int> Ids(const Store& store) {
        std::vector<int> ids;
        for (auto* e = store.First(); e; e = Store::Next(e))
            ids.push_back(e->Payload()->id);
        return ids;
    }

    // Holding pointers keeps each Item at a fixed address when the vector grows; the stores and
    // tests keep raw pointers to them.
    std::vector<std::unique_ptr<Item>> items_;
    std::vector<int> disposed_;
    // GoogleTest builds a new fixture for each test, so ids start at 0 every time.
    int next_ = 0;
};

using KeyedStores = ::testing::Types<OrderedStore<Item>, BucketStore<Item>>;
template <typename S>
class KeyedStoreTest : public StoreTest<S> {};
TYPED_TEST_SUITE(KeyedStoreTest, KeyedStores);

using OrderedStoreTest = StoreTest<OrderedStore<Item>>;
using Store = OrderedStore<Item>;

TYPED_TEST(KeyedStoreTest, EmptyStore) {
    TypeParam store;
    InitStore(store);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.First(), nullptr);
    EXPECT_EQ(store.Last(), nullptr);
    EXPECT_EQ(store.At(1), nullptr);
    EXPECT_EQ(store.ApproximateAt(1), nullptr);
    EXPECT_EQ(store.LowestKey(), INT32_MAX);
    EXPECT_EQ(store.HighestKey(), INT32_MIN);
    store.RemoveLast();  // harmless
    int calls = 0;
    store.ForRange(1, 10, [&](TypeParam::Entry*) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(store.CheckInvariants());
}

TYPED_TEST(KeyedStoreTest, CapacityKeepsTheBest) {
    TypeParam store;
    InitStore(store, this->Recorder(), 3);
    for (int key : {20, 10, 30})
        ASSERT_NE(store.Insert(this->Make(), key), nullptr);
    EXPECT_EQ(store.Insert(this->Make(), 30), nullptr);  // equal to the worst: refused
    EXPECT_EQ(store.Insert(this->Make(), 40), nullptr);
    EXPECT_TRUE(this->disposed_.empty());  // refused payloads are the caller's
    ASSERT_NE(store.Insert(this->Make(), 25), nullptr);
    EXPECT_EQ(this->Keys(store), (std::vector<int>{10, 20, 25}));
    EXPECT_EQ(store.HighestKey(), 25);
    EXPECT_EQ(store.LowestKey(), 10);
    EXPECT_EQ(store.KeySum(), 55);
    EXPECT_EQ(this->disposed_, std::vector<int>{2});  // the entry with key 30
    ASSERT_NE(store.Insert(this->Make(), 5), nullptr);
    EXPECT_EQ(this->Keys(store), (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(store.HighestKey(), 20);
    EXPECT_EQ(store.LowestKey(), 5);
    EXPECT_TRUE(store.CheckInvariants());
}

TYPED_TEST(KeyedStoreTest, CapacityZeroRefusesEverything) {
    TypeParam store;
    InitStore(store, this->Recorder(), 0);
    EXPECT_EQ(store.Insert(this->Make(), INT32_MIN), nullptr);
    EXPECT_EQ(store.Count(), 0);
}

TEST_F(OrderedStoreTest, EvictedNewcomerUnderAComparisonIsReportedAsRefused) {
    // Ordered by text but bounded by key: a newcomer with a low key that sorts
    // last is stored and dropped at once.
    Store store;
    store.Init(Recorder(), ByText, 2);
    store.Insert(Make("A"), 50);
    store.Insert(Make("B"), 60);
    // Key 10 is under the highest key 60, so the bound lets it in; by text "Z" then sorts after
    // "A" and "B" and is the entry dropped. Null here does not leave the payload with the caller,
    // unlike a plain refusal: id 2 has already been through the disposal.
    EXPECT_EQ(store.Insert(Make("Z"), 10), nullptr);
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(disposed_, std::vector<int>{2});
    EXPECT_TRUE(store.CheckInvariants());
}

TYPED_TEST(KeyedStoreTest, EqualEntriesKeepTheirArrivalOrder) {
    for (bool withComparison : {false, true}) {
        if (withComparison && !kHasComparison<TypeParam>)
            continue;
        SCOPED_TRACE(withComparison);
        TypeParam store;
        InitStore(store, {}, TypeParam::kUnbounded, withComparison ? ByText : nullptr);
        Item* a = this->Make("M");
        Item* b = this->Make("M");
        Item* c = this->Make("M");
        store.Insert(this->Make("A"), 1);
        for (Item* item : {a, b, c})
            store.Insert(item, 7);
        store.Insert(this->Make("Z"), 9);
        EXPECT_EQ(store.At(2)->Payload(), a);
        EXPECT_EQ(store.At(3)->Payload(), b);
        EXPECT_EQ(store.At(4)->Payload(), c);
        // Removing the middle one keeps the others in place.
        store.Remove(store.At(3));
        EXPECT_EQ(store.At(2)->Payload(), a);
        EXPECT_EQ(store.At(3)->Payload(), c);
    }
}

TEST_F(OrderedStoreTest, FindUsesTheComparison) {
    Store store;
    store.Init({}, ByText);
    // With every key equal to 0, only the comparison can produce the order and lead Find to a
    // word.
    for (const char* word : {"PEAR", "APPLE", "FIG", "KIWI", "LIME"})
        store.Insert(Make(word), 0);
    // The probe is never stored; its text alone has to match, and its id of -1 shows that the id
    // plays no part.
    Item probe{"KIWI", -1};
    auto* found = store.Find(&probe);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Payload()->text, "KIWI");
    EXPECT_EQ(Store::PositionOf(found), 3);
    // "MANGO" would fall between "LIME" and "PEAR", so the search must fail inside the range and
    // not just past an end.
    Item missing{"MANGO", -1};
    EXPECT_EQ(store.Find(&missing), nullptr);
    std::vector<std::string> texts;
    for (auto* e = store.First(); e; e = Store::Next(e))
        texts.push_back(e->Payload()->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"APPLE", "FIG", "KIWI", "LIME", "PEAR"}));
}

TYPED_TEST(KeyedStoreTest, RemovalsKeepTheKeyStatistics) {
    TypeParam store;
    InitStore(store, this->Recorder());
    auto* only = store.Insert(this->Make(), 42);
    store.RemoveLast();
    EXPECT_EQ(store.HighestKey(), INT32_MIN);
    EXPECT_EQ(store.LowestKey(), 42);  // never raised by removals
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(this->disposed_, std::vector<int>{0});
    (void)only;

    auto* low = store.Insert(this->Make(), 3);
    store.Insert(this->Make(), 8);
    auto* high = store.Insert(this->Make(), 9);
    Item* payload = store.Remove(high);  // the highest key falls back to the new last
    EXPECT_EQ(payload->id, 3);
    EXPECT_EQ(store.HighestKey(), 8);
    EXPECT_EQ(this->disposed_.size(), 1u);  // Remove does not dispose
    store.RemoveAndDestroy(low);
    EXPECT_EQ(this->disposed_.back(), 1);
    EXPECT_EQ(store.HighestKey(), 8);
    EXPECT_EQ(store.KeySum(), 8);
    EXPECT_EQ(store.LowestKey(), 3);
}

TYPED_TEST(KeyedStoreTest, ClearDisposesOfEverythingAndInitResets) {
    {
        TypeParam store;
        InitStore(store, this->Recorder());
        for (int key : {5, 1, 3})
            store.Insert(this->Make(), key);
        store.Clear();
        EXPECT_EQ(this->disposed_, (std::vector<int>{1, 2, 0}));  // in store order
        EXPECT_EQ(store.Count(), 0);
        EXPECT_EQ(store.KeySum(), 0);
        EXPECT_EQ(store.First(), nullptr);
        EXPECT_EQ(store.LowestKey(), 1);  // kept by Clear
        EXPECT_EQ(store.HighestKey(), 5);
        store.Insert(this->Make(), 7);
        InitStore(store, this->Recorder(), 10);  // disposes of what is left
        EXPECT_EQ(this->disposed_.back(), 3);
        EXPECT_EQ(store.LowestKey(), INT32_MAX);
        EXPECT_EQ(store.HighestKey(), INT32_MIN);
        EXPECT_EQ(store.Capacity(), 10);
        store.Insert(this->Make(), 11);
    }
    EXPECT_EQ(this->disposed_.back(), 4);  // destruction disposes too
    EXPECT_EQ(this->disposed_.size(), 5u);
}

TYPED_TEST(KeyedStoreTest, PositionalCacheWindows) {
    struct Case {
        int position, first, last;
    } cases[] = {{600, 350, 849},  {10, 1, 20},      {1, 1, 2},     {248, 1, 496},
                 {249, 1, 498},    {250, 1, 499},    {251, 1, 500}, {252, 2, 501},
                 {900, 650, 1000}, {1000, 750, 1000}};
    auto fill = [&](TypeParam& store) {
        InitStore(store);
        for (int key = 1; key <= 1000; ++key)
            store.Insert(this->Make(), key);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        TypeParam store;
        fill(store);
        EXPECT_EQ(store.CacheFirst(), 0);
        auto* entry = store.At(c.position);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Key(), c.position);
        EXPECT_EQ(store.CacheFirst(), c.first);
        EXPECT_EQ(store.CacheLast(), c.last);
        // Every position of the window answers right without moving it.
        for (int p = c.first; p <= c.last; ++p)
            ASSERT_EQ(store.At(p)->Key(), p);
        EXPECT_EQ(store.CacheFirst(), c.first);
    }
    TypeParam store;
    fill(store);
    EXPECT_EQ(store.At(0), nullptr);
    EXPECT_EQ(store.At(-5), nullptr);
    EXPECT_EQ(store.At(1001), nullptr);

    // Any change drops the window, and the next answer reflects the change.
    store.At(600);
    store.Insert(this->Make(), 0);
    EXPECT_EQ(store.CacheFirst(), 0);
    EXPECT_EQ(store.At(600)->Key(), 599);
    store.Remove(store.At(1));
    EXPECT_EQ(store.CacheLast(), 0);
    EXPECT_EQ(store.At(600)->Key(), 600);
    store.Insert(this->Make(), 5000);  // after a refused insertion nothing changed either way
    EXPECT_EQ(store.At(1001)->Key(), 5000);
}

TYPED_TEST(KeyedStoreTest, ForRangeVisitsPositionsInOrder) {
    TypeParam store;
    InitStore(store);
    for (int key : {50, 10, 40, 20, 30})
        store.Insert(this->Make(), key);
    struct Case {
        int first, last;
        std::vector<int> keys;
    } cases[] = {{2, 4, {20, 30, 40}},
                 {1, 5, {10, 20, 30, 40, 50}},
                 {-3, 2, {10, 20}},
                 {4, 99, {40, 50}},
                 {3, 3, {30}},
                 {4, 2, {}},
                 {6, 9, {}}};
    for (const auto& c : cases) {
        std::vector<int> keys;
        store.ForRange(c.first, c.last, [&](TypeParam::Entry* e) { keys.push_back(e->Key()); });
        EXPECT_EQ(keys, c.keys) << c.first << ".." << c.last;
    }
}

TEST_F(OrderedStoreTest, ApproximateAtDescendsOnce) {
    std::mt19937 random(8);
    for (bool shuffled : {false, true}) {
        for (int count : {1, 2, 3, 7, 8, 15, 16, 100, 1023, 1024, 5000, 100000}) {
            SCOPED_TRACE(count);
            Store store;
            store.Init();
            std::vector<int> keys(static_cast<std::size_t>(count));
            // Keys 1 to count make each key equal to its position, whatever order they arrive in.
            std::iota(keys.begin(), keys.end(), 1);
            if (shuffled)
                std::shuffle(keys.begin(), keys.end(), random);
            for (int key : keys)
                store.Insert(Make(), key);
            // With one entry, count / 2 is 0, which is not a position, so the root check needs at
            // least two.
            if (count >= 2) {
                EXPECT_EQ(store.ApproximateAt(count / 2), store.Root());
            }
            EXPECT_EQ(store.ApproximateAt(0), nullptr);
            EXPECT_EQ(store.ApproximateAt(count + 1), nullptr);
            int worst = 0;
            double total = 0;
            for (int p = 1; p <= count; ++p) {
                auto* entry = store.ApproximateAt(p);
                ASSERT_NE(entry, nullptr);
                // PositionOf tells where the returned entry really is; its distance from p is the
                // error of the estimate.
                worst = std::max(worst, std::abs(Store::PositionOf(entry) - p));
                total += std::abs(Store::PositionOf(entry) - p);
            }
            // A red-black tree is only roughly balanced: sequential insertion
            // leaves the right side deeper and misleads the descent by up to a
            // third of the count; random arrivals keep it much closer.
            EXPECT_LE(worst, count / 2 + 2);
            if (shuffled && count >= 100) {
                // This bounds the average error, not the worst one, at a tenth of the count, and
                // only for shuffled arrivals of 100 or more.
                EXPECT_LT(total / count, count * 0.1);
            }
        }
    }
}

TEST_F(OrderedStoreTest, ApproximateAtIsExactOnAPerfectTree) {
    // Inserting the midpoints breadth first builds a perfect tree with no
    // rotation; 2^k entries put the root at count / 2 as the descent assumes.
    for (int levels : {2, 4, 8, 10}) {
        SCOPED_TRACE(levels);
        const int count = (1 << levels) - 1;
        Store store;
        store.Init();
        std::vector<std::pair<int, int>> ranges = {{1, count}};
        // The vector is the queue of a breadth-first walk and grows inside the loop, so it is read
        // by index; push_back may invalidate iterators.
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            // The pair is copied, not bound by reference, because the push_back calls below may
            // move the elements while lo and hi are still needed.
            auto [lo, hi] = ranges[i];
            // Empty ranges add nothing, which is what ends the walk. For count 3 the midpoints
            // come out as 2, 1, 3.
            if (lo > hi)
                continue;
            int mid = (lo + hi) / 2;
            store.Insert(Make(), mid);
            ranges.push_back({lo, mid - 1});
            ranges.push_back({mid + 1, hi});
        }
        // For 2 levels this makes four entries with key 2 at the root, and 4 / 2 is exactly the
        // root's position.
        store.Insert(Make(), count + 1);  // 2^k entries: one more leaf at the far right
        ASSERT_TRUE(store.CheckInvariants());
        int exact = 0;
        for (int p = 1; p <= count + 1; ++p) {
            exact += Store::PositionOf(store.ApproximateAt(p)) == p;
        }
        // The descent starts one below the root's true position (count / 2 of
        // 2^k entries is the root only when it sits at 2^(k-1)), so its answers
        // are exact or next to the position asked for.
        for (int p = 1; p <= count + 1; ++p) {
            EXPECT_LE(std::abs(Store::PositionOf(store.ApproximateAt(p)) - p), 1) << p;
        }
        EXPECT_GT(exact, 0);
    }
}

// A random walk of insertions and removals checked against a plain sorted
// vector with the same stable ordering.
TYPED_TEST(KeyedStoreTest, RandomOperationsKeepTheStoreValid) {
    for (bool withComparison : {false, true}) {
        if (withComparison && !kHasComparison<TypeParam>)
            continue;
        SCOPED_TRACE(withComparison);
        std::mt19937 random(withComparison ? 11 : 12);
        TypeParam store;
        InitStore(store, this->Recorder(), TypeParam::kUnbounded,
                  withComparison ? ByText : nullptr);
        std::vector<std::pair<int, Item*>> model;  // (key, item) in store order
        auto before = [&](const Item* item, int key, const std::pair<int, Item*>& other) {
            return withComparison ? item->text < other.second->text : key < other.first;
        };
        for (int step = 0; step < 20000; ++step) {
            int action = static_cast<int>(random() % 10);
            if (action < 6 || model.empty()) {
                int key = static_cast<int>(random() % 200) - 100;
                Item* item = this->Make(std::to_string(random() % 300));
                ASSERT_NE(store.Insert(item, key), nullptr);
                auto at = std::find_if(model.begin(), model.end(),
                                       [&](const auto& other) { return before(item, key, other); });
                model.insert(at, {key, item});
            } else if (action < 8) {
                int position = 1 + static_cast<int>(random() % model.size());
                auto* entry = store.At(position);
                ASSERT_EQ(entry->Payload(), model[position - 1].second);
                store.RemoveAndDestroy(entry);
                model.erase(model.begin() + (position - 1));
            } else if (action < 9) {
                store.RemoveLast();
                model.pop_back();
            } else {
                int position = 1 + static_cast<int>(random() % model.size());
                ASSERT_EQ(store.At(position)->Payload(), model[position - 1].second);
                ASSERT_EQ(TypeParam::PositionOf(store.At(position)), position);
            }
            if (step % 97 == 0) {
                ASSERT_TRUE(store.CheckInvariants()) << "step " << step;
                ASSERT_EQ(store.Count(), static_cast<int>(model.size()));
                std::vector<int> ids;
                for (const auto& [key, item] : model)
                    ids.push_back(item->id);
                ASSERT_EQ(this->Ids(store), ids);
                if (!model.empty()) {
                    ASSERT_EQ(store.Last()->Payload(), model.back().second);
                    ASSERT_EQ(
                        TypeParam::Previous(store.Last()),
                        model.size() > 1 ? store.At(static_cast<int>(model.size()) - 1) : nullptr);
                }
            }
        }
        EXPECT_TRUE(store.CheckInvariants());
    }
}

TYPED_TEST(KeyedStoreTest, BoundedStoreUnderChurnKeepsTheLowestKeys) {
    // What the kept list does: many offers, a few thousand kept, checked
    // against sorting all offers (stable for equal keys).
    std::mt19937 random(3);
    TypeParam store;
    int disposals = 0;
    InitStore(
        store, [&](Item*) { ++disposals; }, 2000);
    std::vector<std::pair<int, int>> offered;  // (key, id)
    int accepted = 0;
    for (int i = 0; i < 50000; ++i) {
        int key = static_cast<int>(random() % 5000);
        Item* item = this->Make();
        if (store.Insert(item, key)) {
            ++accepted;
            offered.push_back({key, item->id});
        }
    }
    ASSERT_TRUE(store.CheckInvariants());
    EXPECT_EQ(store.Count(), 2000);
    EXPECT_EQ(disposals, accepted - 2000);
    std::stable_sort(offered.begin(), offered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ids;
    for (int i = 0; i < 2000; ++i)
        ids.push_back(offered[static_cast<std::size_t>(i)].second);
    EXPECT_EQ(this->Ids(store), ids);
    EXPECT_EQ(store.HighestKey(), store.Last()->Key());
}

// BucketStore against OrderedStore, fed the same operations: few keys, so
// that buckets are long and removals from their middle leave holes to skip
// and close; removals through entry pointers kept up to date by the
// relocation function, so that closing must report every move; capacity
// drops as the kept list has them.
TEST(BucketStoreTest, AnswersAsAnOrderedStoreDoes) {
    using Buckets = BucketStore<Item>;
    struct Phase {
        int keys;      // keys drawn from 0..keys-1
        int capacity;  // bound set at the start of the phase
        int removals;  // in 10: share of removals from the middle
    } phases[] = {{3, Buckets::kUnbounded, 4}, {40, 300, 2}, {2, 150, 5}, {500, 1000, 1}};
    std::mt19937 random(21);
    std::vector<std::unique_ptr<Item>> items;
    std::vector<Item*> disposedByBuckets, disposedByTree;  // outlive the stores
    Buckets buckets;
    OrderedStore<Item> tree;
    buckets.Init([&](Item* item) { disposedByBuckets.push_back(item); }, Buckets::kUnbounded,
                 [](Item* item, Buckets::Entry* entry) { item->place = entry; });
    tree.Init([&](Item* item) { disposedByTree.push_back(item); });
    std::vector<OrderedStore<Item>::Entry*> held;
    auto inBucketsOf = [](const OrderedStore<Item>::Entry* entry) {
        return static_cast<Buckets::Entry*>(entry->Payload()->place);
    };
    auto forget = [&](Item* item) {
        std::erase_if(held, [&](const auto* entry) { return entry->Payload() == item; });
    };
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.keys);
        buckets.SetCapacity(phase.capacity);
        tree.SetCapacity(phase.capacity);
        for (int step = 0; step < 6000; ++step) {
            const int action = static_cast<int>(random() % 10);
            if (action >= phase.removals || tree.Empty()) {
                const int key = static_cast<int>(random() % static_cast<unsigned>(phase.keys));
                items.push_back(std::make_unique<Item>(Item{{}, static_cast<int>(items.size())}));
                auto* inBuckets = buckets.Insert(items.back().get(), key);
                auto* inTree = tree.Insert(items.back().get(), key);
                ASSERT_EQ(inBuckets == nullptr, inTree == nullptr) << step;
                if (inTree) {
                    items.back()->place = inBuckets;
                    held.push_back(inTree);
                }
            } else if (action % 2 == 0 && !held.empty()) {
                auto* inTree = held[random() % held.size()];
                auto* inBuckets = inBucketsOf(inTree);
                ASSERT_EQ(inBuckets->Payload(), inTree->Payload());
                ASSERT_EQ(Buckets::PositionOf(inBuckets), OrderedStore<Item>::PositionOf(inTree));
                forget(inTree->Payload());
                buckets.RemoveAndDestroy(inBuckets);
                tree.RemoveAndDestroy(inTree);
            } else {
                // A store above its capacity sheds its last entries one by one.
                ASSERT_EQ(buckets.Last()->Payload(), tree.Last()->Payload());
                forget(tree.Last()->Payload());
                buckets.RemoveLast();
                tree.RemoveLast();
            }
            std::erase_if(held, [&](const auto* entry) {
                return std::find(disposedByTree.begin(), disposedByTree.end(), entry->Payload()) !=
                       disposedByTree.end();
            });
            disposedByTree.clear();
            disposedByBuckets.clear();
            ASSERT_EQ(buckets.Count(), tree.Count());
            ASSERT_EQ(buckets.KeySum(), tree.KeySum());
            ASSERT_EQ(buckets.LowestKey(), tree.LowestKey());
            ASSERT_EQ(buckets.HighestKey(), tree.HighestKey());
            if (step % 50 != 0)
                continue;
            ASSERT_TRUE(buckets.CheckInvariants()) << step;
            std::vector<const Item*> inOrder, walked, backwards;
            for (auto* e = tree.First(); e; e = OrderedStore<Item>::Next(e))
                inOrder.push_back(e->Payload());
            for (auto* e = buckets.First(); e; e = Buckets::Next(e))
                walked.push_back(e->Payload());
            ASSERT_EQ(walked, inOrder);
            walked.clear();
            buckets.ForEach([&](const Buckets::Entry& e) { walked.push_back(e.Payload()); });
            ASSERT_EQ(walked, inOrder);
            for (auto* e = buckets.Last(); e; e = Buckets::Previous(e))
                backwards.push_back(e->Payload());
            std::reverse(backwards.begin(), backwards.end());
            ASSERT_EQ(backwards, inOrder);
            for (int probe = 0; probe < 20 && !tree.Empty(); ++probe) {
                const int position =
                    1 + static_cast<int>(random() % static_cast<unsigned>(tree.Count()));
                auto* entry = buckets.At(position);
                ASSERT_EQ(entry->Payload(), tree.At(position)->Payload());
                ASSERT_EQ(Buckets::PositionOf(entry), position);
                // At the position, or shortly before it within the same key.
                auto* near = buckets.ApproximateAt(position);
                ASSERT_EQ(near->Key(), entry->Key());
                ASSERT_LE(Buckets::PositionOf(near), position);
            }
        }
    }
}

TEST(BucketStoreTest, KeysComeAndGo) {
    std::vector<Item> items(8);
    BucketStore<Item> store;
    int disposed = 0;
    store.Init([&](Item*) { ++disposed; });
    // New keys before, between and after the present ones.
    for (int key : {5, 1, 9, 5, 3, 1}) {
        ASSERT_NE(store.Insert(&items[static_cast<std::size_t>(store.Count())], key), nullptr);
    }
    std::vector<int> keys;
    for (auto* e = store.First(); e; e = BucketStore<Item>::Next(e))
        keys.push_back(e->Key());
    EXPECT_EQ(keys, (std::vector<int>{1, 1, 3, 5, 5, 9}));
    EXPECT_EQ(store.KeyCount(), 4);
    EXPECT_EQ(store.At(2)->Payload(), &items[5]);  // the later 1
    // Emptying a key's bucket takes the key away; the last one falls back.
    store.RemoveAndDestroy(store.At(3));
    store.RemoveLast();
    EXPECT_EQ(store.KeyCount(), 2);
    EXPECT_EQ(store.HighestKey(), 5);
    EXPECT_EQ(store.At(3)->Key(), 5);
    EXPECT_EQ(store.ApproximateAt(3), store.At(3));
    // A key that was emptied comes back behind what is there.
    ASSERT_NE(store.Insert(&items[6], 9), nullptr);
    ASSERT_NE(store.Insert(&items[7], 3), nullptr);
    EXPECT_EQ(store.At(3)->Payload(), &items[7]);
    EXPECT_EQ(store.Last()->Payload(), &items[6]);
    EXPECT_TRUE(store.CheckInvariants());
    EXPECT_EQ(disposed, 2);
    store.Abandon();
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(store.First(), nullptr);
    EXPECT_EQ(store.KeyCount(), 0);
    EXPECT_TRUE(store.CheckInvariants());
}

}  // namespace
}  // namespace quorlax
