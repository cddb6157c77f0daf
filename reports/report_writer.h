// The four files a subject's results leave the program as: the subword list,
// the raw anagram list, the text report and the HTML report. The writers read
// a ReportSource, a view the engine fills, and need no wx.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/store/ordered_store.h"
#include "engine/words/subword.h"

namespace quorlax {

enum class ReportKind : int {
    SubwordList = 1,
    RawAnagramList = 2,
    TextReport = 3,
    HtmlReport = 4,
};

// More subwords than this are refused by the subword list.
inline constexpr std::size_t kMaxSavedSubwords = 20000;

// What the reports are written from. Nothing is owned: every pointer and view
// must stay valid for the call that reads it.
struct ReportSource {
    std::string_view subject;                    // as typed
    std::vector<const Subword*> byRating;        // the by-rating store, in order
    std::vector<const Subword*> alphabetical;    // the same subwords in alphabetical order
    std::vector<std::string_view> weededTexts;   // the weeded list, in list order
    std::vector<std::string_view> anagramTexts;  // kept anagrams' display texts, best first
    // The word filters in force, for the report's heading; empty when none is.
    std::string wordFilters;
};

// The payloads of a store, in its order; for filling a ReportSource.
std::vector<const Subword*> SubwordsInOrder(const OrderedStore<Subword>& store);

// Creates or replaces the file at `path` with a report of `kind`. Returns 1
// on success; 0 with the reason in messageText:
//   "There are no subwords to save." / "Too many subwords to save." (subword
//   list, counting byRating), "There are no anagrams to save." (raw list),
//   "Could not open %s: <reason>." (the file cannot be created), "Could not
//   write %s: <reason>." (a write or the close failed; an older file at
//   `path` is left as it was).
// Line feeds are written as kPlatformLineEnd.
int WriteReport(const std::string& path, ReportKind kind, const ReportSource& source,
                std::string& messageText);

// The content WriteReport writes, with "\n" line ends and without its checks.
std::string ReportText(ReportKind kind, const ReportSource& source);

#ifdef _WIN32
inline constexpr std::string_view kPlatformLineEnd = "\r\n";
#else
inline constexpr std::string_view kPlatformLineEnd = "\n";
#endif

// `text` with every line feed replaced by `lineEnd`.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd);

// The HTML report's table columns for a subject: 4 below 18 letters, 3 below
// 29, else 2.
int HtmlColumns(std::string_view subject);

// The text with &, <, > and " written as character references.
std::string EscapeHtml(std::string_view text);

}  // namespace quorlax
