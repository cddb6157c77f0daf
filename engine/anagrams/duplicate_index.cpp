#include "engine/anagrams/duplicate_index.h"

#include <cassert>

#include "engine/anagrams/anagram.h"

namespace quorlax {

DuplicateIndex::DuplicateIndex() : buckets_(kInitialBuckets, nullptr) {}

DuplicateIndex::~DuplicateIndex() {
    for (DuplicateEntry* head : buckets_) {
        while (head != nullptr) {
            DuplicateEntry* next = head->next;
            delete head;
            head = next;
        }
    }
}

Anagram* DuplicateIndex::Find(std::uint32_t hash, std::string_view key) const {
    for (const DuplicateEntry* e = buckets_[hash & (buckets_.size() - 1)]; e != nullptr;
         e = e->next) {
        if (e->hash == hash && e->key == key)
            return e->anagram;
    }
    return nullptr;
}

void DuplicateIndex::Add(std::uint32_t hash, std::string key, Anagram& anagram) {
    assert(anagram.duplicateEntry == nullptr);
    if (size_ >= 2 * buckets_.size())
        Grow();
    auto* entry = new DuplicateEntry{hash, std::move(key), &anagram, nullptr, nullptr};
    Link(entry);
    anagram.duplicateEntry = entry;
    ++size_;
}

void DuplicateIndex::Remove(Anagram& anagram) {
    DuplicateEntry* entry = anagram.duplicateEntry;
    if (entry == nullptr)
        return;
    if (entry->previous != nullptr) {
        entry->previous->next = entry->next;
    } else {
        buckets_[entry->hash & (buckets_.size() - 1)] = entry->next;
    }
    if (entry->next != nullptr)
        entry->next->previous = entry->previous;
    anagram.duplicateEntry = nullptr;
    delete entry;
    --size_;
}

void DuplicateIndex::Link(DuplicateEntry* entry) {
    DuplicateEntry*& head = buckets_[entry->hash & (buckets_.size() - 1)];
    entry->previous = nullptr;
    entry->next = head;
    if (head != nullptr)
        head->previous = entry;
    head = entry;
}

void DuplicateIndex::Grow() {
    std::vector<DuplicateEntry*> old(buckets_.size() * 2, nullptr);
    old.swap(buckets_);
    for (DuplicateEntry* head : old) {
        while (head != nullptr) {
            DuplicateEntry* next = head->next;
            Link(head);
            head = next;
        }
    }
}

}  // namespace quorlax
