// OrderedStore in the three shapes the engine uses it: the subword stores
// (unbounded, filled once, paged through by the list views), the alphabetical
// index (ordered by a text comparison and searched with Find), and the kept
// anagrams (bounded, offered far more entries than it keeps). The key-only
// cases also run on BucketStore, which now holds the kept anagrams ("Bucket"
// in the name).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/store/bucket_store.h"
#include "engine/store/ordered_store.h"

namespace quorlax {
namespace {

struct Item {
    std::string text;
};

using Store = OrderedStore<Item>;
using Buckets = BucketStore<Item>;

template <typename S>
void InitKeyed(S& store, int capacity = S::kUnbounded) {
    if constexpr (std::is_same_v<S, Store>) {
        store.Init({}, nullptr, capacity);
    } else {
        store.Init({}, capacity);
    }
}

int ByText(const Item* a, const Item* b) {
    const int order = a->text.compare(b->text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Scores as the scan and the search produce them: small, with many ties.
std::vector<std::int32_t> Keys(std::size_t count, int range, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> key(1, range);
    std::vector<std::int32_t> keys(count);
    for (auto& k : keys)
        k = key(random);
    return keys;
}

std::vector<Item> Items(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('A', 'Z');
    std::uniform_int_distribution<int> length(2, 12);
    std::vector<Item> items(count);
    for (auto& item : items) {
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            item.text += static_cast<char>(letter(random));
    }
    return items;
}

template <typename S>
void BM_StoreInsertByKey(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto keys = Keys(count, 255, 1);
    std::vector<Item> items(count);
    for (auto _ : state) {
        S store;
        InitKeyed(store);
        for (std::size_t i = 0; i < count; ++i)
            store.Insert(&items[i], keys[i]);
        benchmark::DoNotOptimize(store.Count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_StoreInsertByKey<Store>)->Name("BM_StoreInsertByKey")->Arg(1000)->Arg(30000);
BENCHMARK(BM_StoreInsertByKey<Buckets>)->Name("BM_BucketInsertByKey")->Arg(1000)->Arg(30000);
void BM_StoreInsertByText(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    auto items = Items(count, 2);
    for (auto _ : state) {
        Store store;
        store.Init({}, ByText);
        for (auto& item : items)
            store.Insert(&item, 0);
        benchmark::DoNotOptimize(store.Count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_StoreInsertByText)->Arg(1000)->Arg(30000);

// The kept anagrams: a bounded store offered a stream of candidates, most of
// which the capacity rule refuses at once.
template <typename S>
void BM_StoreBoundedOffers(benchmark::State& state) {
    const int capacity = static_cast<int>(state.range(0));
    const std::size_t offers = 200000;
    const auto keys = Keys(offers, 1000, 3);
    std::vector<Item> items(offers);
    for (auto _ : state) {
        S store;
        InitKeyed(store, capacity);
        for (std::size_t i = 0; i < offers; ++i)
            store.Insert(&items[i], keys[i]);
        benchmark::DoNotOptimize(store.HighestKey());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * offers));
}
BENCHMARK(BM_StoreBoundedOffers<Store>)->Name("BM_StoreBoundedOffers")->Arg(100)->Arg(10000);
BENCHMARK(BM_StoreBoundedOffers<Buckets>)->Name("BM_BucketBoundedOffers")->Arg(100)->Arg(10000);
void BM_StoreFind(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    auto items = Items(count, 4);
    Store store;
    store.Init({}, ByText);
    for (auto& item : items)
        store.Insert(&item, 0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Find(&items[i]));
        i = (i + 7919) % count;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreFind)->Arg(30000);

// A list view paging down row by row: hits the positional cache.
template <typename S>
void BM_StoreAtSequential(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto keys = Keys(count, 255, 5);
    std::vector<Item> items(count);
    S store;
    InitKeyed(store);
    for (std::size_t i = 0; i < count; ++i)
        store.Insert(&items[i], keys[i]);
    int position = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.At(position));
        position = position % static_cast<int>(count) + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreAtSequential<Store>)->Name("BM_StoreAtSequential")->Arg(30000);
BENCHMARK(BM_StoreAtSequential<Buckets>)->Name("BM_BucketAtSequential")->Arg(30000);
// Jumps (a scroll bar dragged): misses the cache every time.
template <typename S>
void BM_StoreAtRandom(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto keys = Keys(count, 255, 6);
    std::vector<Item> items(count);
    S store;
    InitKeyed(store);
    for (std::size_t i = 0; i < count; ++i)
        store.Insert(&items[i], keys[i]);
    int position = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.At(position));
        position = (position + 7919) % static_cast<int>(count) + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreAtRandom<Store>)->Name("BM_StoreAtRandom")->Arg(30000);
BENCHMARK(BM_StoreAtRandom<Buckets>)->Name("BM_BucketAtRandom")->Arg(30000);
template <typename S>
void BM_StoreApproximateAt(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto keys = Keys(count, 1000, 7);
    std::vector<Item> items(count);
    S store;
    InitKeyed(store);
    for (std::size_t i = 0; i < count; ++i)
        store.Insert(&items[i], keys[i]);
    int position = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.ApproximateAt(position));
        position = (position + 7919) % static_cast<int>(count) + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreApproximateAt<Store>)->Name("BM_StoreApproximateAt")->Arg(30000);
BENCHMARK(BM_StoreApproximateAt<Buckets>)->Name("BM_BucketApproximateAt")->Arg(30000);
// Printing a dense kept list: every entry in order, its payload read. Keys
// over a few hundred values and arrivals out of key order, as a search
// delivers them.
template <typename S>
void BM_StoreWalkInOrder(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto keys = Keys(count, 300, 8);
    auto items = Items(count, 9);
    S store;
    InitKeyed(store);
    for (std::size_t i = 0; i < count; ++i)
        store.Insert(&items[i], keys[i]);
    for (auto _ : state) {
        std::size_t length = 0;
        if constexpr (std::is_same_v<S, Store>) {
            for (auto* e = store.First(); e; e = S::Next(e))
                length += e->Payload()->text.size();
        } else {
            store.ForEach([&](const typename S::Entry& e) { length += e.Payload()->text.size(); });
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_StoreWalkInOrder<Store>)->Name("BM_StoreWalkInOrder")->Arg(1000000);
BENCHMARK(BM_StoreWalkInOrder<Buckets>)->Name("BM_BucketWalkInOrder")->Arg(1000000);

}  // namespace
}  // namespace quorlax
