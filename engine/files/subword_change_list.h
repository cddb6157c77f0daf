// The user's changes to the subwords of one subject: re-ratings (a subword's
// text and its new score) and added words ("WORD$pos$attributes" and the
// word's score). Saved per subject so that the next run of the subject gets
// them back. Standard library only.
//
// File format: one entry per line, "text#value\n", read as bytes. A line ends
// at a line feed, a carriage return, a byte 255 or the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/letter_counts.h"
#include "engine/words/subword.h"

namespace quorlax {

inline constexpr std::size_t kMaxSubwordChangeText = 255;
// Separates an added word from its part-of-speech and attribute codes.
inline constexpr char kAddedWordMark = '$';

struct SubwordChange {
    std::string text;  // at most kMaxSubwordChangeText characters
    std::uint8_t value = 0;
    bool unsaved = false;  // made or imported by this run and not yet in the file
};

// The change file of a subject: dataDirectory + key + "_swchange".
std::string SubwordChangeFilePath(std::string_view dataDirectory, std::string_view subjectKey);

// What applying the changes needs from the engine's subword stores.
class SubwordChangeTarget {
  public:
    virtual ~SubwordChangeTarget() = default;
    // The stored subword whose text is exactly `text`, or null.
    virtual Subword* FindExact(std::string_view text) = 0;
    // Gives a stored subword the user's score, keeping the rating counters right.
    virtual void SetUserScore(Subword& subword, std::uint8_t score) = 0;
    // Stores a new subword in both stores and counts it; false when it could
    // not be stored (the subword is then discarded).
    virtual bool AddUserWord(std::unique_ptr<Subword> subword) = 0;
};

struct ApplyOutcome {
    bool reRated = false;  // a stored subword's score changed: the search must start afresh
    int added = 0;         // added words stored
    bool outOfMemory = false;
};

// Entries in the order first recorded; a text is recorded once, later changes
// update it in place. `Clean` tells that the list equals its file (or both
// are empty). Finding a text takes constant time, so that loading is linear
// in the file's length.
class SubwordChangeList {
  public:
    // Records a change; returns true when the list changed (and is no longer
    // clean). A text that could not be read back from the file (empty, too
    // long, or holding "#" or a line end) is not recorded.
    bool Record(std::string_view text, std::uint8_t value);
    const SubwordChange* Find(std::string_view text) const;
    // Empties the list without marking it changed.
    void Release();

    const std::vector<SubwordChange>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    bool Clean() const { return clean_; }
    void MarkClean();

    // Reads a change file. Replacing: the list becomes the file's entries and
    // is clean. Merging (another subject's file): its entries are added to
    // or update this list, which is then changed, since they now belong to
    // this subject. False, with nothing changed, when the file cannot be
    // opened; *refusal (when given) then says why, unless it is missing.
    // Lines that do not parse are passed over.
    bool Load(const std::string& path, bool merge, std::string* refusal = nullptr);

    // Brings in the file's current entries beneath this list's unsaved ones:
    // an entry of the file that this run did not change takes the file's
    // value, one this list lacks is added. False when the file is there but
    // cannot be read (*refusal says why); a missing file merges nothing.
    bool MergeFromFile(const std::string& path, std::string* refusal);

    // Makes the file at `path` hold the list merged with the file's current
    // contents (MergeFromFile, under the folder's lock, so that two runs of
    // one subject at once keep both their changes), or deletes it when that
    // leaves nothing, and marks the list clean. The file is replaced whole
    // or not at all: on failure the old file and the clean flag stay as they
    // were and *error (when given) holds the reason. A path that is a link
    // or not a regular file is never written.
    bool Save(const std::string& path, std::string* error = nullptr);

    // The entries as the file holds them.
    std::string FileContents() const;

    // Applies the entries in order: a text naming a stored subword re-rates
    // it; an added word whose letters the subject can supply becomes a new
    // subword with the value as its score; every other entry is passed over.
    ApplyOutcome ApplyTo(SubwordChangeTarget& target, const LetterCounts& subjectCounts,
                         bool offensiveSecondTier) const;

  private:
    // Where an entry comes from: the subject's own file (which never
    // overrides an unsaved entry), the user's change, or another subject's
    // file being imported (which always has to reach this subject's file).
    enum class Origin { File, Change, Import };
    bool Update(std::string_view text, std::uint8_t value, Origin origin);
    SubwordChange* FindEntry(std::string_view text);

    std::vector<SubwordChange> entries_;
    // The text's hash to the indices of the entries with that hash; holds
    // no pointers into entries_, so the list copies and moves as a value.
    std::unordered_multimap<std::size_t, std::size_t> index_;
    bool clean_ = true;
};

// The new subword an added-word entry stands for ("WORD$pos$attributes"), or
// null when the text is not one (no "$", or the word is not a valid subword
// text: capitals, spaces, apostrophes and hyphens, with at least one letter).
std::unique_ptr<Subword> MakeAddedWord(std::string_view text, std::uint8_t value,
                                       bool offensiveSecondTier);

}  // namespace quorlax
