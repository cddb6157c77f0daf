#include "app/engine_sources.h"

#include <limits>

namespace quorlax {

// The engine does not keep anagrams, a weeded list or search panel texts
// yet: its Search stage refuses with kSearchUnavailableMessage. Until it does,
// these answer "nothing kept" rather than invent results.
int EngineAnagrams::AnagramCount() const { return 0; }

const Anagram* EngineAnagrams::AnagramAt(int) const { return nullptr; }

std::vector<const Subword*> EngineAnagrams::CompulsoryWords() const {
    return std::vector<const Subword*>(engine_.compulsoryWords.begin(),
                                       engine_.compulsoryWords.end());
}

int EngineWeeds::EntryCount() const { return 0; }

std::string_view EngineWeeds::EntryText(int) const { return {}; }

bool SearchRunning(const AnagramEngine& engine) {
    return engine.indexBuilt && !SearchCompleted(engine);
}

bool SearchCompleted(const AnagramEngine&) { return false; }

SearchTexts SearchPanelTexts(const AnagramEngine&) { return SearchTexts{}; }

double SearchFractionDone(const AnagramEngine&) { return 0.0; }

double SearchBestFraction(const AnagramEngine&) { return 0.0; }

int BestNewAnagramScore(const AnagramEngine&) { return std::numeric_limits<int>::max(); }

void ClearBestNewAnagramScore(AnagramEngine&) {}

}  // namespace quorlax
