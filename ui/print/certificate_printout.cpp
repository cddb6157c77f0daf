#include "ui/print/certificate_printout.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "reports/certificate_text.h"
#include "reports/engine_report.h"
#include "ui/message_box.h"
#include "ui/print/certificate_background.h"
#include "ui/print/print_fonts.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

const wxColour kTextColour(16, 16, 40);

enum class Align { Centre, Right };

wxRect ToRect(const PageRect& box) {
    return wxRect(box.left, box.top, box.Width(), box.Height());
}

// One line in the largest bold font that fits the box: from the box's height
// + 5 down, never below 1.
DrawnText DrawFittedLine(wxDC& dc, const PageRect& box, const wxString& text, PrintFace face,
                         Align align) {
    DrawnText drawn;
    drawn.box = ToRect(box);
    auto fits = [&](int height) {
        wxFont font = FontOfHeight(dc, face, height, true);
        if (!font.IsOk())
            return false;
        dc.SetFont(font);
        wxSize extent = dc.GetTextExtent(text);
        return extent.x <= box.Width() && extent.y <= box.Height();
    };
    const int height = std::max(1, LargestFitting(1, box.Height() + 5, fits));
    wxFont font = FontOfHeight(dc, face, height, true);
    if (!font.IsOk())
        return drawn;
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(text);
    const int x =
        align == Align::Centre ? box.left + (box.Width() - extent.x) / 2 : box.right - extent.x;
    const int y = box.top + (box.Height() - extent.y) / 2;
    dc.DrawText(text, x, y);
    drawn.fontHeight = height;
    if (!text.empty())
        drawn.ink = wxRect(wxPoint(x, y), extent);
    return drawn;
}

// Wrapped lines in the largest bold font whose lines all fit the box, at most
// `tallest` high; `centred` centres each line and the block.
DrawnText DrawFittedParagraph(wxDC& dc, const PageRect& box, const wxString& text, PrintFace face,
                              int tallest, bool centred) {
    DrawnText drawn;
    drawn.box = ToRect(box);
    auto linesAt = [&](int height, std::vector<wxString>& lines) {
        wxFont font = FontOfHeight(dc, face, height, true);
        if (!font.IsOk())
            return false;
        dc.SetFont(font);
        lines = WrapToWidth(dc, text, box.Width());
        return static_cast<int>(lines.size()) * dc.GetCharHeight() <= box.Height();
    };
    std::vector<wxString> lines;
    auto fits = [&](int height) { return linesAt(height, lines); };
    const int height = std::max(1, LargestFitting(1, tallest, fits));
    linesAt(height, lines);  // sets the chosen font, fitting or not
    if (lines.empty())
        return drawn;
    const int lineHeight = dc.GetCharHeight();
    const int blockHeight = static_cast<int>(lines.size()) * lineHeight;
    int y = centred ? box.top + std::max(0, (box.Height() - blockHeight) / 2) : box.top;
    for (const wxString& line : lines) {
        const wxSize extent = dc.GetTextExtent(line);
        const int x = centred ? box.left + (box.Width() - extent.x) / 2 : box.left;
        dc.DrawText(line, x, y);
        drawn.ink.Union(wxRect(wxPoint(x, y), extent));
        y += lineHeight;
    }
    drawn.fontHeight = height;
    return drawn;
}

}  // namespace

CertificateContent CertificateContentOf(const AnagramEngine& engine, const wxDateTime& today) {
    CertificateContent content;
    content.subject = ToWx(engine.subject.View());
    content.date = today.Format("%A, %B %d, %Y");
    for (const WeededEntry& entry : engine.weededList.entries)
        content.anagrams.push_back(ToWx(entry.text));
    content.longestWords = ToWx(LongestWordsSentence(LongestWords(engine)));
    return content;
}

CertificatePrintout::CertificatePrintout(CertificateContent content,
                                         const wxPageSetupDialogData& margins)
    : wxPrintout("Anagram certificate"), content_(std::move(content)), margins_(margins) {}

void CertificatePrintout::GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) {
    *minPage = *maxPage = *selFrom = *selTo = 1;
}

bool CertificatePrintout::OnPrintPage(int) {
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    // The layout is in the printer's pixels whatever the dc's own size (a
    // preview's is smaller), so it is the same on screen and on paper.
    const wxRect area = MarginsRectPixels();
    const int width = area.width, height = area.height;
    if (width <= 0 || height <= 0)
        return false;
    FitThisSizeToPageMargins(area.GetSize(), margins_);
    drawing_ = CertificateDrawing();
    drawing_.page = area.GetSize();
    drawing_.margins = area;

    const wxBitmap& background = CertificateBackground();
    DesignCut cut =
        CutDesignToPage(width, height, kCertificateDesignWidth, kCertificateDesignHeight);
    if (!background.IsOk()) {
        ShowMessage("Internal error: could not load certificate background bitmap.");
    } else if (background.GetWidth() <= 0 || background.GetHeight() <= 0) {
        ShowMessage("Problem getting bitmap", "error");
    } else {
        cut = CutDesignToPage(width, height, background.GetWidth(), background.GetHeight());
        DrawBackground(*dc, cut);
    }

    const CertificateBoxes boxes = CertificateBoxesOnPage(cut);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(kTextColour);
    drawing_.title =
        DrawFittedLine(*dc, boxes.title, content_.subject, PrintFace::Arial, Align::Centre);
    drawing_.date = DrawFittedLine(*dc, boxes.date, content_.date, PrintFace::Arial, Align::Right);
    drawing_.signature = DrawFittedLine(*dc, boxes.signature, kCertificateSignature,
                                        PrintFace::Arial, Align::Centre);
    DrawAnagrams(*dc, boxes.anagrams);
    drawing_.longestWords =
        DrawFittedParagraph(*dc, boxes.longestWords, content_.longestWords, PrintFace::Arial,
                            boxes.longestWords.Height() + 5, false);
    return true;
}

