#include "engine/anagrams/anagram.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <stdexcept>

namespace quorlax {

// clang-format off
const std::uint8_t ClassSeparator[kWordClassCount][kWordClassCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {0, 0, 0, 0, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 2, 2, 1, 0, 2, 2, 2, 1, 1, 0, 1, 1, 1},  // 1
    {0, 1, 1, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 2, 2, 2, 1, 0, 2, 2, 2, 1, 1, 0, 1, 1, 1},  // 2
    {1, 0, 0, 1, 2, 2, 0, 2, 2, 2, 0, 2, 2, 2, 0, 2, 0, 0, 0, 2, 0, 1, 2, 2, 2, 2, 0, 2, 2, 2},  // 3
    {0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 4
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 5
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 6
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 7
    {0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 8
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 9
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 10
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 11
    {0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 12
    {0, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 13
    {0, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 14
    {0, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 15
    {0, 0, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2, 2, 0, 0, 1, 1, 1, 1},  // 16
    {0, 0, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2, 2, 0, 0, 1, 1, 1, 1},  // 17
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2, 2, 0, 0, 1, 1, 1, 1},  // 18
    {0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // 19
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 20
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1, 1, 1, 2, 2, 2},  // 21
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2},  // 22
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2},  // 23
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3},  // 24
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // 25
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 26
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // 27
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // 28
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 2, 2, 2, 2},  // 29
};
// clang-format on

namespace {

constexpr std::int8_t kInterjectionClass = 24;

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Writes at most `room` characters of the word as written: its own capitals,
// or lower case with the capitals the position and the class call for. A
// capital beyond the room would be cut anyway.
char* WriteWord(const Subword& word, std::int8_t wordClass, bool capitalise, char* out,
                std::size_t room) {
    const std::size_t size = std::min(word.text.size(), room);
    const char* from = word.text.data();
    if ((word.attributes & attr::kUppercase) != 0)
        return std::copy_n(from, size, out);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = AsciiLower(from[i]);
    const bool interjection = wordClass == kInterjectionClass;
    if (capitalise || interjection || (word.attributes & attr::kCapitalised) != 0) {
        // The first letter, so that a leading apostrophe ('tis) keeps its word readable.
        for (std::size_t i = 0; i < size; ++i) {
            if (IsLetter(out[i])) {
                out[i] = AsciiUpper(out[i]);
                break;
            }
        }
    }
    if (interjection) {
        for (std::size_t i = 1; i < size; ++i) {
            if (out[i - 1] == ' ')
                out[i] = AsciiUpper(out[i]);
        }
    }
    return out + size;
}

}  // namespace

namespace {

// Room for the longest display text: words stop at one character past the
// cut, and "..." follows.
constexpr std::size_t kDisplayTextRoom = kDisplayTextCut + 4;
static_assert(kDisplayTextRoom <= kMaxDisplayText);

// Writes the display text into `text` (kDisplayTextRoom characters) and
// answers its length.
std::size_t WriteDisplayText(const Subword* const* words, const std::int8_t* classes, int count,
                             char* text) {
    std::size_t size = 0;
    auto append = [&](std::string_view part) {
        size = static_cast<std::size_t>(std::copy(part.begin(), part.end(), text + size) - text);
    };
    bool capitalNext = false;
    for (int i = 0; i < count; ++i) {
        // Characters go in while the text is not past the cut.
        const std::size_t room = size <= kDisplayTextCut ? kDisplayTextCut + 1 - size : 0;
        size = static_cast<std::size_t>(
            WriteWord(*words[i], classes[i], i == 0 || capitalNext, text + size, room) - text);
        capitalNext = false;
        if (size >= kDisplayTextCut) {
            append("...");
            return size;
        }
        if (i + 1 == count)
            break;
        const std::int8_t here = classes[i];
        const std::int8_t next = classes[i + 1];
        if (here == kClassless || next == kClassless) {
            append(" ");
            continue;
        }
        switch (ClassSeparator[here][next]) {
            case 1:
                append(", ");
                break;
            case 2:
                append(". ");
                capitalNext = true;
                break;
            case 3:
                append("! ");
                capitalNext = true;
                break;
            default:
                append(" ");
                break;
        }
    }
    append(".");
    return size;
}

}  // namespace

namespace {

// The text in a buffer reused from call to call, valid until the next call.
std::string_view DisplayTextView(const Subword* const* words, const std::int8_t* classes,
                                 int count) {
    thread_local char text[kDisplayTextRoom];
    return {text, WriteDisplayText(words, classes, count, text)};
}

AnagramPtr NewRecord(std::span<const Subword* const> words, std::string_view text,
                     AnagramPool* pool) {
    if (pool != nullptr)
        return AnagramPtr(pool->Make(words, text), AnagramDeleter(pool));
    AnagramPtr anagram(new Anagram);
    anagram->words = std::vector<const Subword*>(words.begin(), words.end());
    anagram->displayText = text;
    return anagram;
}

}  // namespace

std::string DisplayText(const Subword* const* words, const std::int8_t* classes, int count) {
    return std::string(DisplayTextView(words, classes, count));
}

namespace anagram_detail {

namespace {
std::atomic<long> heapParts{0};
}  // namespace

void CountHeapPart(int change) {
    heapParts.fetch_add(change, std::memory_order_relaxed);
}

bool AnyHeapParts() {
    return heapParts.load(std::memory_order_relaxed) != 0;
}

}  // namespace anagram_detail

namespace {

constexpr std::size_t kUnit = 8;

// Blocks of records record at most this many words.
constexpr std::size_t kMaxInlineWords = std::numeric_limits<std::uint8_t>::max();

std::size_t UnitsFor(std::size_t wordCount, std::size_t textSize) {
    return (sizeof(Anagram) + wordCount * sizeof(const Subword*) + textSize + kUnit - 1) / kUnit;
}

}  // namespace

void* AnagramPool::Allocate(std::size_t& units) {
    if (units < free_.size() && free_[units] != nullptr)
        return TakeFree(units);
    if (freeCount_ > 0) {
        // The smallest larger free block: as the kept records' sizes drift
        // during a long search, the blocks of one size serve records of
        // another instead of lying idle.
        for (std::size_t larger = units + 1; larger < free_.size(); ++larger) {
            if (free_[larger] == nullptr)
                continue;
            void* block = TakeFree(larger);
            const std::size_t rest = larger - units;
            if (rest >= UnitsFor(1, 1)) {
                // A remainder big enough for a record of its own goes back.
                PutFree(static_cast<std::byte*>(block) + units * kUnit, rest);
            } else {
                units = larger;
            }
            return block;
        }
    }
    const std::size_t bytes = units * kUnit;
    if (chunkUsed_ + bytes > chunkSize_) {
        // What is left of the chunk is too small for this record; it stays
        // unused. Not zeroed, so pages are only touched as records fill them.
        const std::size_t size =
            std::max(chunks_.size() < kSmallChunks ? kChunkBytes : kLargeChunkBytes, bytes);
        chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        chunkSize_ = size;
        chunkUsed_ = 0;
        mappedTo_ = chunks_.size() > kSmallChunks ? 0 : size;
    }
    std::byte* const chunk = chunks_.back().get();
    void* block = chunk + chunkUsed_;
    chunkUsed_ += bytes;
    if (chunkUsed_ > mappedTo_) {
        const std::size_t to =
            std::min(chunkSize_, std::max(chunkUsed_, mappedTo_ + kMapAheadBytes));
        MapPagesAhead(chunk + mappedTo_, to - mappedTo_);
        mappedTo_ = to;
    }
    return block;
}

Anagram* AnagramPool::Make(std::span<const Subword* const> words, std::string_view text) {
    static_assert(sizeof(Anagram) % kUnit == 0 && alignof(Anagram) <= kUnit);
    static_assert(sizeof(Anagram) == 48, "the one-byte fields no longer share the padding");
    if (text.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("anagram text too long");
    // Words beyond what the block records go to the heap; the search never
    // has that many.
    const std::size_t inlineWords = words.size() <= kMaxInlineWords ? words.size() : 0;
    const std::size_t need = UnitsFor(inlineWords, text.size());
    std::size_t units = need;
    void* block = Allocate(units);
    auto* anagram = new (block) Anagram;
    auto** wordRoom = reinterpret_cast<const Subword**>(anagram + 1);
    char* textRoom = reinterpret_cast<char*>(wordRoom + inlineWords);
    std::copy(text.begin(), text.end(), textRoom);

    anagram->keeping = kept_state::kPooled;
    anagram->words.pooled_ = 1;
    if (inlineWords == words.size()) {
        std::copy(words.begin(), words.end(), wordRoom);
        anagram->words.data_ = wordRoom;
        anagram->words.size_ = static_cast<std::uint32_t>(words.size());
        anagram->words.inline_ = static_cast<std::uint8_t>(inlineWords);
    } else {
        try {
            anagram->words.Assign(words.data(), words.size());
        } catch (...) {
            anagram->~Anagram();
            PutFree(anagram, units);
            throw;
        }
    }
    anagram->displayText.data_ = textRoom;
    anagram->displayText.size_ = static_cast<std::uint32_t>(text.size());
    anagram->displayText.pooled_ = 1;
    anagram->displayText.inline_ = static_cast<std::uint16_t>(text.size());
    anagram->displayText.slack_ = static_cast<std::uint8_t>(units - need);
    return anagram;
}

void* AnagramPool::TakeFree(std::size_t units) {
    FreeBlock* block = free_[units];
    free_[units] = block->next;
    --freeCount_;
    return block;
}

void AnagramPool::PutFree(void* room, std::size_t units) {
    if (units >= free_.size())
        free_.resize(units + 1, nullptr);
    auto* block = static_cast<FreeBlock*>(room);
    block->next = free_[units];
    free_[units] = block;
    ++freeCount_;
}

void AnagramPool::Free(Anagram* anagram) {
    const std::size_t units = UnitsFor(anagram->words.inline_, anagram->displayText.inline_) +
                              anagram->displayText.slack_;
    anagram->~Anagram();
    PutFree(anagram, units);
}

void AnagramPool::Reset() {
    chunks_.clear();
    chunkUsed_ = 0;
    chunkSize_ = 0;
    mappedTo_ = 0;
    free_.clear();
    freeCount_ = 0;
}

std::size_t AnagramPool::FreeBlocks() const {
    std::size_t count = 0;
    for (const FreeBlock* block : free_) {
        for (; block != nullptr; block = block->next)
            ++count;
    }
    return count;
}

void AnagramDeleter::operator()(Anagram* anagram) const {
    if (pool != nullptr)
        pool->Free(anagram);
    else
        delete anagram;
}

AnagramPtr MakeAnagram(const Subword* const* foundWords, const Arrangement& arrangement,
                       std::int32_t score, AnagramPool* pool) {
    const std::size_t count = static_cast<std::size_t>(arrangement.count);
    const Subword* ordered[kMaxArrangedWords];
    for (std::size_t p = 0; p < count; ++p)
        ordered[p] = foundWords[arrangement.order[p]];
    const std::string_view text =
        DisplayTextView(ordered, arrangement.wordClass.data(), arrangement.count);
    AnagramPtr anagram = NewRecord({ordered, count}, text, pool);
    anagram->score = score;
    anagram->wordCount = static_cast<std::uint8_t>(arrangement.count);
    return anagram;
}

AnagramPtr MakeAnagram(const Subword* word, std::int32_t score, AnagramPool* pool) {
    const std::int8_t noClass = kClassless;
    AnagramPtr anagram = NewRecord({&word, 1}, DisplayTextView(&word, &noClass, 1), pool);
    anagram->score = score;
    anagram->wordCount = 1;
    return anagram;
}

}  // namespace quorlax
