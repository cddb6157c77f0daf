// The file name a save dialog proposes for a report of the current subject.
// No wx.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "reports/report_writer.h"

namespace quorlax {

// The name part taken from the subject holds at most this many characters.
inline constexpr std::size_t kMaxDefaultNameStem = 200;

// The subject's letters and underscores, with one underscore for each run of
// spaces, "&", "-" and "." (never leading); every other character is dropped.
// Then "_subwords" or "_anagrams" for the two lists, and ".html" or ".txt".
std::string DefaultReportFileName(std::string_view subject, ReportKind kind);

}  // namespace quorlax
