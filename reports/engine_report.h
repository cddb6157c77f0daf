// The reports of the engine's current subject: WriteReport and LongestWords as
// engine operations, for the program's save, copy and e-mail commands and for
// quorlax-cli's --report. No wx.
#pragma once

#include <string>
#include <vector>

#include "engine/anagram_engine.h"
#include "reports/longest_words.h"
#include "reports/report_writer.h"

namespace quorlax {

// A view of the engine's subject, subword stores (less what the word filters
// leave out), weeded list and kept anagrams, valid until the engine next
// changes them.
ReportSource ReportSourceOf(const AnagramEngine& engine);

// The heading's line about the word filters in force, or "" when none is:
// "Word filters: words of at least 5 letters; no names; never: old, west."
std::string WordFiltersText(const RunSettings& settings, const std::vector<std::string>& neverUse);

// Writes the report of `kind` to `path`: 1 on success, 0 with the reason in
// the engine's messageText (the messages of the other WriteReport).
int WriteReport(AnagramEngine& engine, const std::string& path, ReportKind kind);

// The longest words of the engine's by-rating store.
std::vector<LongestWord> LongestWords(const AnagramEngine& engine);

}  // namespace quorlax
