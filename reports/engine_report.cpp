#include "reports/engine_report.h"

namespace quorlax {

ReportSource ReportSourceOf(const AnagramEngine& engine) {
    ReportSource source;
    source.subject = engine.subject.View();
    source.byRating = SubwordsInOrder(engine.ByRating());
    source.alphabetical = SubwordsInOrder(engine.Alphabetical());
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
    for (auto* entry = engine.ByRating().First(); entry; entry = SubwordStore::Next(entry))
        collector.Offer(*entry->Payload());
    return collector.Result();
}

}  // namespace quorlax
