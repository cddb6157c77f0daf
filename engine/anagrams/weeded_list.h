// The weeded list: the anagrams of the current subject that the user picked
// out as the best, in the order they were added, each optionally linked to
// the kept anagram it came from. Stored per subject in the weed file, one
// entry per line. Standard library only.
//
// Invariant: a link points to a live kept anagram. The kept list clears the
// links to an anagram before it destroys it, so the list may follow its links,
// for instance to keep the anagrams' weeded marks right. The kept list and the
// Weed stage work on `entries` directly; whoever changes an entry's text or
// the set of entries calls MarkChanged (the operations below do).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

struct Anagram;

// An entry holds at most this many characters; an edit keeps one fewer.
inline constexpr std::size_t kMaxWeededText = 256;
inline constexpr std::size_t kMaxEditedWeededText = 255;
// A weed file line holds at most this many bytes of text as the list holds
// it (UTF-8, 8-bit text read as Latin-1): the next character of a longer
// line is lost and the rest is read as a new line.
inline constexpr std::size_t kMaxWeedLine = 246;
// One drop onto the weeded list window takes at most this many anagrams.
inline constexpr std::size_t kMaxDroppedAnagrams = 200;

struct WeededEntry {
    std::string text;            // as the user wants it kept, punctuation and capitals included
    Anagram* anagram = nullptr;  // the kept anagram it is linked to, or none
    bool animationMark = false;  // read and toggled only by the letter animation
};

// The weed file of a subject: dataDirectory + key + "_weed".
std::string WeedFilePath(std::string_view dataDirectory, std::string_view subjectKey);
// Where loading puts the lines of a weed file that the list could not take,
// so that the next save, which rewrites the weed file, cannot lose them.
std::string WeedAsidePath(const std::string& weedFilePath);

// What a drop of selected anagrams did.
struct DropOutcome {
    bool tooMany = false;     // more than kMaxDroppedAnagrams: nothing was added
    std::vector<bool> added;  // per dropped anagram, whether it became an entry
};

// What the Prepare dialog's send did.
struct PreparedSend {
    bool linked = false;  // the words were the anagram's own: it took the text and is linked
    bool added = false;   // a new entry was appended (none when the text was already there)
};

class WeededList {
  public:
    // In insertion order; index 0 is the first entry.
    std::vector<WeededEntry> entries;

    int Count() const { return static_cast<int>(entries.size()); }
    bool Empty() const { return entries.empty(); }
    const std::vector<WeededEntry>& Entries() const { return entries; }
    const WeededEntry& Entry(int index) const { return entries[static_cast<std::size_t>(index)]; }
    WeededEntry& Entry(int index) { return entries[static_cast<std::size_t>(index)]; }

    // True while the list equals the weed file (or both are empty).
    bool Clean() const { return clean_; }
    void MarkClean() { clean_ = true; }
    void MarkChanged() { clean_ = false; }

    // Appends the anagram's displayText linked to the anagram and sets its
    // weeded mark, unless an entry has exactly that text already. True when
    // an entry was added.
    bool SendStraight(Anagram& anagram);
    // Appends `text` (its first kMaxWeededText characters), linked to `link`
    // when given (whose weeded mark is then set), unless an entry has exactly
    // that text already. True when an entry was added.
    bool AddEntry(std::string_view text, Anagram* link = nullptr);
    // Appends the anagrams in order as SendStraight does, each one whose text
    // is already an entry passed over; with more than kMaxDroppedAnagrams it
    // adds none.
    DropOutcome Drop(std::span<Anagram* const> anagrams);
    // Sends `text`, the Prepare dialog's version of `anagram` (already checked
    // to be an anagram of the subject). With the anagram's own words (equal
    // word-set keys) the anagram takes the text as its displayText and is
    // marked weeded, and the entry is linked to it; with other words the text
    // becomes an entry of its own and the anagram is left as it was. Either
    // way an exact repeat of an entry is not added.
    PreparedSend SendPrepared(Anagram& anagram, std::string_view text);
    // Sets an entry's text (at most kMaxEditedWeededText characters) without
    // checking for equal entries; its link stays. False for a bad index.
    bool ReplaceEntryText(int index, std::string_view text);
    // Removes the entries at the given indices (ascending, as selected); an
    // anagram loses its weeded mark when its last linked entry goes. True when
    // some weeded mark was cleared, so that the anagram list must be redrawn.
    // Indices out of range, and repeats, are passed over.
    bool EraseEntries(std::span<const int> indices);
    // Index of the entry whose text is exactly `text`, or -1.
    int FindEntry(std::string_view text) const;

    // Every entry loses its link; the anagrams are not touched, since the
    // caller may already have destroyed them.
    void ClearLinks();
    // The anagram is leaving the kept list: the entries linked to it lose
    // their link.
    void Unlink(const Anagram& anagram);
    bool IsLinked(const Anagram& anagram) const;

    // Empties the list without marking it changed, clearing the weeded marks
    // of the anagrams it linked.
    void Release();

    // Where Load puts the lines it cannot take.
    enum class DamagedLines {
        KeepAside,  // in the file at WeedAsidePath, or held if that cannot be written
        Hold,       // held only: nothing but the weed file itself is written
    };

    // Reads a weed file: the list becomes its lines that are anagrams of
    // `subject` (A..Z and a..z compared, case folded), without repeats and
    // without links, and is clean. False, with nothing changed, when the file
    // cannot be opened; *refusal (when given) then says why, unless it is
    // missing. Lines it cannot take (not an anagram of the subject, a byte 0,
    // longer than a line may be) are added whole to the file at WeedAsidePath
    // unless that file holds them already: the list is the user's, and a
    // damaged line may still be worth mending by hand. Lines that cannot go
    // there are held, and saved back into the weed file after the entries,
    // so that no line is ever lost; AsideFailure then says why. Linear in
    // the file's length.
    bool Load(const std::string& path, std::string_view subject, std::string* refusal = nullptr,
              DamagedLines damaged = DamagedLines::KeepAside);
    // Why the last Load could not keep its damaged lines aside; empty when it could.
    const std::string& AsideFailure() const { return asideFailure_; }
    // The damaged lines the weed file keeps, in file order.
    const std::vector<std::string>& HeldLines() const { return held_; }
    // Makes the file at `path` hold the entries, or deletes it when the list
    // is empty, and marks the list clean. The file is replaced whole or not at
    // all: on failure the old file and the clean flag stay as they were and
    // *error (when given) holds the reason. A path that is a link or not a
    // regular file is never written.
    bool Save(const std::string& path, std::string* error = nullptr);
    // The entries as the file holds them, then the held lines.
    std::string FileContents() const;

  private:
    bool Append(std::string text, Anagram* link);
    void ClearMarksAndEmpty();

    bool clean_ = true;
    std::vector<std::string> held_;
    std::string asideFailure_;
};

}  // namespace quorlax
