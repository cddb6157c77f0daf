#include "tools/archive_builder/archive_source.h"

#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

#include "engine/base/letter_counts.h"
#include "engine/lexicon/archive_format.h"

namespace quorlax {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Archive texts are shown as typed, so only printable ASCII is allowed: no
// control bytes, and no bytes whose meaning depends on an encoding.
bool CheckPrintable(std::string_view field, std::string_view what, std::string& problem) {
    for (unsigned char c : field) {
        if (c < 0x20 || c > 0x7E) {
            std::ostringstream out;
            out << what << " holds byte 0x" << std::hex << std::uppercase << std::setw(2)
                << std::setfill('0') << int{c} << ", which is not printable ASCII";
            problem = out.str();
            return false;
        }
    }
    return true;
}

std::string LettersOnly(std::string_view text) {
    std::string letters;
    for (unsigned char c : text) {
        if (c >= 'a' && c <= 'z') {
            letters.push_back(static_cast<char>(c));
        } else if (c >= 'A' && c <= 'Z') {
            letters.push_back(static_cast<char>(c - 'A' + 'a'));
        }
    }
    return letters;
}

// "lacks e; has extra oo" for the letters that keep the two texts apart.
std::string LetterDifference(const LetterCounts& subject, const LetterCounts& anagram) {
    std::string missing;
    std::string extra;
    for (int i = 0; i < 26; ++i) {
        char letter = static_cast<char>('a' + i);
        if (subject.count[i] > anagram.count[i])
            missing.append(subject.count[i] - anagram.count[i], letter);
        if (anagram.count[i] > subject.count[i])
            extra.append(anagram.count[i] - subject.count[i], letter);
    }
    std::string text;
    if (!missing.empty())
        text = "lacks " + missing;
    if (!extra.empty())
        text += (text.empty() ? "has extra " : "; has extra ") + extra;
    return text;
}

bool CheckAgainstOtherLines(const ArchiveEntry& entry, const std::string& place,
                            ArchiveSource& source) {
    if (auto seen = source.firstSeen.find(entry.anagram); seen != source.firstSeen.end()) {
        source.errors.push_back(place + ": anagram \"" + entry.anagram +
                                "\" is already archived at " + seen->second);
        return false;
    }
    if (auto seen = source.subjectLetters.find(LettersOnly(entry.anagram));
        seen != source.subjectLetters.end()) {
        source.errors.push_back(place + ": anagram \"" + entry.anagram +
                                "\" only repeats the subject of " + seen->second);
        return false;
    }
    if (auto seen = source.anagramLetters.find(LettersOnly(entry.subject));
        seen != source.anagramLetters.end()) {
        source.errors.push_back(place + ": subject \"" + entry.subject +
                                "\" is archived as an anagram at " + seen->second +
                                ", which would be offered as its own anagram");
        return false;
    }
    return true;
}

}  // namespace

