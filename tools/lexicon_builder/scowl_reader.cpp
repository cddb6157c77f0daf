#include "scowl_reader.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "text_lines.h"
#include "word_form.h"

namespace quorlax::lexicon_build {
namespace {

struct ListName {
    std::string spelling;
    std::string sublist;
    int size = 0;
};

bool ParseListName(const std::string& name, ListName* out) {
    const auto dash = name.find('-');
    const auto dot = name.rfind('.');
    if (dash == std::string::npos || dot == std::string::npos || dot < dash) {
        return false;
    }
    const std::string sizeText = name.substr(dot + 1);
    if (sizeText.empty() || sizeText.size() > 3 ||
        !std::all_of(sizeText.begin(), sizeText.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    out->spelling = name.substr(0, dash);
    out->sublist = name.substr(dash + 1, dot - dash - 1);
    out->size = std::stoi(sizeText);
    return true;
}

bool WantedSpelling(const std::string& spelling) {
    return spelling == "english" || spelling == "american" || spelling == "british" ||
           spelling == "british_z" || spelling == "variant_1" || spelling == "variant_2" ||
           spelling == "variant_3";
}

bool WantedSublist(const std::string& sublist) {
    return sublist == "words" || sublist == "upper" || sublist == "proper-names" ||
           sublist == "abbreviations" || sublist == "contractions";
}

void Record(const ListName& list, std::string_view raw, ScowlLists* lists) {
    const auto key = LexiconKey(raw);
    if (!key) {
        ++lists->wordsSkipped;
        return;
    }
    ScowlWord& word = lists->words[*key];
    word.size = std::min(word.size, list.size);
    const bool variant = list.spelling.starts_with("variant_");
    if (variant) {
        const int number = list.spelling.back() - '0';
        word.variant = word.variant == 0 ? number : std::min(word.variant, number);
    } else {
        word.standardSize = std::min(word.standardSize, list.size);
    }
    // Names say nothing about spelling: "Centre" (the French region) is no
    // sign that "centre" is common to all spellings.
    if (list.sublist != "proper-names") {
        word.english = word.english || list.spelling == "english";
        word.american = word.american || list.spelling == "american";
        word.british = word.british || list.spelling == "british" || list.spelling == "british_z";
        word.britishS = word.britishS || list.spelling == "british";
    }
    switch (CaseOf(raw)) {
        case LetterCase::kLower:
            word.lowerSize = std::min(word.lowerSize, list.size);
            break;
        case LetterCase::kCapitalised:
            word.capitalisedSize = std::min(word.capitalisedSize, list.size);
            break;
        case LetterCase::kAllCapitals:
            word.allCapitalsSize = std::min(word.allCapitalsSize, list.size);
            break;
    }
    word.properName = word.properName || list.sublist == "proper-names";
    word.upperList = word.upperList || list.sublist == "upper";
    word.abbreviation = word.abbreviation || list.sublist == "abbreviations";
    word.contraction = word.contraction || list.sublist == "contractions";
    word.wordsList = word.wordsList || list.sublist == "words";
    if (list.sublist == "abbreviations") {
        word.abbreviationSize = std::min(word.abbreviationSize, list.size);
    } else if (list.sublist == "words") {
        word.wordsSize = std::min(word.wordsSize, list.size);
    }
    word.possessive = word.possessive || key->ends_with("'S") || key->ends_with("S'");
}

}  // namespace

const ScowlWord* ScowlLists::Find(const std::string& key) const {
    const auto it = words.find(key);
    return it == words.end() ? nullptr : &it->second;
}

bool ReadScowl(const std::filesystem::path& folder, int maxSize, ScowlLists* lists,
               std::string* error) {
    const std::string missing =
        "SCOWL word lists not found in " + folder.string() + " (install the Debian package scowl)";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        *error = missing;
        return false;
    }
    // Sorted so that the read order, and so every tie, is the same on every machine.
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    bool englishWords = false;
    for (const auto& path : files) {
        ListName list;
        if (!ParseListName(path.filename().string(), &list) || !WantedSpelling(list.spelling) ||
            !WantedSublist(list.sublist) || list.size > maxSize) {
            continue;
        }
        const bool read = ForEachTextLine(path, [&](std::string_view line) {
            if (!line.empty())
                Record(list, line, lists);
        });
        if (!read) {
            *error = "Cannot read " + path.string();
            return false;
        }
        ++lists->filesRead;
        englishWords = englishWords || (list.spelling == "english" && list.sublist == "words");
    }
    if (!englishWords) {
        *error = missing;
        return false;
    }
    return true;
}

}  // namespace quorlax::lexicon_build
