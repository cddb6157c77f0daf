#include "reports/report_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "report_fixtures.h"
#include "reports/site_address.h"

namespace quorlax {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::SubwordBank;
using testing::WriteBytes;

const std::string kLongestHeading =
    "These are the longest words/phrases that use some of the letters:\n";

std::string TextFooter() {
    return "\nGenerated using Quorlax(tm) version 9\n" + ProductSite().withSlash + "\n";
}

// "Eleven plus two": 13 letters, two weeded anagrams, a few subwords.
class SmallSubjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        source.subject = "Eleven plus two";
        source.byRating = {
            bank.Add("PLUS"),
            bank.Add("TWELVE"),
            bank.Add("LEON", attr::kCapitalised),
            bank.Add("O"),
            bank.Add("NOVELS", attr::kUnfamiliar),
            bank.Add("WE'VE"),
            bank.Add("ONE"),
        };
        source.alphabetical = {source.byRating[5], source.byRating[2], source.byRating[4],
                               source.byRating[3], source.byRating[6], source.byRating[0],
                               source.byRating[1]};
        source.weededTexts = {"Twelve plus one", "Plus two eleven"};
        source.anagramTexts = {"twelve plus one", "plus two eleven", "we eleven plus"};
    }

    // The file WriteReport leaves, compared with the report's text.
    void ExpectFile(ReportKind kind, const std::string& expect) {
        EXPECT_EQ(ReportText(kind, source), expect);
        const std::string path = folder.File("report.out");
        std::string message = "untouched";
        ASSERT_EQ(WriteReport(path, kind, source, message), 1) << message;
        EXPECT_EQ(message, "untouched");
        EXPECT_EQ(ReadBytes(path), WithLineEnds(expect, kPlatformLineEnd));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"report.out"});
    }

    SubwordBank bank;
    ReportSource source;
    ScratchFolder folder;
};

TEST_F(SmallSubjectTest, TextReport) {
    ExpectFile(ReportKind::TextReport,
               "Rearranging the letters of 'Eleven plus two' gives:\n"
               "\n"
               "\"Twelve plus one\"\n"
               "\"Plus two eleven\"\n"
               "\n" +
                   kLongestHeading + "\"twelve\", \"plus\", \"Leon\", \"we've\", \"one\"\n" +
                   TextFooter());
}

TEST_F(SmallSubjectTest, TextReportWithoutWeededAnagrams) {
    source.weededTexts.clear();
    ExpectFile(ReportKind::TextReport,
               "Rearranging the letters of 'Eleven plus two' gives:\n"
               "\n"
               "\n" +
                   kLongestHeading + "\"twelve\", \"plus\", \"Leon\", \"we've\", \"one\"\n" +
                   TextFooter());
}

TEST_F(SmallSubjectTest, HtmlReport) {
    const SiteAddressForms& site = ProductSite();
    ExpectFile(ReportKind::HtmlReport,
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
               "<html>\n"
               "<!--  Created by Quorlax   -->\n"
               "<!--    " +
                   site.withSlash +
                   "         -->\n"
                   "<head>\n"
                   "<meta charset=\"utf-8\">\n"
                   "<title>Anagrams of 'Eleven plus two'</title>\n"
                   "</head>\n"
                   "<body>\n"
                   "<h3>Rearranging the letters of <big>\"<font color=\"#D22D56\">Eleven plus "
                   "two</font>\"</big> gives:</h3>\n"
                   "<table width=\"100%\" bordercolor=\"#003366\" cellspacing=\"2\" "
                   "cellpadding=\"2\" border=\"2\">\n"
                   "<tr>\n"
                   "<td><font size=\"4\">\"Twelve plus one\"</font></td>\n"
                   "<td><font size=\"4\">\"Plus two eleven\"</font></td>\n"
                   "</tr>\n"
                   "</table>\n"
                   "<p><b>\n" +
                   kLongestHeading +
                   "<br>\"twelve\", \"plus\", \"Leon\", \"we've\", \"one\"</b></p>\n"
                   "<p><hr color=\"#800080\">\n"
                   "<b><font size=\"2\">Generated using <a href=\"" +
                   site.withoutSlash +
                   "\">Quorlax</a><sup><font size=\"1\"> tm</font></sup> version 9:\n"
                   "<a href=\"" +
                   site.withSlash + "\">" + site.host +
                   "</a></font></b></p>\n"
                   "</body>\n"
                   "</html>\n");
}

