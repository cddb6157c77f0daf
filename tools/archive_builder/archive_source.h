// The archive's source text (data/archive/*.txt): reading and checking its
// lines, and turning the checked anagrams into the two archive images.
//
// One line per anagram:   subject<TAB>anagram
// or, when the anagram needs vulgar words:   subject<TAB>anagram<TAB>vulgar
// Blank lines and lines whose first non-blank character is # are ignored.
// Only the anagram column reaches the archive files; the subject is there so
// that every line can be checked.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

inline constexpr std::string_view kVulgarMark = "vulgar";
inline constexpr std::size_t kMaxArchiveSubjectLength = 200;
inline constexpr std::size_t kMaxArchiveAnagramLength = 255;

struct ArchiveEntry {
    std::string subject;
    std::string anagram;
    bool vulgar = false;
};

enum class ArchiveLineKind { Anagram, Ignored, Bad };

// Parses and checks one line, given without its line feed (a closing carriage
// return is dropped). For Bad, `problem` says what is wrong, without the place.
ArchiveLineKind ParseArchiveLine(std::string_view line, ArchiveEntry& entry, std::string& problem);

// Everything read from the source files, in file and line order.
struct ArchiveSource {
    std::vector<ArchiveEntry> entries;
    std::vector<std::string> errors;  // each "name:line: problem"
    // Anagram text -> "name:line" of its first appearance; a record stored
    // twice would only be discarded again when read.
    std::map<std::string, std::string, std::less<>> firstSeen;
    // Letters in order (a..z only) of every subject and of every anagram ->
    // "name:line" of the first. Records carry no subject, so an anagram whose
    // letters read like an archived subject would be offered for that subject
    // as its own anagram.
    std::map<std::string, std::string, std::less<>> subjectLetters;
    std::map<std::string, std::string, std::less<>> anagramLetters;
};

// Adds the lines of one source text, `name` being what error lines call it.
void AddArchiveSourceText(std::string_view name, std::string_view content, ArchiveSource& source);

// Reads the file at `path` and adds it; an unreadable file is an error.
void AddArchiveSourceFile(const std::string& path, ArchiveSource& source);

struct ArchiveImages {
    std::string big;  // every anagram
    std::string yuk;  // the anagrams not marked vulgar
};

bool BuildArchiveImages(const std::vector<ArchiveEntry>& entries, ArchiveImages& images,
                        std::string& message);

// The generated header that records the two images' sizes.
std::string ArchiveSizesHeader(std::size_t bigSize, std::size_t yukSize);

}  // namespace quorlax
