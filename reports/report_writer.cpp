#include "reports/report_writer.h"

#include <cstddef>

#include "engine/files/atomic_file.h"
#include "engine/words/scoring.h"
#include "reports/longest_words.h"
#include "reports/site_address.h"

namespace quorlax {
namespace {

// Where the report text goes: kept whole for ReportText, or handed to a file
// in chunks (a raw list of a million anagrams need not sit in memory twice).
class ReportOutput {
  public:
    ReportOutput() = default;
    ReportOutput(ReplacingFile& file, std::string_view lineEnd) : file_(&file), lineEnd_(lineEnd) {}

    void Put(std::string_view text) {
        buffer_ += text;
        if (file_ && buffer_.size() >= kChunk)
            Flush();
    }
    bool Flush() {
        if (!file_)
            return true;
        const bool written = file_->Write(WithLineEnds(buffer_, lineEnd_));
        buffer_.clear();
        return written;
    }
    std::string Take() { return std::move(buffer_); }

  private:
    static constexpr std::size_t kChunk = 64 * 1024;
    ReplacingFile* file_ = nullptr;
    std::string_view lineEnd_;
    std::string buffer_;
};

// Lines of about 60 characters; the wrapping counts the words as they read,
// so the HTML source breaks where the text report does.
void PutLongestWords(ReportOutput& out, const std::vector<LongestWord>& words, bool html) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i].displayForm;
        if (word.size() + written + 4 > 60) {
            out.Put("\n");
            written = 0;
        }
        out.Put("\"");
        out.Put(html ? EscapeHtml(word) : word);
        out.Put("\"");
        written += word.size() + 2;
        if (i + 1 < words.size()) {
            out.Put(", ");
            written += 2;
        }
    }
}

void PutTextFooter(ReportOutput& out) {
    out.Put("\nGenerated using Quorlax(tm) version 9\n");
    out.Put(ProductSite().withSlash);
    out.Put("\n");
}

void PutSubwordList(ReportOutput& out, const ReportSource& source) {
    out.Put("Subwords of '");
    out.Put(source.subject);
    out.Put("':\n");
    for (const Subword* subword : source.alphabetical) {
        if (!subword)
            continue;
        out.Put(DisplayForm(*subword));
        out.Put("\n");
    }
    PutTextFooter(out);
}

void PutRawAnagramList(ReportOutput& out, const ReportSource& source) {
    out.Put("Unweeded anagrams of '");
    out.Put(source.subject);
    out.Put("':\n");
    for (const std::string_view text : source.anagramTexts) {
        out.Put(text);
        out.Put("\n");
    }
    PutTextFooter(out);
}

void PutTextReport(ReportOutput& out, const ReportSource& source) {
    out.Put("Rearranging the letters of '");
    out.Put(source.subject);
    out.Put("' gives:\n");
    if (!source.wordFilters.empty()) {
        out.Put(source.wordFilters);
        out.Put("\n");
    }
    out.Put("\n");
    for (const std::string_view text : source.weededTexts) {
        out.Put("\"");
        out.Put(text);
        out.Put("\"\n");
    }
    out.Put("\nThese are the longest words/phrases that use some of the letters:\n");
    PutLongestWords(out, LongestWords(source.byRating), false);
    out.Put("\n");
    PutTextFooter(out);
}

