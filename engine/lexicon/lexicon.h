// The main word list: the whole lexicon file held in memory and decoded one
// entry at a time into EntryText form ("GREEN3W#AN"). Standard library only;
// the writer of the same format is engine/lexicon/lexicon_writer.h.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorlax {

inline constexpr char kLexiconFileName[] = "yak.dat";
// The size of the lexicon that ships with the program; a rebuilt word list
// changes it, and the load check with it.
inline constexpr std::size_t kLexiconSize = 446586;

// Passed as the skip limit, decodes every entry.
inline constexpr int kNoSkipLimit = INT_MAX;

// Decoded entries are expected well below this; longer ones only come from a
// damaged image and are dropped (see NextLexiconEntry).
inline constexpr std::size_t kMaxEntryLength = 255;

inline constexpr char kLexiconAllocationMessage[] = "Memory allocation failure to load lexicon.";
inline constexpr char kLexiconBadCharacterMessage[] = "Bad character in lexicon.";
inline constexpr char kLexiconBadPrefixMessage[] = "Bad prefix in dictionary.";
inline constexpr char kLexiconTruncatedMessage[] = "Lexicon ends in the middle of an entry.";
inline constexpr char kLexiconOverlongMessage[] = "Lexicon entry too long.";

// Everything the decoder needs to carry on from one place in the stream: the
// byte offset and phase, and the entry that prefixes are copied from. The
// offset alone is not enough to rewind: the next entry's prefix refers to the
// entry before it, not to whatever was decoded last.
struct LexiconPosition {
    std::size_t offset = 0;
    int phase = 0;  // which code of the 4-codes-in-3-bytes group comes next
    int previousPrefix = 0;
    std::size_t previousLength = 0;
    std::array<char, kMaxEntryLength + 1> previous{};
};

// Holds the lexicon image and the decode position. Not thread-safe; the scan
// owns it between steps.
class Lexicon {
  public:
    // Reads the file whole, unless an image is already held (then it only
    // returns true). The file must be exactly recordedSize bytes. On failure
    // no image is held and `message` has the reason.
    bool Load(const std::string& path, std::size_t recordedSize, std::string& message);
    // Takes an image as is (no size check) and rewinds to its start.
    void LoadImage(std::vector<std::uint8_t> bytes);
    bool HasImage() const { return loaded_; }
    std::size_t Size() const { return image_.size(); }

    // Decodes the next entry into `out` (replacing its contents) and returns
    // its length; 0 only at the end of the lexicon, after which AtEnd() holds.
    // Entries whose prefix count is greater than skipLimit are passed over
    // without producing text. Problems in the stream leave a message in
    // messageText and decoding goes on: a bad symbol reads as Q, a bad prefix
    // reuses the previous count, a prefix longer than the previous entry is
    // cut to it, an entry longer than kMaxEntryLength is dropped, and an entry
    // cut off by the end of the image ends the lexicon.
    int NextLexiconEntry(std::string& out, int skipLimit, std::string& messageText);

    bool AtEnd() const { return position_.offset >= image_.size(); }
    void MoveToEnd();
    // Back to the first entry.
    void Reset();
    std::size_t Position() const { return position_.offset; }
    int Phase() const { return position_.phase; }
    LexiconPosition SavePosition() const { return position_; }
    void RestorePosition(const LexiconPosition& position) { position_ = position; }

  private:
    int ReadSymbol();
    bool SkipEntry();
    int Truncated(std::string& out, std::string& messageText);

    std::vector<std::uint8_t> image_;
    bool loaded_ = false;
    LexiconPosition position_;
};

}  // namespace quorlax
