#include "lexicon_report.h"

#include <iomanip>

#include "lexicon_entry.h"

namespace quorlax::lexicon_build {

LexiconCounts CountEntries(const std::vector<std::string>& entryTexts) {
    LexiconCounts counts;
    for (const auto& text : entryTexts) {
        std::string word;
        LexiconEntry entry;
        if (!ParseEntryText(text, &word, &entry)) {
            ++counts.malformed;
            continue;
        }
        ++counts.entries;
        counts.byRarity[entry.rarity == kNoRarity ? 10 : entry.rarity]++;
        for (char c : entry.partsOfSpeech.Text()) {
            counts.byPartOfSpeech[c]++;
        }
        for (char c : entry.attributes.Text()) {
            counts.byAttribute[c]++;
        }
        if (word.find(' ') != std::string::npos) {
            ++counts.phrases;
        }
        const bool common = entry.rarity != kNoRarity && entry.rarity <= 5;
        if (common) {
            ++counts.commonEntries;
        }
        if (entry.partsOfSpeech.Empty()) {
            counts.withoutPartOfSpeech.push_back(text);
        } else if (common) {
            ++counts.commonWithPartOfSpeech;
        }
    }
    return counts;
}

namespace {

void PrintCodes(const char* title, const std::map<char, int>& counts, std::string_view order,
                std::ostream& out) {
    out << title << ":\n";
    for (char c : order) {
        const auto it = counts.find(c);
        out << "  " << c << " " << std::setw(7) << (it == counts.end() ? 0 : it->second) << "\n";
    }
}

}  // namespace

void PrintReport(const LexiconCounts& counts, int listLimit, std::ostream& out) {
    out << "Entries: " << counts.entries << "\n";
    if (counts.malformed > 0) {
        out << "Malformed entries: " << counts.malformed << "\n";
    }
    out << "Phrases: " << counts.phrases << "\n";
    out << "By rarity:\n";
    for (int r = 0; r < 11; ++r) {
        out << "  " << (r == 10 ? '#' : static_cast<char>('0' + r)) << " " << std::setw(7)
            << counts.byRarity[r] << "\n";
    }
    PrintCodes("By part of speech", counts.byPartOfSpeech, kPartOfSpeechOrder, out);
    PrintCodes("By attribute", counts.byAttribute, kAttributeOrder, out);
    const double share = counts.commonEntries == 0
                             ? 0.0
                             : 100.0 * counts.commonWithPartOfSpeech / counts.commonEntries;
    out << "Rarity 5 or lower with a part of speech: " << counts.commonWithPartOfSpeech << " of "
        << counts.commonEntries << " (" << std::fixed << std::setprecision(2) << share << "%)\n";
    out << "Without a part of speech: " << counts.withoutPartOfSpeech.size() << "\n";
    // Common words first: those are the ones that hurt the arrangement score.
    std::vector<std::string> ordered;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& text : counts.withoutPartOfSpeech) {
            std::string word;
            LexiconEntry entry;
            ParseEntryText(text, &word, &entry);
            const bool common = entry.rarity != kNoRarity && entry.rarity <= 5;
            if (common == (pass == 0)) {
                ordered.push_back(text);
            }
        }
    }
    int shown = 0;
    for (const auto& text : ordered) {
        if (listLimit >= 0 && shown >= listLimit) {
            out << "  ...\n";
            break;
        }
        out << "  " << text << "\n";
        ++shown;
    }
}

}  // namespace quorlax::lexicon_build