TEST_F(SmallSubjectTest, SubwordList) {
    ExpectFile(ReportKind::SubwordList,
               "Subwords of 'Eleven plus two':\n"
               "we've\nLeon\nnovels\no\none\nplus\ntwelve\n" +
                   TextFooter());
}

TEST_F(SmallSubjectTest, RawAnagramList) {
    ExpectFile(ReportKind::RawAnagramList,
               "Unweeded anagrams of 'Eleven plus two':\n"
               "twelve plus one\nplus two eleven\nwe eleven plus\n" +
                   TextFooter());
}

TEST_F(SmallSubjectTest, ReplacesAnOlderFile) {
    const std::string path = folder.File("report.txt");
    WriteBytes(path, std::string(100000, 'z'));
    std::string message;
    ASSERT_EQ(WriteReport(path, ReportKind::RawAnagramList, source, message), 1) << message;
    EXPECT_EQ(ReadBytes(path),
              WithLineEnds(ReportText(ReportKind::RawAnagramList, source), kPlatformLineEnd));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"report.txt"});
}

// Characters that are markup in HTML, in the subject and in weeded anagrams.
TEST_F(SmallSubjectTest, HtmlEscapesMarkupTextReportKeepsIt) {
    source.subject = "Tom & \"Jerry\" <b>";
    source.weededTexts = {"<script>alert(1)</script>", "Merry & \"Jot\""};
    source.byRating.push_back(bank.Add("A&B<C>D"));

    const std::string html = ReportText(ReportKind::HtmlReport, source);
    EXPECT_NE(html.find("<title>Anagrams of 'Tom &amp; &quot;Jerry&quot; &lt;b&gt;'</title>\n"),
              std::string::npos);
    EXPECT_NE(html.find("<font color=\"#D22D56\">Tom &amp; &quot;Jerry&quot; &lt;b&gt;</font>"),
              std::string::npos);
    EXPECT_NE(html.find("<td><font size=\"4\">\"&lt;script&gt;alert(1)&lt;/script&gt;\"</font>"),
              std::string::npos);
    EXPECT_NE(html.find("\"Merry &amp; &quot;Jot&quot;\""), std::string::npos);
    EXPECT_NE(html.find("\"a&amp;b&lt;c&gt;d\""), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("<b>'"), std::string::npos);
    EXPECT_EQ(html.find("& "), std::string::npos);

    const std::string text = ReportText(ReportKind::TextReport, source);
    EXPECT_NE(text.find("Rearranging the letters of 'Tom & \"Jerry\" <b>' gives:\n"),
              std::string::npos);
    EXPECT_NE(text.find("\"<script>alert(1)</script>\"\n\"Merry & \"Jot\"\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"a&b<c>d\""), std::string::npos);
}

