#include "app/engine_sources.h"

#include <limits>

namespace quorlax {

int EngineAnagrams::AnagramCount() const {
    return engine_.keptAnagrams.Count();
}

const Anagram* EngineAnagrams::AnagramAt(int position) const {
    return engine_.keptAnagrams.At(position);
}

std::vector<const Subword*> EngineAnagrams::CompulsoryWords() const {
    return std::vector<const Subword*>(engine_.compulsoryWords.begin(),
                                       engine_.compulsoryWords.end());
}

int EngineWeeds::EntryCount() const {
    return static_cast<int>(engine_.weededList.entries.size());
}

std::string_view EngineWeeds::EntryText(int index) const {
    const auto& entries = engine_.weededList.entries;
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(index)].text;
}

// The engine keeps no search progress or panel texts yet: its Search stage
// refuses with kSearchUnavailableMessage. Until the search exists these
// answer "not started" rather than invent figures.

bool SearchRunning(const AnagramEngine& engine) {
    return engine.indexBuilt && !SearchCompleted(engine);
}

bool SearchCompleted(const AnagramEngine&) {
    return false;
}

SearchTexts SearchPanelTexts(const AnagramEngine&) {
    return SearchTexts{};
}

double SearchFractionDone(const AnagramEngine&) {
    return 0.0;
}

double SearchBestFraction(const AnagramEngine&) {
    return 0.0;
}

int BestNewAnagramScore(const AnagramEngine&) {
    return std::numeric_limits<int>::max();
}

void ClearBestNewAnagramScore(AnagramEngine&) {}

}  // namespace quorlax
