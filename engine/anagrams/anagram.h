// One found anagram: its words in the order chosen by the arrangement, its
// score, its marks and the text shown and printed. The kept-anagram store owns
// the records; the words belong to the by-rating subword store.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/arena_memory.h"
#include "engine/store/bucket_store.h"
#include "engine/words/arrange_words.h"
#include "engine/words/subword.h"

namespace quorlax {

namespace anagram_mark {
inline constexpr std::uint8_t kWeeded = 0x1;     // a weeded entry is linked to it
inline constexpr std::uint8_t kAnimation = 0x2;  // owned by the letter animation
inline constexpr std::uint8_t kArchive = 0x4;    // came from the archive of known anagrams
}  // namespace anagram_mark

inline constexpr std::size_t kMaxDisplayText = 259;
// Words stop being appended once the text is this long; it then ends in "...".
inline constexpr std::size_t kDisplayTextCut = 246;

// Separator between a word of class x (row) and the next word of class y
// (column): 0 a space, 1 ", ", 2 ". " and 3 "! ", the last two capitalising
// the next word.
extern const std::uint8_t ClassSeparator[kWordClassCount][kWordClassCount];

struct Anagram;
class AnagramPool;
using AnagramStore = BucketStore<Anagram>;

namespace anagram_detail {
// Heap parts taken by pooled records since their pool was last emptied
// whole: while there are any, emptying a pool visits its records.
void CountHeapPart(int change);
bool AnyHeapParts();
// The words and the text of a record share these: a part given its own
// contents owns a heap copy, which a pooled record counts.
template <typename Part, typename Item>
void AssignHeapCopy(Part& part, const Item* items, std::size_t count);
template <typename Part>
void ReleaseHeapCopy(Part& part);
}  // namespace anagram_detail

// The words of a record. A pooled record's words sit in its pool block; a
// record made on its own, or given new words, owns a heap array.
class AnagramWords {
  public:
    AnagramWords() = default;
    AnagramWords(const AnagramWords& other) { Assign(other.data_, other.size_); }
    AnagramWords& operator=(const AnagramWords& other) {
        if (this != &other)
            Assign(other.data_, other.size_);
        return *this;
    }
    AnagramWords& operator=(std::initializer_list<const Subword*> words) {
        Assign(words.begin(), words.size());
        return *this;
    }
    AnagramWords& operator=(const std::vector<const Subword*>& words) {
        Assign(words.data(), words.size());
        return *this;
    }
    ~AnagramWords() { Release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Subword* operator[](std::size_t i) const { return data_[i]; }
    const Subword* const* data() const { return data_; }
    const Subword* const* begin() const { return data_; }
    const Subword* const* end() const { return data_ + size_; }
    operator std::span<const Subword* const>() const { return {data_, size_}; }

  private:
    friend class AnagramPool;
    void Assign(const Subword* const* words, std::size_t count) {
        anagram_detail::AssignHeapCopy(*this, words, count);
    }
    void Release() { anagram_detail::ReleaseHeapCopy(*this); }
    template <typename Part, typename Item>
    friend void anagram_detail::AssignHeapCopy(Part&, const Item*, std::size_t);
    template <typename Part>
    friend void anagram_detail::ReleaseHeapCopy(Part&);

    friend struct Anagram;
    const Subword** data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint8_t inline_ = 0;      // words in the pool block
    std::uint8_t owned_ : 1 = 0;   // a heap array
    std::uint8_t pooled_ : 1 = 0;  // of a pooled record
    // The record's small fields fill the padding after these (see Anagram).
};

// The display text of a record, read as a std::string_view. A pooled record's
// text sits in its pool block; assigning a text gives it its own heap copy.
class AnagramText {
  public:
    AnagramText() = default;
    AnagramText(const AnagramText& other) { Assign(other.View()); }
    AnagramText& operator=(const AnagramText& other) {
        if (this != &other)
            Assign(other.View());
        return *this;
    }
    AnagramText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    AnagramText& operator=(const std::string& text) { return *this = std::string_view(text); }
    AnagramText& operator=(const char* text) { return *this = std::string_view(text); }
    AnagramText& assign(std::string_view text, std::size_t position, std::size_t count) {
        Assign(text.substr(position, count));
        return *this;
    }
    ~AnagramText() { Release(); }

    std::string_view View() const { return {data_, size_}; }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char back() const { return data_[size_ - 1]; }
    const char* begin() const { return data_; }
    const char* end() const { return data_ + size_; }

    friend bool operator==(const AnagramText& a, std::string_view b) { return a.View() == b; }
    friend std::string operator+(std::string a, const AnagramText& b) { return a += b.View(); }
    friend std::string operator+(const AnagramText& a, std::string_view b) {
        std::string text(a.View());
        return text += b;
    }
    friend std::ostream& operator<<(std::ostream& out, const AnagramText& text) {
        return out << text.View();
    }

  private:
    friend class AnagramPool;
    void Assign(std::string_view text) {
        anagram_detail::AssignHeapCopy(*this, text.data(), text.size());
    }
    void Release() { anagram_detail::ReleaseHeapCopy(*this); }
    template <typename Part, typename Item>
    friend void anagram_detail::AssignHeapCopy(Part&, const Item*, std::size_t);
    template <typename Part>
    friend void anagram_detail::ReleaseHeapCopy(Part&);

