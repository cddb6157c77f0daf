#include "reports/engine_report.h"

namespace quorlax {

namespace {

std::vector<const Subword*> KeptByFilters(const AnagramEngine& engine,
                                          std::vector<const Subword*> subwords) {
    std::erase_if(subwords, [&](const Subword* s) { return engine.FilteredOut(*s); });
    return subwords;
}

}  // namespace

std::string WordFiltersText(const RunSettings& settings, const std::vector<std::string>& neverUse) {
    std::vector<std::string> parts;
    if (settings.minWordLength)
        parts.push_back("words of at least " + std::to_string(settings.minWordLengthCount) +
                        (settings.minWordLengthCount == 1 ? " letter" : " letters"));
    if (settings.noNames)
        parts.push_back("no names");
    std::string never;
    for (const std::string& word : neverUse) {
        const std::string_view trimmed = TrimSpaces(word);
        if (!trimmed.empty())
            never += (never.empty() ? "never: " : ", ") + std::string(trimmed);
    }
    if (!never.empty())
        parts.push_back(never);
    if (parts.empty())
        return {};
    std::string text = "Word filters: ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : "; ") + parts[i];
    return text + ".";
}

ReportSource ReportSourceOf(const AnagramEngine& engine) {
    ReportSource source;
    source.subject = engine.subject.View();
    source.byRating = KeptByFilters(engine, SubwordsInOrder(engine.ByRating()));
    source.alphabetical = KeptByFilters(engine, SubwordsInOrder(engine.Alphabetical()));
    source.wordFilters = WordFiltersText(engine.settings, engine.neverUse);
    source.weededTexts.reserve(engine.weededList.entries.size());
    for (const WeededEntry& entry : engine.weededList.entries)
        source.weededTexts.push_back(entry.text);
    const AnagramStore& kept = engine.keptAnagrams.Store();
    source.anagramTexts.reserve(static_cast<std::size_t>(kept.Count()));
    for (auto* entry = kept.First(); entry; entry = AnagramStore::Next(entry))
        source.anagramTexts.push_back(entry->Payload()->displayText);
    return source;
}

int WriteReport(AnagramEngine& engine, const std::string& path, ReportKind kind) {
    std::string message;
    const int result = WriteReport(path, kind, ReportSourceOf(engine), message);
    if (!result)
        engine.messageText = message;
    return result;
}

std::vector<LongestWord> LongestWords(const AnagramEngine& engine) {
    LongestWordsCollector collector;
    for (auto* entry = engine.ByRating().First(); entry; entry = SubwordStore::Next(entry)) {
        if (!engine.FilteredOut(*entry->Payload()))
            collector.Offer(*entry->Payload());
    }
    return collector.Result();
}

}  // namespace quorlax
