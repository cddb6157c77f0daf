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
#include <vector>

#include "engine/letter_counts.h"
#include "engine/words/subword.h"

namespace quorlax {

inline constexpr std::size_t kMaxSubwordChangeText = 255;
// Separates an added word from its part-of-speech and attribute codes.
inline constexpr char kAddedWordMark = '$';

struct SubwordChange {
    std::string text;  // at most kMaxSubwordChangeText characters
    std::uint8_t value = 0;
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
// are empty).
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
    void MarkClean() { clean_ = true; }

    // Reads a change file. Replacing: the list becomes the file's entries and
    // is clean. Merging (another subject's file): its entries are added to
    // or update this list, which is then changed, since they now belong to
    // this subject. False, with nothing changed, when the file cannot be
    // opened. Lines that do not parse are passed over.
    bool Load(const std::string& path, bool merge);

    // Makes the file at `path` hold the list, or deletes it when the list is
    // empty, and marks the list clean. The file is replaced whole or not at
    // all: on failure the old file and the clean flag stay as they were and
    // *error (when given) holds the reason.
    bool Save(const std::string& path, std::string* error = nullptr);

    // The entries as the file holds them.
    std::string FileContents() const;

    // Applies the entries in order: a text naming a stored subword re-rates
    // it; an added word whose letters the subject can supply becomes a new
    // subword with the value as its score; every other entry is passed over.
    ApplyOutcome ApplyTo(SubwordChangeTarget& target, const LetterCounts& subjectCounts,
                         bool offensiveSecondTier) const;

  private:
    bool Update(std::string_view text, std::uint8_t value);

    std::vector<SubwordChange> entries_;
    bool clean_ = true;
};

// The new subword an added-word entry stands for ("WORD$pos$attributes"), or
// null when the text is not one (no "$", or the word is not a valid subword
// text: capitals, spaces, apostrophes and hyphens, with at least one letter).
std::unique_ptr<Subword> MakeAddedWord(std::string_view text, std::uint8_t value,
                                       bool offensiveSecondTier);

}  // namespace quorlax