ArchiveLineKind ParseArchiveLine(std::string_view line, ArchiveEntry& entry, std::string& problem) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::string_view content = TrimBlanks(line);
    if (content.empty() || content.front() == '#')
        return ArchiveLineKind::Ignored;

    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        problem = "no TAB between subject and anagram";
        return ArchiveLineKind::Bad;
    }
    std::string_view subject = TrimBlanks(line.substr(0, tab));
    std::string_view rest = line.substr(tab + 1);
    std::string_view mark;
    std::size_t secondTab = rest.find('\t');
    if (secondTab != std::string_view::npos) {
        mark = TrimBlanks(rest.substr(secondTab + 1));
        rest = rest.substr(0, secondTab);
        if (mark != kVulgarMark) {
            problem = "third column must be \"" + std::string(kVulgarMark) + "\", not \"" +
                      std::string(mark) + "\"";
            return ArchiveLineKind::Bad;
        }
    }
    std::string_view anagram = TrimBlanks(rest);

    if (subject.empty()) {
        problem = "empty subject";
        return ArchiveLineKind::Bad;
    }
    if (anagram.empty()) {
        problem = "empty anagram";
        return ArchiveLineKind::Bad;
    }
    if (!CheckPrintable(subject, "subject", problem) ||
        !CheckPrintable(anagram, "anagram", problem)) {
        return ArchiveLineKind::Bad;
    }
    if (subject.size() > kMaxArchiveSubjectLength) {
        problem =
            "subject is longer than " + std::to_string(kMaxArchiveSubjectLength) + " characters";
        return ArchiveLineKind::Bad;
    }
    if (anagram.size() > kMaxArchiveAnagramLength) {
        problem =
            "anagram is longer than " + std::to_string(kMaxArchiveAnagramLength) + " characters";
        return ArchiveLineKind::Bad;
    }

    std::string subjectLetters = LettersOnly(subject);
    // No subject with fewer letters is ever accepted, so such a line could never match.
    if (subjectLetters.size() < 3) {
        problem = "subject has fewer than 3 letters";
        return ArchiveLineKind::Bad;
    }
    auto subjectCounts = LetterCounts::Of(subject);
    auto anagramCounts = LetterCounts::Of(anagram);
    if (subjectCounts != anagramCounts) {
        problem = "anagram does not use exactly the subject's letters (" +
                  LetterDifference(subjectCounts, anagramCounts) + ")";
        return ArchiveLineKind::Bad;
    }
    if (LettersOnly(anagram) == subjectLetters) {
        problem = "anagram has the subject's letters in the subject's order";
        return ArchiveLineKind::Bad;
    }

    entry.subject = std::string(subject);
    entry.anagram = std::string(anagram);
    entry.vulgar = !mark.empty();
    return ArchiveLineKind::Anagram;
}

void AddArchiveSourceText(std::string_view name, std::string_view content, ArchiveSource& source) {
    int lineNumber = 0;
    while (!content.empty()) {
        ++lineNumber;
        std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);

        std::string place = std::string(name) + ":" + std::to_string(lineNumber);
        ArchiveEntry entry;
        std::string problem;
        switch (ParseArchiveLine(line, entry, problem)) {
            case ArchiveLineKind::Ignored:
                break;
            case ArchiveLineKind::Bad:
                source.errors.push_back(place + ": " + problem);
                break;
            case ArchiveLineKind::Anagram:
                if (!CheckAgainstOtherLines(entry, place, source))
                    break;
                source.firstSeen.emplace(entry.anagram, place);
                source.subjectLetters.emplace(LettersOnly(entry.subject), place);
                source.anagramLetters.emplace(LettersOnly(entry.anagram), place);
                source.entries.push_back(std::move(entry));
                break;
        }
    }
}

void AddArchiveSourceFile(const std::string& path, ArchiveSource& source) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        source.errors.push_back(path + ": cannot open the file");
        return;
    }
    std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        source.errors.push_back(path + ": cannot read the file");
        return;
    }
    AddArchiveSourceText(path, content, source);
}

bool BuildArchiveImages(const std::vector<ArchiveEntry>& entries, ArchiveImages& images,
                        std::string& message) {
    std::vector<std::string> all;
    std::vector<std::string> clean;
    for (const auto& entry : entries) {
        all.push_back(entry.anagram);
        if (!entry.vulgar)
            clean.push_back(entry.anagram);
    }
    return EncodeArchive(all, images.big, message) && EncodeArchive(clean, images.yuk, message);
}

std::string ArchiveSizesHeader(std::size_t bigSize, std::size_t yukSize) {
    std::string text;
    text += "// Generated by quorlax_archive_builder from data/archive/*.txt. Do not edit.\n";
    text += "#pragma once\n\n#include <cstddef>\n\nnamespace quorlax {\n\n";
    text +=
        "inline constexpr std::size_t kRecordedBigArchiveSize = " + std::to_string(bigSize) + ";\n";
    text +=
        "inline constexpr std::size_t kRecordedYukArchiveSize = " + std::to_string(yukSize) + ";\n";
    text += "\n}  // namespace quorlax\n";
    return text;
}

}  // namespace quorlax
