#include "engine/anagrams/weeded_list.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <unordered_set>

#include "engine/anagrams/anagram.h"
#include "engine/anagrams/anagram_check.h"
#include "engine/anagrams/word_set_key.h"
#include "engine/base/letter_fold.h"
#include "engine/base/trace.h"
#include "engine/files/atomic_file.h"
#include "engine/files/byte_lines.h"
#include "engine/files/file_checks.h"

namespace quorlax {

namespace {

// An entry is one line of the weed file, so bytes that end a line there (or
// end a text for the windows that show it) cannot be part of it.
std::string EntryText(std::string_view text, std::size_t capacity) {
    std::string entry(CutAtCharacter(text, capacity));
    for (char& c : entry) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r' || byte == 0xFF || byte == 0)
            c = ' ';
    }
    return entry;
}

void SetWeededMark(Anagram& anagram) {
    anagram.marks |= anagram_mark::kWeeded;
}

void ClearWeededMark(Anagram& anagram) {
    anagram.marks = static_cast<std::uint8_t>(anagram.marks & ~anagram_mark::kWeeded);
}

// A physical line is read whole up to this length, so that a line too long
// for an entry can still be kept aside as it was; beyond it a line is not
// anyone's anagram and the rest is passed over.
constexpr std::size_t kMaxPhysicalLine = std::size_t{1} << 20;

// The pieces the list reads a line's text as: at most kMaxWeedLine bytes of
// whole characters, the next character lost, the rest read the same way. The
// limit counts the bytes of the text as the list holds and saves it, so that
// a line of 8-bit text, which grows as it becomes UTF-8, reads back after a
// save as it was loaded.
std::vector<std::string_view> LinePieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::string_view piece = CutAtCharacter(text.substr(start), kMaxWeedLine);
        pieces.push_back(piece);
        start += piece.size();
        if (start < text.size())
            NextCharacter(text, start);
    }
    return pieces;
}

// The aside file's contents; false, with the reason, when it is a link, a
// FIFO or anything else that is not the program's own file to read and replace.
bool ReadAsideFile(const std::string& path, std::string& contents, std::string& reason) {
    std::string refusal;
    std::FILE* file = OpenOwnFileForReading(path, &refusal);
    if (!file) {
        reason = refusal;
        return refusal.empty();  // missing
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        contents.append(buffer, got);
    std::fclose(file);
    reason = RefusalFor(EntryKindOf(path));
    return reason.empty();
}

// Adds the lines the aside file does not hold yet; loading the same damaged
// file again adds nothing. False, with the reason, when they could not be
// written there.
bool KeepAside(const std::string& weedFilePath, const std::vector<std::string>& lines,
               std::string& reason) {
    const std::string asidePath = WeedAsidePath(weedFilePath);
    std::string contents;
    if (!ReadAsideFile(asidePath, contents, reason)) {
        reason = "cannot write " + asidePath + ": " + reason;
        return false;
    }
    if (!contents.empty() && contents.back() != '\n')
        contents += '\n';
    bool added = false;
    for (const std::string& line : lines) {
        const std::string framed = '\n' + line + '\n';
        if (('\n' + contents).find(framed) != std::string::npos)
            continue;
        contents += line;
        contents += '\n';
        added = true;
    }
    return !added || ReplaceFileContents(asidePath, contents, &reason);
}

}  // namespace

std::string WeedAsidePath(const std::string& weedFilePath) {
    return weedFilePath + ".damaged";
}

std::string WeedFilePath(std::string_view dataDirectory, std::string_view subjectKey) {
    std::string path(dataDirectory);
    path.append(subjectKey);
    path.append("_weed");
    return path;
}

bool WeededList::Append(std::string text, Anagram* link) {
    if (FindEntry(text) >= 0)
        return false;
    try {
        entries.push_back({std::move(text), link, false});
    } catch (const std::bad_alloc&) {
        return false;  // the addition is dropped, as when the array cannot grow
    }
    clean_ = false;
    if (link)
        SetWeededMark(*link);
    return true;
}

bool WeededList::SendStraight(Anagram& anagram) {
    return Append(EntryText(anagram.displayText, kMaxWeededText), &anagram);
}

bool WeededList::AddEntry(std::string_view text, Anagram* link) {
    return Append(EntryText(text, kMaxWeededText), link);
}

DropOutcome WeededList::Drop(std::span<Anagram* const> anagrams) {
    DropOutcome outcome;
    if (anagrams.size() > kMaxDroppedAnagrams) {
        outcome.tooMany = true;
        return outcome;
    }
    outcome.added.reserve(anagrams.size());
    for (Anagram* anagram : anagrams)
        outcome.added.push_back(anagram != nullptr && SendStraight(*anagram));
    return outcome;
}