// Every text that comes from the user or the dictionaries is escaped: a
// subject such as "Tom & Jerry" or an anagram holding "<" must neither break
// the page nor add markup to it.
void PutHtmlReport(ReportOutput& out, const ReportSource& source) {
    const SiteAddressForms& site = ProductSite();
    const std::string subject = EscapeHtml(source.subject);
    out.Put("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n");
    out.Put("<html>\n");
    out.Put("<!--  Created by Quorlax   -->\n");
    out.Put("<!--    ");
    out.Put(site.withSlash);
    out.Put("         -->\n");
    out.Put("<head>\n");
    out.Put("<meta charset=\"utf-8\">\n");
    out.Put("<title>Anagrams of '" + subject + "'</title>\n");
    out.Put("</head>\n");
    out.Put("<body>\n");
    out.Put("<h3>Rearranging the letters of <big>\"<font color=\"#D22D56\">" + subject +
            "</font>\"</big> gives:</h3>\n");
    if (!source.wordFilters.empty())
        out.Put("<p><i>" + EscapeHtml(source.wordFilters) + "</i></p>\n");
    out.Put(
        "<table width=\"100%\" bordercolor=\"#003366\" cellspacing=\"2\" cellpadding=\"2\" "
        "border=\"2\">\n");
    const std::size_t columns = static_cast<std::size_t>(HtmlColumns(source.subject));
    const std::size_t count = source.weededTexts.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i % columns == 0)
            out.Put("<tr>\n");
        out.Put("<td><font size=\"4\">\"");
        out.Put(EscapeHtml(source.weededTexts[i]));
        out.Put("\"</font></td>\n");
        if (i % columns == columns - 1)
            out.Put("</tr>\n");
    }
    if (count % columns != 0)
        out.Put("</tr>\n");
    out.Put("</table>\n");
    out.Put("<p><b>");
    out.Put("\nThese are the longest words/phrases that use some of the letters:\n");
    out.Put("<br>");
    PutLongestWords(out, LongestWords(source.byRating), true);
    out.Put("</b></p>\n");
    out.Put("<p><hr color=\"#800080\">\n");
    out.Put("<b><font size=\"2\">Generated using <a href=\"" + EscapeHtml(site.withoutSlash) +
            "\">Quorlax</a><sup><font size=\"1\"> tm</font></sup> version 9:\n");
    out.Put("<a href=\"" + EscapeHtml(site.withSlash) + "\">" + EscapeHtml(site.host) +
            "</a></font></b></p>\n");
    out.Put("</body>\n");
    out.Put("</html>\n");
}

void PutReport(ReportOutput& out, ReportKind kind, const ReportSource& source) {
    switch (kind) {
        case ReportKind::SubwordList:
            PutSubwordList(out, source);
            break;
        case ReportKind::RawAnagramList:
            PutRawAnagramList(out, source);
            break;
        case ReportKind::TextReport:
            PutTextReport(out, source);
            break;
        case ReportKind::HtmlReport:
            PutHtmlReport(out, source);
            break;
    }
}

// The refusal that comes before any file is touched, or null.
const char* RefusalOf(ReportKind kind, const ReportSource& source) {
    if (kind < ReportKind::SubwordList || kind > ReportKind::HtmlReport)
        return "There is no such kind of report.";
    if (kind == ReportKind::SubwordList) {
        if (source.byRating.empty())
            return "There are no subwords to save.";
        if (source.byRating.size() > kMaxSavedSubwords)
            return "Too many subwords to save.";
    }
    if (kind == ReportKind::RawAnagramList && source.anagramTexts.empty())
        return "There are no anagrams to save.";
    return nullptr;
}

}  // namespace

std::vector<const Subword*> SubwordsInOrder(const OrderedStore<Subword>& store) {
    std::vector<const Subword*> subwords;
    subwords.reserve(static_cast<std::size_t>(store.Count()));
    for (auto* entry = store.First(); entry; entry = OrderedStore<Subword>::Next(entry))
        subwords.push_back(entry->Payload());
    return subwords;
}

int WriteReport(const std::string& path, ReportKind kind, const ReportSource& source,
                std::string& messageText) {
    if (const char* refusal = RefusalOf(kind, source)) {
        messageText = refusal;
        return 0;
    }
    ReplacingFile file;
    if (!file.Open(path)) {
        messageText = "Could not open " + path + ": " + std::string(file.Reason()) + ".";
        return 0;
    }
    ReportOutput out(file, kPlatformLineEnd);
    PutReport(out, kind, source);
    if (!out.Flush() || !file.Commit()) {
        messageText = "Could not write " + path + ": " + std::string(file.Reason()) + ".";
        return 0;
    }
    return 1;
}

std::string ReportText(ReportKind kind, const ReportSource& source) {
    ReportOutput out;
    PutReport(out, kind, source);
    return out.Take();
}

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    if (lineEnd == "\n")
        return std::string(text);
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            converted += lineEnd;
        else
            converted += c;
    }
    return converted;
}

int HtmlColumns(std::string_view subject) {
    const int letters = CountLetters(subject);
    if (letters < 18)
        return 4;
    if (letters < 29)
        return 3;
    return 2;
}

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace quorlax
