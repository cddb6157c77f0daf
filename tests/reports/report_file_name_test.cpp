#include "reports/report_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace quorlax {
namespace {

struct NameCase {
    const char* subject;
    ReportKind kind;
    const char* expected;
};

TEST(DefaultReportFileName, FollowsTheSubjectAndTheKind) {
    const NameCase cases[] = {
        {"Tom & Jerry - the Movie.", ReportKind::TextReport, "Tom_Jerry_the_Movie_.txt"},
        {"Tom & Jerry - the Movie.", ReportKind::SubwordList, "Tom_Jerry_the_Movie__subwords.txt"},
        {"Tom & Jerry - the Movie.", ReportKind::RawAnagramList,
         "Tom_Jerry_the_Movie__anagrams.txt"},
        {"Tom & Jerry - the Movie.", ReportKind::HtmlReport, "Tom_Jerry_the_Movie_.html"},
        {"O'Brien, 3rd", ReportKind::TextReport, "OBrien_rd.txt"},
        // No leading underscore from a separator, but a typed one is kept.
        {"  - Ann", ReportKind::TextReport, "Ann.txt"},
        {"_Ann__Lee", ReportKind::TextReport, "_Ann__Lee.txt"},
        // Accented letters are folded to their base letters, in UTF-8 or Latin-1.
        {"Zo\u00eb Bront\u00eb", ReportKind::HtmlReport, "Zoe_Bronte.html"},
        {"Stra\u00dfe \u00c6sop", ReportKind::TextReport, "Strasse_AEsop.txt"},
        {"Zo\xeb", ReportKind::TextReport, "Zoe.txt"},
        // Path characters and other bytes beyond ASCII never reach the name.
        {"../etc/passwd", ReportKind::TextReport, "etcpasswd.txt"},
        {"Ren\xe9\t\"Z\"", ReportKind::TextReport, "ReneZ.txt"},
        {"", ReportKind::HtmlReport, ".html"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.subject);
        EXPECT_EQ(DefaultReportFileName(c.subject, c.kind), c.expected);
    }
}

TEST(DefaultReportFileName, TakesAtMostTwoHundredCharactersOfTheSubject) {
    const std::string subject = std::string(150, 'a') + " " + std::string(150, 'b');
    const std::string name = DefaultReportFileName(subject, ReportKind::SubwordList);
    EXPECT_EQ(name, std::string(150, 'a') + "_" + std::string(49, 'b') + "_subwords.txt");
}

}  // namespace
}  // namespace quorlax
