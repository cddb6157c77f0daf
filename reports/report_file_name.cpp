#include "reports/report_file_name.h"

#include "engine/base/letter_fold.h"

namespace quorlax {
namespace {

bool CopiedAsIs(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool BecomesUnderscore(char c) {
    return c == ' ' || c == '&' || c == '-' || c == '.';
}

std::string_view KindSuffix(ReportKind kind) {
    switch (kind) {
        case ReportKind::SubwordList:
            return "_subwords.txt";
        case ReportKind::RawAnagramList:
            return "_anagrams.txt";
        case ReportKind::HtmlReport:
            return ".html";
        case ReportKind::TextReport:
            break;
    }
    return ".txt";
}

}  // namespace

std::string DefaultReportFileName(std::string_view subject, ReportKind kind) {
    // Accented letters keep their base letters (Zoë as Zoe) rather than vanish.
    const std::string folded = FoldLetters(subject);
    std::string name;
    for (char c : folded) {
        if (name.size() >= kMaxDefaultNameStem)
            break;
        if (CopiedAsIs(c))
            name += c;
        else if (BecomesUnderscore(c) && !name.empty() && name.back() != '_')
            name += '_';
    }
    name += KindSuffix(kind);
    return name;
}

}  // namespace quorlax