// The page setup's margins are measured from the paper's edges, which may lie
// outside the printable page.
wxRect CertificatePrintout::MarginsRectPixels() const {
    int pageWidth = 0, pageHeight = 0, widthMm = 0, heightMm = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    GetPageSizeMM(&widthMm, &heightMm);
    if (widthMm <= 0 || heightMm <= 0)
        return wxRect();
    const double xPerMm = static_cast<double>(pageWidth) / widthMm;
    const double yPerMm = static_cast<double>(pageHeight) / heightMm;
    const wxPoint topLeft = margins_.GetMarginTopLeft();
    const wxPoint bottomRight = margins_.GetMarginBottomRight();
    const wxRect paper = GetPaperRectPixels();
    return wxRect(
        paper.x + static_cast<int>(std::lround(xPerMm * topLeft.x)),
        paper.y + static_cast<int>(std::lround(yPerMm * topLeft.y)),
        paper.width - static_cast<int>(std::lround(xPerMm * (topLeft.x + bottomRight.x))),
        paper.height - static_cast<int>(std::lround(yPerMm * (topLeft.y + bottomRight.y))));
}

void CertificatePrintout::DrawBackground(wxDC& dc, const DesignCut& cut) {
    if (!dc.CanDrawBitmap()) {
        ShowMessage("Your printer is not capable of including the background of the certificate.");
        return;
    }
    DrawCertificateBackground(dc, CertificateBackground(), cut);
    drawing_.background = true;
}

// The weeded anagrams in a grid of equal cells, each as large as the largest
// entry, filled row by row and centred in the box; the font is the largest,
// from 2 up, at which the whole grid fits. Text is measured once at the box's
// height and scaled from there: fonts a few device pixels high measure
// unreliably (a preview page is a fraction of the printer's size), and
// measuring every entry at every size would be slow for long lists. The
// chosen size is then checked by measuring at it.
void CertificatePrintout::DrawAnagrams(wxDC& dc, const PageRect& box) {
    drawing_.anagrams.box = ToRect(box);
    const std::vector<wxString>& entries = content_.anagrams;
    if (entries.empty())
        return;
    const int count = static_cast<int>(entries.size());
    struct Grid {
        wxSize cell;
        int columns = 0;
        int rows = 0;
    };
    auto cellAt = [&](int height, wxSize& cell) {
        wxFont font = FontOfHeight(dc, PrintFace::TimesNewRoman, height, true);
        if (!font.IsOk())
            return false;
        dc.SetFont(font);
        cell = wxSize(0, dc.GetCharHeight());
        for (const wxString& entry : entries)
            cell.x = std::max(cell.x, dc.GetTextExtent(entry + " ").x);
        return cell.x > 0 && cell.y > 0;
    };
    auto arrange = [&](double cellWidth, double cellHeight, Grid& grid) {
        grid.cell =
            wxSize(static_cast<int>(std::ceil(cellWidth)), static_cast<int>(std::ceil(cellHeight)));
        grid.columns = grid.cell.x > 0 ? std::min(count, box.Width() / grid.cell.x) : 0;
        if (grid.columns < 1)
            return false;
        grid.rows = (count + grid.columns - 1) / grid.columns;
        return static_cast<std::int64_t>(grid.rows) * grid.cell.y <= box.Height();
    };
    const int reference = std::max(2, box.Height());
    wxSize referenceCell;
    Grid grid;
    int height = 1;
    if (cellAt(reference, referenceCell)) {
        auto fits = [&](int h) {
            const double scale = static_cast<double>(h) / reference;
            return arrange(referenceCell.x * scale, referenceCell.y * scale, grid);
        };
        height = LargestFitting(2, box.Height(), fits);
        wxSize cell;
        while (height >= 2 && !(cellAt(height, cell) && arrange(cell.x, cell.y, grid)))
            height = std::min(height - 1, height * 97 / 100);
    }
    if (height < 2) {
        drawing_.tooMany = true;
        // The notice no larger than the title, which is the page's largest text.
        const int tallest = std::max(1, drawing_.title.fontHeight);
        drawing_.anagrams = DrawFittedParagraph(dc, box, kTooManyAnagramsToFit,
                                                PrintFace::TimesNewRoman, tallest, true);
        return;
    }
    drawing_.anagrams.fontHeight = height;
    drawing_.columns = grid.columns;
    drawing_.rows = grid.rows;
    const int left = box.left + (box.Width() - grid.columns * grid.cell.x) / 2;
    const int top = box.top + (box.Height() - grid.rows * grid.cell.y) / 2;
    for (int i = 0; i < count; ++i) {
        const wxPoint at(left + (i % grid.columns) * grid.cell.x,
                         top + (i / grid.columns) * grid.cell.y);
        const wxString& entry = entries[static_cast<std::size_t>(i)];
        dc.DrawText(entry, at);
        drawing_.anagrams.ink.Union(wxRect(at, dc.GetTextExtent(entry)));
    }
}

}  // namespace quorlax