PreparedSend WeededList::SendPrepared(Anagram& anagram, std::string_view text) {
    PreparedSend send;
    if (WordSetKey(anagram.displayText, false) != WordSetKey(text, false)) {
        send.added = AddEntry(text);
        return send;
    }
    send.linked = true;
    anagram.displayText = EntryText(text, kMaxDisplayText);
    SetWeededMark(anagram);
    send.added = AddEntry(text, &anagram);
    return send;
}

bool WeededList::ReplaceEntryText(int index, std::string_view text) {
    if (index < 0 || index >= Count())
        return false;
    Entry(index).text = EntryText(text, kMaxEditedWeededText);
    clean_ = false;
    return true;
}

bool WeededList::EraseEntries(std::span<const int> indices) {
    std::vector<int> doomed;
    for (int index : indices) {
        if (index >= 0 && index < Count())
            doomed.push_back(index);
    }
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());

    // From the back, so that each removal leaves the remaining indices valid.
    // An anagram's mark ends up cleared exactly when all its entries go,
    // whichever order they are removed in.
    bool markCleared = false;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        const auto position = entries.begin() + *it;
        Anagram* link = position->anagram;
        entries.erase(position);
        clean_ = false;
        if (link && !IsLinked(*link)) {
            ClearWeededMark(*link);
            markCleared = true;
        }
    }
    return markCleared;
}

int WeededList::FindEntry(std::string_view text) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text == text)
            return static_cast<int>(i);
    }
    return -1;
}

void WeededList::ClearLinks() {
    for (auto& entry : entries)
        entry.anagram = nullptr;
}

void WeededList::Unlink(const Anagram& anagram) {
    for (auto& entry : entries) {
        if (entry.anagram == &anagram)
            entry.anagram = nullptr;
    }
}

bool WeededList::IsLinked(const Anagram& anagram) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const WeededEntry& entry) { return entry.anagram == &anagram; });
}

void WeededList::ClearMarksAndEmpty() {
    for (auto& entry : entries) {
        if (entry.anagram)
            ClearWeededMark(*entry.anagram);
    }
    entries.clear();
    held_.clear();
}

void WeededList::Release() {
    ClearMarksAndEmpty();
    clean_ = true;
}

bool WeededList::Load(const std::string& path, std::string_view subject, std::string* refusal,
                      DamagedLines damaged) {
    internal::ByteLineReader reader(kMaxPhysicalLine, internal::LongLine::Mark);
    if (!reader.Open(path, refusal))
        return false;
    ClearMarksAndEmpty();
    asideFailure_.clear();
    // Repeats are found by hash, so that a long file loads in linear time.
    std::unordered_set<std::string> seen;
    std::vector<std::string> aside;
    internal::ByteLine line;
    while (reader.Next(line)) {
        const std::string lineText = AsUtf8(line.bytes);  // 8-bit text reads as Latin-1
        bool whole = !line.tooLong && lineText.size() <= kMaxWeedLine;
        for (std::string_view piece : LinePieces(lineText)) {
            if (piece.find('\0') != std::string_view::npos) {
                whole = false;
                continue;
            }
            std::string text(piece);
            if (!SameLetters(text, subject)) {
                whole = false;
                continue;
            }
            if (seen.count(text))
                continue;
            try {
                seen.insert(text);
                entries.push_back({std::move(text), nullptr, false});
            } catch (const std::bad_alloc&) {
                // the line is dropped, as when the array cannot grow
            }
        }
        if (!whole)
            aside.push_back(std::move(line.bytes));
    }
    clean_ = true;
    if (aside.empty())
        return true;
    if (damaged == DamagedLines::KeepAside && KeepAside(path, aside, asideFailure_))
        return true;
    // Not aside: they stay in the weed file, written back after the entries.
    if (damaged == DamagedLines::KeepAside)
        QUORLAX_TRACE("weed file lines not kept aside: " + asideFailure_);
    held_ = std::move(aside);
    return true;
}

std::string WeededList::FileContents() const {
    std::string contents;
    for (const auto& entry : entries) {
        contents += entry.text;
        contents += '\n';
    }
    for (const auto& line : held_) {
        contents += line;
        contents += '\n';
    }
    return contents;
}

bool WeededList::Save(const std::string& path, std::string* error) {
    // Every save into the data folder holds its lock (see RemoveStaleTemporaries).
    const std::size_t cut = path.find_last_of('/');
    const FolderLock lock(cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1));
    const bool saved = entries.empty() && held_.empty()
                           ? RemoveFileIfPresent(path, error, Destination::OwnFile)
                           : ReplaceFileContents(path, FileContents(), error, Destination::OwnFile);
    if (saved)
        clean_ = true;
    return saved;
}

}  // namespace quorlax