    friend struct Anagram;
    char* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint16_t inline_ = 0;  // characters in the pool block
    std::uint8_t owned_ : 1 = 0;
    std::uint8_t pooled_ : 1 = 0;
    std::uint8_t slack_ : 3 = 0;  // pool units beyond what the record needs
};

namespace anagram_detail {

template <typename Part, typename Item>
void AssignHeapCopy(Part& part, const Item* items, std::size_t count) {
    Item* copy = nullptr;
    if (count > 0) {
        copy = new Item[count];
        std::copy(items, items + count, copy);
    }
    ReleaseHeapCopy(part);
    part.data_ = copy;
    part.size_ = static_cast<std::uint32_t>(count);
    part.owned_ = copy != nullptr;
    if (part.owned_ && part.pooled_)
        CountHeapPart(1);
}

template <typename Part>
void ReleaseHeapCopy(Part& part) {
    if (!part.owned_)
        return;
    delete[] part.data_;
    part.owned_ = false;
    if (part.pooled_)
        CountHeapPart(-1);
}

}  // namespace anagram_detail

// A kept list holds one per anagram: the one-byte fields sit in the padding
// at the end of words and displayText, for 48 bytes in all.
struct Anagram {
    // Display order, compulsory words included; none for an archive anagram.
    [[no_unique_address]] AnagramWords words;
    std::uint8_t marks = 0;                         // anagram_mark::
    std::uint8_t keeping = 0;                       // kept_state::, for KeptAnagrams and its pool
    [[no_unique_address]] AnagramText displayText;  // at most kMaxDisplayText characters
    std::uint8_t wordCount = 0;
    std::int32_t score = 0;      // lower is better; 0 for an archive anagram
    std::uint32_t textHash = 0;  // hash of the word-set key of displayText; 0 until computed
    AnagramStore::Entry* storeEntry = nullptr;  // its place in KeptAnagrams once stored

    bool HasMark(std::uint8_t mark) const { return (marks & mark) != 0; }
    // The text the record was made with: its duplicate key comes from it
    // even after displayText is replaced. Only for pooled records.
    std::string_view KeySource() const {
        return {reinterpret_cast<const char*>(this + 1) + words.inline_ * sizeof(const Subword*),
                displayText.inline_};
    }
};

namespace kept_state {
inline constexpr std::uint8_t kPooled = 0x1;               // lives in an AnagramPool block
inline constexpr std::uint8_t kIndexed = 0x2;              // in the duplicate index
inline constexpr std::uint8_t kKeyKeepsApostrophes = 0x4;  // how its duplicate key was taken
}  // namespace kept_state

// Blocks for records with their words and text, carved from large chunks. A
// freed block goes to the free list of its size and is reused for the next
// record of that size, or split for a smaller one when none of its own size
// is free; Reset drops every chunk at once.
class AnagramPool {
  public:
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 18;
    // Chunks after the first kSmallChunks are this large, and their pages are
    // mapped kMapAheadBytes at a time ahead of the records (see
    // MapPagesAhead): an exhaustive run keeps hundreds of thousands of
    // records, and taking their pages one fault at a time was a fifth of its
    // samples. A kept list of the usual size stays in small chunks.
    static constexpr std::size_t kSmallChunks = 8;
    static constexpr std::size_t kLargeChunkBytes = std::size_t{1} << 22;
    static constexpr std::size_t kMapAheadBytes = std::size_t{1} << 18;

    AnagramPool() = default;
    AnagramPool(const AnagramPool&) = delete;
    AnagramPool& operator=(const AnagramPool&) = delete;

    // A pooled record holding copies of the words and the text; throws
    // std::bad_alloc, and std::length_error for a text of more than 65,535
    // characters (display texts have at most kMaxDisplayText).
    Anagram* Make(std::span<const Subword* const> words, std::string_view text);
    // Destroys a record of this pool and keeps its block for reuse.
    void Free(Anagram* anagram);
    // Drops every block without destroying the records: the caller has
    // destroyed those that hold heap parts (see anagram_detail).
    void Reset();

    std::size_t ChunkCount() const { return chunks_.size(); }
    std::size_t FreeBlocks() const;

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // A block of at least `units`, which becomes the block's true size.
    void* Allocate(std::size_t& units);
    void* TakeFree(std::size_t units);
    void PutFree(void* block, std::size_t units);

    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::size_t chunkUsed_ = 0;     // bytes used of the last chunk
    std::size_t chunkSize_ = 0;     // bytes of the last chunk
    std::size_t mappedTo_ = 0;      // bytes of the last chunk mapped ahead
    std::vector<FreeBlock*> free_;  // by size in 8-byte units
    std::size_t freeCount_ = 0;
};

// Destroys a record made on its own, or hands a pooled one back to its pool.
struct AnagramDeleter {
    AnagramPool* pool = nullptr;
    AnagramDeleter() = default;
    AnagramDeleter(AnagramPool* owner) : pool(owner) {}
    AnagramDeleter(std::default_delete<Anagram>) {}
    void operator()(Anagram* anagram) const;
};
using AnagramPtr = std::unique_ptr<Anagram, AnagramDeleter>;

// The display text of words in display order with their chosen classes
// (kClassless for a word without any class).
std::string DisplayText(const Subword* const* words, const std::int8_t* classes, int count);

// A record for the words of one combination as the search found them,
// placed and written as `arrangement` chose.
// From `pool` when given, otherwise a record of its own.
AnagramPtr MakeAnagram(const Subword* const* foundWords, const Arrangement& arrangement,
                       std::int32_t score, AnagramPool* pool = nullptr);

// A one-word anagram: no arrangement, so no chosen class.
AnagramPtr MakeAnagram(const Subword* word, std::int32_t score, AnagramPool* pool = nullptr);

}  // namespace quorlax
