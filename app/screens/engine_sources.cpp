/*
 * Adapts the engine to the list windows and answers questions about the run. The list sources look
 * up the engine's containers on each call, so a list sees changes without being told. The free
 * functions keep no state, and only ClearBestNewAnagramScore changes the engine.
 */
#include "app/screens/engine_sources.h"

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
    // With 3 entries, index 2 gives the last text, while -1 and 3 give an empty view.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(index)].text;
}

bool SearchRunning(const AnagramEngine& engine) {
    // Before the index is built this and SearchCompleted are both false, so neither is the other's
    // negation.
    return engine.indexBuilt && !engine.Search().Finished(engine.Index());
}

bool SearchCompleted(const AnagramEngine& engine) {
    return engine.indexBuilt && engine.Search().Finished(engine.Index());
}

SearchTexts SearchPanelTexts(const AnagramEngine& engine) {
    const SearchPanel& panel = engine.panel;
    // Filled by position: the order must match SearchTexts, whose members share one type, so a
    // swap would still compile.
    return SearchTexts{panel.bestText.View(),   panel.worstText.View(),  panel.averageText.View(),
                       panel.timeText.View(),   panel.endText.View(),    panel.scheduleText.View(),
                       panel.foundText.View(),  panel.storedText.View(), panel.percentText.View(),
                       panel.partialText.View()};
}

double SearchFractionDone(const AnagramEngine& engine) {
    return engine.control.fractionDone;
}

double SearchBestFraction(const AnagramEngine& engine) {
    return engine.control.bestFraction;
}

int BestNewAnagramScore(const AnagramEngine& engine) {
    return engine.BestScoreSeen();
}

void ClearBestNewAnagramScore(AnagramEngine& engine) {
    engine.ClearBestScoreSeen();
}

}  // namespace quorlax
