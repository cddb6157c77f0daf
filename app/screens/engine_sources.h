// The list windows' view of the engine, and the few questions about the run
// that the stage screens, the controller and the command states ask.
// Everything here reads the engine between two steps; nothing copies its data.
#pragma once

#include <string_view>
#include <vector>

#include "engine/anagram_engine.h"
#include "ui/lists/list_sources.h"

namespace quorlax {

class EngineSubwords final : public SubwordSource {
  public:
    explicit EngineSubwords(const AnagramEngine& engine) : engine_(engine) {}
    int SubwordCount() const override { return engine_.SubwordCount(); }
    const Subword* SubwordAt(int position) const override { return engine_.SubwordAt(position); }

  private:
    const AnagramEngine& engine_;
};

class EngineAnagrams final : public AnagramSource {
  public:
    explicit EngineAnagrams(const AnagramEngine& engine) : engine_(engine) {}
    int AnagramCount() const override;
    const Anagram* AnagramAt(int position) const override;
    std::vector<const Subword*> CompulsoryWords() const override;

  private:
    const AnagramEngine& engine_;
};

class EngineWeeds final : public WeedSource {
  public:
    explicit EngineWeeds(const AnagramEngine& engine) : engine_(engine) {}
    int EntryCount() const override;
    std::string_view EntryText(int index) const override;

  private:
    const AnagramEngine& engine_;
};

// The search preparation has finished and the search has not completed.
bool SearchRunning(const AnagramEngine& engine);
// The search preparation has finished and the search has completed.
bool SearchCompleted(const AnagramEngine& engine);

// The Search stage panel and progress panel texts.
struct SearchTexts {
    std::string_view best, worst, average, time, end, schedule, found, stored, percent, partial;
};
SearchTexts SearchPanelTexts(const AnagramEngine& engine);
// The search's progress, 0..1: fractionDone and bestFraction.
double SearchFractionDone(const AnagramEngine& engine);
double SearchBestFraction(const AnagramEngine& engine);

// The best score among anagrams stored since the list was last repainted,
// or none (the largest integer); and its reset once the list has repainted.
int BestNewAnagramScore(const AnagramEngine& engine);
void ClearBestNewAnagramScore(AnagramEngine& engine);

}  // namespace quorlax
