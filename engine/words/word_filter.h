// The run's word filters: the subwords the Word stage leaves out of its list,
// its counts and the search, as it leaves out those that compulsory words
// have no letters left for. The scan still stores them, so that switching a
// filter refilters without a new scan.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/run_settings.h"
#include "engine/words/subword.h"

namespace quorlax {

// A typed word as the subword stores spell it: blanks around it trimmed,
// letters in capitals.
std::string SubwordSpelling(std::string_view word);

class WordFilter {
  public:
    WordFilter() = default;
    WordFilter(const RunSettings& settings, const std::vector<std::string>& neverUse);

    // Some filter is on.
    bool Active() const { return minLetters_ > 0 || noNames_ || !neverUse_.empty(); }
    // Whether `subword` stays in the run.
    bool Keeps(const Subword& subword) const;

    friend bool operator==(const WordFilter&, const WordFilter&) = default;

  private:
    int minLetters_ = 0;                 // 0: no minimum
    bool noNames_ = false;               // leave out words written with a capital
    std::vector<std::string> neverUse_;  // stored texts, sorted, each once
};

// The letters a..z of `text` (spaces, apostrophes and hyphens are none).
int LetterCount(std::string_view text);

}  // namespace quorlax
