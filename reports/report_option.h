// The command line's --report option: its kind names and its help line. No wx.
#pragma once

#include <optional>
#include <string_view>

#include "reports/report_writer.h"

namespace quorlax {

// The kind named "text", "html", "subwords" or "raw", or none.
std::optional<ReportKind> ParseReportKind(std::string_view name);

// The option's line for the program's --help.
inline constexpr std::string_view kReportOptionHelp =
    "  --report text|html|subwords|raw FILE\n"
    "                        after the run, write the text report, the HTML report,\n"
    "                        the subword list or the raw anagram list to FILE\n";

}  // namespace quorlax
