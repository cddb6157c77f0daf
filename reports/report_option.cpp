#include "reports/report_option.h"

#include <array>
#include <utility>

namespace quorlax {

std::optional<ReportKind> ParseReportKind(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, ReportKind>, 4> kNames = {{
        {"text", ReportKind::TextReport},
        {"html", ReportKind::HtmlReport},
        {"subwords", ReportKind::SubwordList},
        {"raw", ReportKind::RawAnagramList},
    }};
    for (const auto& [text, kind] : kNames) {
        if (name == text)
            return kind;
    }
    return std::nullopt;
}

}  // namespace quorlax
