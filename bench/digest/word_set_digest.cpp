// Reduces a program's output, read from a pipe as it is written, to what the
// peer comparison needs, so that no output is ever kept on disk: the number
// of distinct word sets and a digest of them that does not depend on their
// order. A line's word set is its words in lower case (runs of letters and
// apostrophes), sorted and joined by underscores; a line without letters has
// none. Distinct sets cost 8 bytes of memory each (twice that while the
// table grows); past --most-sets of them only the lines are reduced, as a
// count and a digest of every line's set, duplicates included, which two
// outputs without duplicates share all the same.
// Prints "<sets> <digest> <lines> <digest of lines> complete|too-many".
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/mixed_bits.h"

namespace {

// The distinct sets by one 64-bit hash (0 marks a free place), growing by
// doubling while at most half full.
class SetOfHashes {
  public:
    explicit SetOfHashes(std::size_t most) : most_(most), places_(std::size_t{1} << 16, 0) {}
    // True when `hash` is new; false when seen, or when it would be one
    // more than the most.
    bool Insert(std::uint64_t hash) {
        if (full_)
            return false;
        if (hash == 0)
            hash = 1;
        const std::size_t mask = places_.size() - 1;
        std::size_t at = hash & mask;
        for (; places_[at] != 0; at = (at + 1) & mask) {
            if (places_[at] == hash)
                return false;
        }
        if (count_ >= most_) {
            full_ = true;
            return false;
        }
        places_[at] = hash;
        if (2 * ++count_ > places_.size())
            Grow();
        return true;
    }
    bool Full() const { return full_; }

  private:
    void Grow() {
        std::vector<std::uint64_t> old(places_.size() * 2, 0);
        old.swap(places_);
        const std::size_t mask = places_.size() - 1;
        for (const std::uint64_t hash : old) {
            if (hash == 0)
                continue;
            std::size_t at = hash & mask;
            while (places_[at] != 0)
                at = (at + 1) & mask;
            places_[at] = hash;
        }
    }
    std::size_t most_;
    std::vector<std::uint64_t> places_;
    std::size_t count_ = 0;
    bool full_ = false;
};

class Digest {
  public:
    explicit Digest(std::size_t mostSets) : sets_(mostSets) {}

    // One pass over the line: each word hashed as it is read, in lower case,
    // and the words' hashes added up, which is the same in any word order.
    void Line(std::string_view line) {
        std::uint64_t words = 0;
        std::uint64_t count = 0;
        std::uint64_t word = kWordSeed;
        bool inWord = false;
        for (const char raw : line) {
            const char c = raw >= 'A' && raw <= 'Z' ? static_cast<char>(raw - 'A' + 'a') : raw;
            if ((c >= 'a' && c <= 'z') || c == '\'') {
                word = (word ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
                inWord = true;
            } else if (inWord) {
                words += quorlax::MixedBits(word);
                ++count;
                word = kWordSeed;
                inWord = false;
            }
        }
        if (inWord) {
            words += quorlax::MixedBits(word);
            ++count;
        }
        if (count == 0)
            return;
        const std::uint64_t set = quorlax::MixedBits(words ^ (count * 0x9e3779b97f4a7c15ULL));
        const std::uint64_t digest = quorlax::MixedBits(set ^ 0x84222325cbf29ce4ULL);
        ++lines_;
        linesSum_ += digest;
        if (sets_.Insert(set)) {
            ++distinct_;
            sum_ += digest;
        }
    }

    void Print() const {
        std::printf("%llu %016llx %llu %016llx %s\n", static_cast<unsigned long long>(distinct_),
                    static_cast<unsigned long long>(sum_), static_cast<unsigned long long>(lines_),
                    static_cast<unsigned long long>(linesSum_),
                    sets_.Full() ? "too-many" : "complete");
    }

  private:
    static constexpr std::uint64_t kWordSeed = 0xcbf29ce484222325ULL;
    SetOfHashes sets_;
    std::uint64_t lines_ = 0;
    std::uint64_t distinct_ = 0;
    std::uint64_t sum_ = 0;
    std::uint64_t linesSum_ = 0;
};

// Takes the output off the pipe as fast as it comes, into blocks of memory
// that the reduction works through behind it: a program that writes its
// output in one burst at its end is then timed by its own speed, as one
// writing as it goes is, not by the reduction's. Past kMostQueued blocks
// the reading waits, so memory stays bounded however large the output.
class BlockQueue {
  public:
    static constexpr std::size_t kBlock = std::size_t{1} << 18;
    static constexpr std::size_t kMostQueued = 1024;  // 256 MiB

    // An empty block at the end of the output.
    void Push(std::vector<char> block) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return blocks_.size() < kMostQueued; });
        blocks_.push_back(std::move(block));
        ready_.notify_one();
    }
    std::vector<char> Pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !blocks_.empty(); });
        std::vector<char> block = std::move(blocks_.front());
        blocks_.pop_front();
        room_.notify_one();
        return block;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<std::vector<char>> blocks_;
};

// Reads standard input into the queue until its end; false on a read error.
bool ReadAll(BlockQueue& queue) {
    for (;;) {
        std::vector<char> block(BlockQueue::kBlock);
        const ssize_t got = read(STDIN_FILENO, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const bool ok = got == 0;
            if (!ok)
                std::perror("read");
            queue.Push({});
            return ok;
        }
        block.resize(static_cast<std::size_t>(got));
        queue.Push(std::move(block));
    }
}

void ReduceAll(BlockQueue& queue, Digest& digest) {
    std::string partial;
    for (std::vector<char> block; !(block = queue.Pop()).empty();) {
        std::string_view rest(block.data(), block.size());
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
            if (partial.empty()) {
                digest.Line(rest.substr(0, end));
            } else {
                partial.append(rest.substr(0, end));
                digest.Line(partial);
                partial.clear();
            }
            rest.remove_prefix(end + 1);
        }
        partial.append(rest);
    }
    if (!partial.empty())
        digest.Line(partial);
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t mostSets = std::size_t{1} << 24;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--most-sets") == 0 && i + 1 < argc) {
            mostSets = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: %s [--most-sets N] < OUTPUT\n", argv[0]);
            return 2;
        }
    }
    Digest digest(mostSets);
    BlockQueue queue;
    std::thread reducer([&] { ReduceAll(queue, digest); });
    const bool ok = ReadAll(queue);
    reducer.join();
    if (!ok)
        return 1;
    digest.Print();
    return 0;
}