TEST(EscapeHtmlTest, ReplacesTheFourCharactersOnly) {
    EXPECT_EQ(EscapeHtml("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c'd");
    EXPECT_EQ(EscapeHtml("&amp;"), "&amp;amp;");
    EXPECT_EQ(EscapeHtml(""), "");
    EXPECT_EQ(EscapeHtml("\xe9t\xe9"), "\xe9t\xe9");
}

// The rows of the HTML table, as a compact picture: cells per row.
std::string TableRows(const std::string& html) {
    const std::size_t start = html.find(">\n", html.find("<table ")) + 2;
    const std::size_t end = html.find("</table>\n");
    std::string rows;
    int cells = 0;
    bool open = false;
    for (std::size_t at = start; at < end; at = html.find('\n', at) + 1) {
        const std::string line = html.substr(at, html.find('\n', at) - at);
        if (line == "<tr>") {
            EXPECT_FALSE(open) << "row opened twice";
            open = true;
            cells = 0;
        } else if (line == "</tr>") {
            EXPECT_TRUE(open) << "row closed twice";
            open = false;
            rows += (rows.empty() ? "" : "|") + std::to_string(cells);
        } else {
            EXPECT_TRUE(open) << "cell outside a row: " << line;
            ++cells;
        }
    }
    EXPECT_FALSE(open) << "row left open";
    return rows;
}

TEST(HtmlTableTest, ColumnsFollowTheSubjectsLetters) {
    struct Case {
        const char* name;
        std::string subject;
        int weeded;
        int columns;
        const char* rows;
    } cases[] = {
        {"no weeded anagrams", "Eleven plus two", 0, 4, ""},
        {"16 letters, five anagrams: two rows, both closed", "Eleven plus twenty!", 5, 4, "4|1"},
        {"17 letters", std::string(17, 'a') + " 1 2 3 ...", 4, 4, "4"},
        {"18 letters", std::string(9, 'a') + "-" + std::string(9, 'b'), 4, 3, "3|1"},
        {"28 letters", std::string(28, 'x'), 6, 3, "3|3"},
        {"29 letters", std::string(29, 'x'), 3, 2, "2|1"},
        {"30 letters", "Thirty letters in this subject here", 5, 2, "2|2|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlColumns(c.subject), c.columns);
        ReportSource source;
        source.subject = c.subject;
        std::vector<std::string> texts;
        for (int i = 0; i < c.weeded; ++i)
            texts.push_back("anagram " + std::to_string(i));
        for (const std::string& text : texts)
            source.weededTexts.push_back(text);
        EXPECT_EQ(TableRows(ReportText(ReportKind::HtmlReport, source)), c.rows);
    }
}

// The longest-words section of a text report made from these subwords.
std::string LongestSection(const std::vector<std::string>& texts) {
    SubwordBank bank;
    ReportSource source;
    source.subject = "subject";
    for (const std::string& text : texts)
        source.byRating.push_back(bank.Add(text));
    const std::string report = ReportText(ReportKind::TextReport, source);
    const std::size_t start = report.find(kLongestHeading) + kLongestHeading.size();
    return report.substr(start, report.find(TextFooter()) - start);
}

TEST(LongestWordsLinesTest, LinesOfAboutSixtyCharacters) {
    const std::string w58(58, 'W');
    const std::string w57(57, 'W');
    const std::string w56(56, 'W');
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string expect;
    } cases[] = {
        {"none", {}, "\n"},
        {"58 characters first: a line feed before it",
         {w58},
         "\n\"" + std::string(58, 'w') + "\"\n"},
        {"57 characters first: a line feed before it",
         {w57},
         "\n\"" + std::string(57, 'w') + "\"\n"},
        {"56 characters first: no line feed", {w56}, "\"" + std::string(56, 'w') + "\"\n"},
        {"spaces count as characters",
         {std::string(28, 'A') + " " + std::string(29, 'B')},
         "\n\"" + std::string(28, 'a') + " " + std::string(29, 'b') + "\"\n"},
        {"six of ten letters: four to a line, separator left at its end",
         {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC", "DDDDDDDDDD", "EEEEEEEEEE", "FFFFFFFFFF"},
         "\"aaaaaaaaaa\", \"bbbbbbbbbb\", \"cccccccccc\", \"dddddddddd\", \n"
         "\"eeeeeeeeee\", \"ffffffffff\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LongestSection(c.words), c.expect);
    }
}

TEST(LongestWordsLinesTest, HtmlBreaksWhereTheTextReportDoes) {
    SubwordBank bank;
    ReportSource source;
    source.subject = "subject";
    for (const char* text : {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC", "DDDDDDDDDD", "EEEEEEEEEE"})
        source.byRating.push_back(bank.Add(text));
    const std::string html = ReportText(ReportKind::HtmlReport, source);
    EXPECT_NE(html.find("<br>\"aaaaaaaaaa\", \"bbbbbbbbbb\", \"cccccccccc\", \"dddddddddd\", \n"
                        "\"eeeeeeeeee\"</b></p>\n"),
              std::string::npos);
}

// Refusals come before the file is touched: an older file stays as it was.
TEST(WriteReportTest, RefusalsLeaveTheFileAlone) {
    SubwordBank bank;
    std::vector<const Subword*> many;
    for (std::size_t i = 0; i <= kMaxSavedSubwords; ++i)
        many.push_back(bank.Add("WORD" + std::to_string(i)));
    const std::vector<const Subword*> limit(many.begin(), many.end() - 1);
    ASSERT_EQ(limit.size(), 20000u);
    ASSERT_EQ(many.size(), 20001u);

    struct Case {
        const char* name;
        ReportKind kind;
        std::vector<const Subword*> subwords;
        std::vector<std::string_view> anagrams;
        const char* message;  // null when the report is written
    } cases[] = {
        {"no subwords",
         ReportKind::SubwordList,
         {},
         {"an anagram"},
         "There are no subwords to save."},
        {"20,001 subwords", ReportKind::SubwordList, many, {}, "Too many subwords to save."},
        {"20,000 subwords", ReportKind::SubwordList, limit, {}, nullptr},
        {"no kept anagrams",
         ReportKind::RawAnagramList,
         limit,
         {},
         "There are no anagrams to save."},
        {"text report without subwords or anagrams", ReportKind::TextReport, {}, {}, nullptr},
        {"HTML report without subwords or anagrams", ReportKind::HtmlReport, {}, {}, nullptr},
        {"no such kind",
         static_cast<ReportKind>(5),
         limit,
         {"x"},
         "There is no such kind of report."},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("old.txt");
        WriteBytes(path, "older report\n");
        ReportSource source;
        source.subject = "subject";
        source.byRating = c.subwords;
        source.alphabetical = c.subwords;
        source.anagramTexts = c.anagrams;
        std::string message;
        const int result = WriteReport(path, c.kind, source, message);
        if (c.message) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(message, c.message);
            EXPECT_EQ(ReadBytes(path), "older report\n");
        } else {
            EXPECT_EQ(result, 1) << message;
            EXPECT_EQ(ReadBytes(path), WithLineEnds(ReportText(c.kind, source), kPlatformLineEnd));
        }
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.txt"});
    }
}

TEST(WriteReportTest, TwentyThousandSubwordsAllWritten) {
    SubwordBank bank;
    ReportSource source;
    source.subject = "s";
    for (std::size_t i = 0; i < kMaxSavedSubwords; ++i)
        source.alphabetical.push_back(bank.Add("W" + std::to_string(100000 + i)));
    source.byRating = source.alphabetical;
    ScratchFolder folder;
    std::string message;
    ASSERT_EQ(WriteReport(folder.File("s.txt"), ReportKind::SubwordList, source, message), 1);
    const std::string written = ReadBytes(folder.File("s.txt"));
    EXPECT_EQ(written.find("w100000\nw100001\n"), std::string("Subwords of 's':\n").size());
    EXPECT_NE(written.find("w119999\n" + TextFooter()), std::string::npos);
    // heading, 20,000 subwords, empty line, two footer lines
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 20004);
}

TEST(LineEndsTest, EveryLineFeedBecomesTheLineEnd) {
    EXPECT_EQ(WithLineEnds("a\n\nb\n", "\r\n"), "a\r\n\r\nb\r\n");
    EXPECT_EQ(WithLineEnds("a\n\nb\n", "\n"), "a\n\nb\n");
    EXPECT_EQ(WithLineEnds("no line end", "\r\n"), "no line end");
#ifdef _WIN32
    EXPECT_EQ(kPlatformLineEnd, "\r\n");
#else
    EXPECT_EQ(kPlatformLineEnd, "\n");
#endif
}

}  // namespace
}  // namespace quorlax
