#include "curated_lists.h"

#include <fstream>
#include <set>
#include <sstream>

#include "word_form.h"

namespace quorlax::lexicon_build {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto comma = line.find(',');
        fields.push_back(Trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(comma + 1);
    }
}

bool CodesIn(std::string_view codes, std::string_view alphabet, char* bad) {
    for (char c : codes) {
        if (alphabet.find(c) == std::string_view::npos) {
            *bad = c;
            return false;
        }
    }
    return true;
}

// Checks the fields a role needs and allows; empty when the line is fine.
std::string RoleProblem(ListRole role, const CuratedLine& line) {
    switch (role) {
        case ListRole::kFunctionWords:
            if (line.partsOfSpeech.empty() || line.rarity == kNoRarity) {
                return "a function word needs parts of speech and a rarity";
            }
            break;
        case ListRole::kEntries:
            if (line.partsOfSpeech.empty()) {
                return "an entry needs parts of speech";
            }
            break;
        case ListRole::kAnnotations:
            if (line.attributes.empty() || !line.partsOfSpeech.empty() ||
                line.rarity != kNoRarity) {
                return "an annotation gives attributes only";
            }
            break;
        case ListRole::kRarities:
            if (!line.partsOfSpeech.empty() || !line.attributes.empty() ||
                line.rarity == kNoRarity) {
                return "a rarity line gives the word and its rarity only";
            }
            break;
        case ListRole::kExclusions:
        case ListRole::kSymbols:
        case ListRole::kSingularPlurals:
            if (!line.partsOfSpeech.empty() || !line.attributes.empty() ||
                line.rarity != kNoRarity) {
                return "this list gives the word only";
            }
            break;
    }
    return {};
}

}  // namespace

const std::vector<CuratedListFile>& CuratedListFiles() {
    static const std::vector<CuratedListFile> kFiles = {
        {"exclusions.txt", ListRole::kExclusions},
        {"function_words.txt", ListRole::kFunctionWords},
        {"phrases.txt", ListRole::kEntries},
        {"regional.txt", ListRole::kEntries},
        {"offensive.txt", ListRole::kAnnotations},
        {"gender.txt", ListRole::kAnnotations},
        {"tone.txt", ListRole::kAnnotations},
        {"unfamiliar.txt", ListRole::kAnnotations},
        {"rarities.txt", ListRole::kRarities},
        {"symbols.txt", ListRole::kSymbols},
        {"singular_plurals.txt", ListRole::kSingularPlurals},
    };
    return kFiles;
}

bool ParseCuratedList(std::string_view text, const CuratedListFile& file, CuratedList* list,
                      std::string* error) {
    list->name = file.fileName;
    list->role = file.role;
    list->lines.clear();
    std::set<std::string> seen;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        const std::string where = list->name + ":" + std::to_string(lineNumber) + ": ";
        const auto fields = SplitFields(line);
        if (fields.size() > 4) {
            *error = where + "more than four fields";
            return false;
        }
        CuratedLine entry;
        entry.lineNumber = lineNumber;
        const auto key = LexiconKey(fields[0]);
        if (!key) {
            *error = where + "\"" + std::string(fields[0]) +
                     "\" is not a word (letters, apostrophes, hyphens and spaces only)";
            return false;
        }
        entry.word = *key;
        if (fields.size() > 1) {
            std::string_view codes = fields[1];
            if (file.role == ListRole::kFunctionWords && !codes.empty() && codes.front() == '+') {
                entry.keepReadings = true;
                codes.remove_prefix(1);
            }
            entry.partsOfSpeech = std::string(codes);
        }
        if (fields.size() > 2) {
            entry.attributes = std::string(fields[2]);
        }
        char bad = 0;
        if (!CodesIn(entry.partsOfSpeech, kPartOfSpeechOrder, &bad)) {
            *error = where + "unknown part-of-speech code '" + std::string(1, bad) + "'";
            return false;
        }
        if (!CodesIn(entry.attributes, kAttributeOrder, &bad)) {
            *error = where + "unknown attribute code '" + std::string(1, bad) + "'";
            return false;
        }
        if (fields.size() > 3 && !fields[3].empty()) {
            if (fields[3].size() != 1 || fields[3][0] < '0' || fields[3][0] > '9') {
                *error = where + "the rarity must be one digit";
                return false;
            }
            entry.rarity = fields[3][0] - '0';
        }
        if (const std::string problem = RoleProblem(file.role, entry); !problem.empty()) {
            *error = where + problem;
            return false;
        }
        if (!seen.insert(entry.word).second) {
            *error = where + "\"" + entry.word + "\" is listed twice";
            return false;
        }
        list->lines.push_back(std::move(entry));
    }
    return true;
}

bool ReadCuratedLists(const std::filesystem::path& folder, std::vector<CuratedList>* lists,
                      std::string* error) {
    lists->clear();
    for (const auto& file : CuratedListFiles()) {
        const auto path = folder / file.fileName;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            *error = "Cannot read the word list " + path.string();
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        CuratedList list;
        if (!ParseCuratedList(text.str(), file, &list, error)) {
            return false;
        }
        lists->push_back(std::move(list));
    }
    return true;
}

}  // namespace quorlax::lexicon_build
