/*
 * Keeps a subject's subword ratings in memory, in step with a text file of "text#value" lines, and
 * applies them to the engine's stores. Entries from the user, the subject's own file and another
 * subject's file all pass through Update, which decides by origin whose value wins and what counts
 * as unsaved. Save first merges the file back in under the folder's lock and then rewrites it, so
 * entries another process added survive. ApplyTo changes only the target, never the list.
 */
#include "engine/files/subword_change_list.h"

#include <climits>
#include <new>

#include "engine/files/atomic_file.h"
#include "engine/files/file_checks.h"
#include "engine/files/byte_lines.h"
#include "engine/words/entry_codes.h"

namespace quorlax {

namespace {

// A text the file can hold: it must come back from the file unchanged.
bool StorableText(std::string_view text) {
    if (text.empty() || text.size() > kMaxSubwordChangeText)
        return false;
    for (unsigned char c : text) {
        // The reader cuts a line at its first '#', ends it at a line feed, carriage return or byte
        // 255, and the file loader skips lines holding a zero.
        if (c == '#' || c == '\n' || c == '\r' || c == 0xFF || c == 0)
            return false;
    }
    return true;
}

bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The number of a line as a decimal integer: spaces, a sign, the leading
// digits; no digits gives 0. Saturates instead of overflowing, so any value
// too large to hold is simply out of range.
long ParseValue(std::string_view number) {
    std::size_t i = 0;
    while (i < number.size() && IsSpace(static_cast<unsigned char>(number[i])))
        ++i;
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        negative = number[i++] == '-';
    long value = 0;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        // Once value reaches LONG_MAX / 10 further digits are dropped. The result is then wrong
        // but still far above 255, so the caller's range check rejects it.
        if (value < LONG_MAX / 10)
            value = value * 10 + (number[i] - '0');
    }
    return negative ? -value : value;
}

bool IsCapital(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

// Nothing is put between the two parts, so dataDirectory must end in a separator: "data/" and
// "abc" give "data/abc_swchange".
std::string SubwordChangeFilePath(std::string_view dataDirectory, std::string_view subjectKey) {
    std::string path(dataDirectory);
    path.append(subjectKey);
    path.append("_swchange");
    return path;
}

// False covers a text the file cannot hold, a value equal to the present one, and a list that
// could not grow.
bool SubwordChangeList::Record(std::string_view text, std::uint8_t value) {
    if (!StorableText(text))
        return false;
    return Update(text, value, Origin::Change);
}

SubwordChange* SubwordChangeList::FindEntry(std::string_view text) {
    // The index is keyed by hash alone and different texts may share one, so each candidate's text
    // is compared.
    const auto [first, last] = index_.equal_range(std::hash<std::string_view>{}(text));
    for (auto it = first; it != last; ++it) {
        if (entries_[it->second].text == text)
            return &entries_[it->second];
    }
    return nullptr;
}

const SubwordChange* SubwordChangeList::Find(std::string_view text) const {
    return const_cast<SubwordChangeList*>(this)->FindEntry(text);
}

// A File value never overrides an unsaved one: with 5 unsaved here and 3 in the file, 5 stays.
// Among saved entries the last line read wins. A Change marks the entry unsaved only if the value
// differs; an Import marks it even when equal, because it still has to reach this subject's file.
bool SubwordChangeList::Update(std::string_view text, std::uint8_t value, Origin origin) {
    if (SubwordChange* entry = FindEntry(text)) {
        if (origin == Origin::File) {
            if (!entry->unsaved)
                entry->value = value;
            return false;
        }
        const bool changed = entry->value != value;
        entry->value = value;
        if (changed || origin == Origin::Import) {
            entry->unsaved = true;
            clean_ = false;
        }
        return changed;
    }
    try {
        entries_.push_back({std::string(text), value, origin != Origin::File});
        index_.emplace(std::hash<std::string_view>{}(text), entries_.size() - 1);
    } catch (const std::bad_alloc&) {
        // If push_back succeeded and emplace threw, entries_ is one longer and its last entry
        // could never be found. If push_back itself threw, the sizes agree and nothing is popped.
        if (entries_.size() > index_.size())
            entries_.pop_back();
        return false;  // the entry is dropped, as when the list cannot grow
    }
    if (origin != Origin::File)
        clean_ = false;
    return true;
}

// Once marked saved, an entry gives way to the file's value at the next merge, so a later change
// by another process is taken over.
void SubwordChangeList::MarkClean() {
    for (auto& entry : entries_)
        entry.unsaved = false;
    clean_ = true;
}

void SubwordChangeList::Release() {
    // Both go together, since index_ holds positions in entries_.
    entries_.clear();
    index_.clear();
    clean_ = true;
}

namespace {

// The entries of a change file, in file order, through `take`, once `opened`
// has been told that the file could be opened; false when it cannot.
template <typename Opened, typename Take>
bool ReadChangeFile(const std::string& path, std::string* refusal, Opened opened, Take take) {
    // Longer lines cannot be entries; their bytes are passed over, not kept.
    constexpr std::size_t kLineLimit = kMaxSubwordChangeText + 32;
    internal::ByteLineReader reader(kLineLimit, internal::LongLine::Mark);
    if (!reader.Open(path, refusal))
        return false;
    // Told only after the open succeeded, so that Load does not empty the list for a file that is
    // missing or refused.
    opened();
    internal::ByteLine line;
    while (reader.Next(line)) {
        if (line.tooLong || line.hasZero)
            continue;
        const std::string_view bytes = line.bytes;
        const std::size_t mark = bytes.find('#');
        if (mark == std::string_view::npos)
            continue;
        const std::string_view text = bytes.substr(0, mark);
        const std::string_view number = bytes.substr(mark + 1);
        if (text.empty() || number.empty() || !StorableText(text))
            continue;
        // Parsing stops at the first non-digit, so "12x" is read as 12. Values outside 0 to 255
        // are dropped, not clamped.
        const long value = ParseValue(number);
        if (value < 0 || value > 255)
            continue;
        take(text, static_cast<std::uint8_t>(value));
    }
    return true;
}

// Keeps the slash: "data/abc_swchange" gives "data/", and a bare name gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
}

}  // namespace

bool SubwordChangeList::Load(const std::string& path, bool merge, std::string* refusal) {
    auto start = [&] {
        if (!merge)
            Release();
    };
    auto take = [&](std::string_view text, std::uint8_t value) {
        Update(text, value, merge ? Origin::Import : Origin::File);
    };
    if (!ReadChangeFile(path, refusal, start, take))
        return false;
    // Merged entries belong to this subject now and must reach its file.
    clean_ = !merge;
    return true;
}

bool SubwordChangeList::MergeFromFile(const std::string& path, std::string* refusal) {
    std::string reason;
    auto take = [&](std::string_view text, std::uint8_t value) {
        Update(text, value, Origin::File);
    };
    const bool read = ReadChangeFile(
        path, &reason, [] {}, take);
    // An empty reason means there is no file yet, which is normal for a first save. With a reason,
    // a file is there but unreadable, and the caller must not replace entries it never saw.
    if (!read && !reason.empty()) {
        if (refusal)
            *refusal = reason;
        return false;
    }
    return true;
}

std::string SubwordChangeList::FileContents() const {
    std::string contents;
    for (const auto& entry : entries_) {
        contents += entry.text;
        contents += '#';
        contents += std::to_string(entry.value);
        contents += '\n';
    }
    return contents;
}

bool SubwordChangeList::Save(const std::string& path, std::string* error) {
    // Taken before the file is read and held until return, so that another saver cannot write
    // between the merge and the replacement. If the wait runs out, the save goes on regardless.
    const FolderLock lock(FolderOf(path));
    std::string refusal;
    if (!MergeFromFile(path, &refusal)) {
        if (error)
            *error = "cannot read " + path + ": " + refusal;
        return false;
    }
    // With A at 5 unsaved here, and A at 3 and B at 7 in the file, A#5 and B#7 are written. The
    // list is empty only if the file gave no entries either, and then the file is removed.
    const bool saved = entries_.empty()
                           ? RemoveFileIfPresent(path, error, Destination::OwnFile)
                           : ReplaceFileContents(path, FileContents(), error, Destination::OwnFile);
    // After a failure the unsaved marks stay, so the next Save still puts these values above the
    // file's.
    if (saved)
        MarkClean();
    return saved;
}

// The text is a word, a mark, part-of-speech codes and, optionally, a second mark with attribute
// codes. Null means there is no mark, or the word has no capital letter or holds anything but
// capitals, spaces, apostrophes and hyphens.
std::unique_ptr<Subword> MakeAddedWord(std::string_view text, std::uint8_t value,
                                       bool offensiveSecondTier) {
    const std::size_t first = text.find(kAddedWordMark);
    if (first == std::string_view::npos)
        return nullptr;
    const std::string_view word = text.substr(0, first);
    bool hasLetter = false;
    for (unsigned char c : word) {
        if (IsCapital(c)) {
            hasLetter = true;
        } else if (c != ' ' && c != '\'' && c != '-') {
            return nullptr;
        }
    }
    if (!hasLetter)
        return nullptr;

    std::string_view codes = text.substr(first + 1);
    const std::size_t second = codes.find(kAddedWordMark);
    // Without a second mark, second is npos and all the remaining text is part-of-speech codes.
    const std::string_view posCodes = codes.substr(0, second);
    const std::string_view attributeCodes =
        second == std::string_view::npos ? std::string_view() : codes.substr(second + 1);

    auto subword = std::make_unique<Subword>();
    subword->score = value;
    subword->scanScore = value;
    subword->groupScore = value;
    subword->rarity = 5;
    subword->state = subword_state::kUserRated;
    subword->text = word;  // the part-of-speech parser reads the word's ending
    ParsePartOfSpeech(posCodes, *subword);
    ParseAttributes(attributeCodes, *subword, offensiveSecondTier);
    return subword;
}

ApplyOutcome SubwordChangeList::ApplyTo(SubwordChangeTarget& target,
                                        const LetterCounts& subjectCounts,
                                        bool offensiveSecondTier) const {
    ApplyOutcome outcome;
    for (const auto& entry : entries_) {
        const std::string_view text = entry.text;
        const std::string_view word = text.substr(0, text.find(kAddedWordMark));
        // Looked up before the mark matters, so an added word that the stores already hold is
        // re-rated and not entered twice.
        if (Subword* subword = target.FindExact(word)) {
            target.SetUserScore(*subword, entry.value);
            outcome.reRated = true;
            continue;
        }
        if (word.size() == text.size())
            continue;  // a re-rating of a word this run lacks
        // Entries merged from another subject may need letters this one lacks; they stay in the
        // list but are not added.
        if (!subjectCounts.Covers(LetterCounts::Of(word)))
            continue;
        try {
            auto added = MakeAddedWord(text, entry.value, offensiveSecondTier);
            if (added && target.AddUserWord(std::move(added)))
                ++outcome.added;
        } catch (const std::bad_alloc&) {
            // Noted for the caller, and the loop goes on: later entries may only need a re-rating.
            outcome.outOfMemory = true;
        }
    }
    return outcome;
}

}  // namespace quorlax
