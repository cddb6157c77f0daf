// The archive files big.dat and yuk.dat: known anagrams, one record per text,
// every byte scrambled with one fixed key. This is only the format layer (write,
// walk, unscramble, load); matching records to a subject and storing them as
// anagrams belongs to the engine's archive step. Standard library only.
//
// File layout: no header; records follow one another, each ended by the
// scrambled line feed. A scrambled carriage return is skipped wherever it
// appears. Records are plain 8-bit text as shown to the user.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/letter_counts.h"

namespace quorlax {

// The archive builder and the reader must agree on this value, so it lives
// here and nowhere else.
inline constexpr unsigned char kArchiveScrambleKey = 0xB7;

constexpr char ScrambleArchiveByte(char c) {
    return static_cast<char>(static_cast<unsigned char>(c) ^ kArchiveScrambleKey);
}
// Exclusive or is its own inverse; the second name says which way a call goes.
constexpr char UnscrambleArchiveByte(char c) {
    return ScrambleArchiveByte(c);
}

inline constexpr char kArchiveRecordSeparator = ScrambleArchiveByte('\n');
inline constexpr char kArchiveSkippedByte = ScrambleArchiveByte('\r');

// big.dat holds every archived anagram; yuk.dat leaves out those that need
// vulgar words.
inline constexpr std::string_view kBigArchiveName = "big.dat";
inline constexpr std::string_view kYukArchiveName = "yuk.dat";

constexpr std::string_view ArchiveFileName(bool vulgar) {
    return vulgar ? kBigArchiveName : kYukArchiveName;
}

// A text can be a record when it is not empty and holds neither a line feed
// nor a carriage return (either would split or shorten the record on reading).
bool IsStorableArchiveText(std::string_view text);

// Writes `texts` in order as one archive image. Fails, leaving `image` empty and
// a sentence in `message` that names the offending text's 1-based position,
// when a text is not storable.
bool EncodeArchive(const std::vector<std::string>& texts, std::string& image, std::string& message);

// Walks the records of an image without copying it. Records are handed out
// still scrambled, so that a caller can reject one at its first useless byte.
// Records holding nothing but skipped bytes are passed over; a last record
// without its separator is still a record. The image must outlive the cursor.
class ArchiveRecordCursor {
  public:
    explicit ArchiveRecordCursor(std::string_view image) : image_(image) {}

    // Sets `record` to the next record's scrambled bytes (separator excluded);
    // false at the end of the image.
    bool Next(std::string_view& record);

    bool AtEnd() const { return position_ >= image_.size(); }

  private:
    std::string_view image_;
    std::size_t position_ = 0;
};

// The record's text as shown: its bytes unscrambled, skipped bytes dropped.
std::string UnscrambleArchiveRecord(std::string_view record);

// True when the record uses exactly the letters of `subject` (a..z, either
// case; other characters ignored). Gives up at the first letter the subject
// cannot supply, without unscrambling the rest.
bool ArchiveRecordMatches(std::string_view record, const LetterCounts& subject);

// Every record text of an image, in file order.
std::vector<std::string> DecodeArchive(std::string_view image);

// Reads the archive file at `path` whole into `image`. The file must be exactly
// `recordedSize` bytes: a shorter file is a failed read, and a longer one is
// refused too, because reading only its first `recordedSize` bytes would cut a
// record short and could make it match the wrong subject. On failure `image` is
// left empty and `message` holds one of
//   "Couldn't open <path>"
//   "Read of archive was size <bytes in the file>, recorded size is <recordedSize>"
//   "Memory allocation failure to load archive."
bool LoadArchiveImage(const std::string& path, std::size_t recordedSize, std::string& image,
                      std::string& message);

}  // namespace quorlax
