// The certificate and the paged lists rendered through their printouts into
// bitmaps at a printer's resolution, as a preview or a printer would get them.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "reports/certificate_text.h"
#include "ui/print/certificate_background.h"
#include "ui/print/certificate_printout.h"
#include "ui/print/list_printout.h"

namespace quorlax::test {
namespace {

// A4 at 300 dots an inch.
constexpr int kDpi = 300;
// 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, rounded. PageRenderer gives the
// printout both pixels and millimetres, so a change of size or resolution has to be made in both
// places.
constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;

// Page setup margins in millimetres, each side its own so that a side mixed
// up shows.
wxPageSetupDialogData Margins() {
    wxPageSetupDialogData margins;
    margins.SetMarginTopLeft(wxPoint(12, 9));
    margins.SetMarginBottomRight(wxPoint(15, 18));
    return margins;
}

// Those margins in the page's pixels (2480 for 210 mm, 3508 for 297 mm),
// rounded: 12 mm is 142 px, 9 mm 106 px, 27 mm 319 px across and down.
const wxRect kInsideMargins(142, 106, kPageWidth - 319, kPageHeight - 319);

// One page drawn by a printout onto a white bitmap of the page's size.
class PageRenderer {
  public:
    // Keeps a reference, so the printout must outlive the renderer. Begin() has to come before
    // Page(), the order in which wxWidgets itself calls a printout.
    explicit PageRenderer(wxPrintout& printout) : printout_(printout) {
        // In a real print or preview wxWidgets fills in these sizes before it calls the printout.
        // Here nothing else does.
        printout_.SetPPIScreen(96, 96);
        printout_.SetPPIPrinter(kDpi, kDpi);
        printout_.SetPageSizePixels(kPageWidth, kPageHeight);
        printout_.SetPaperRectPixels(wxRect(0, 0, kPageWidth, kPageHeight));
        printout_.SetPageSizeMM(210, 297);
    }

    // Prepare, begin, the page range; returns the last page.
    int Begin() {
        // The printout gets a device context to measure with while it prepares; the scratch bitmap
        // itself is thrown away unseen.
        wxBitmap scratch(kPageWidth, kPageHeight, 24);
        wxMemoryDC dc(scratch);
        printout_.SetDC(&dc);
        printout_.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        // Asked after OnPreparePrinting, where a printout can lay itself out, because the number
        // of pages may depend on that layout.
        printout_.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout_.OnBeginPrinting();
        // The context dies with this method, so the printout must not keep pointing at it.
        printout_.SetDC(nullptr);
        EXPECT_EQ(minPage, 1);
        return maxPage;
    }

    // `zoom` below 1 draws the page smaller, as a preview does.
    wxImage Page(int page, double zoom = 1.0) {
        // The bitmap alone shrinks; the page size set in the constructor stays 2480 by 3508.
        // Fractions are cut off, so a zoom of 0.15 gives 3508 * 0.15 = 526.2, hence 526 rows.
        wxBitmap bitmap(static_cast<int>(kPageWidth * zoom), static_cast<int>(kPageHeight * zoom),
                        24);
        {
            // The inner block ends the context before the bitmap is converted, since a wxMemoryDC
            // keeps its bitmap selected until it is destroyed.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            printout_.SetDC(&dc);
            EXPECT_TRUE(printout_.HasPage(page));
            EXPECT_TRUE(printout_.OnPrintPage(page));
            printout_.SetDC(nullptr);
        }
        return bitmap.ConvertToImage();
    }

  private:
    wxPrintout& printout_;
};

void Keep(const wxImage& image, const std::string& name) {
    const char* folder = std::getenv("QUORLAX_SCREENSHOT_DIR");
    if (!folder)
        return;
    std::filesystem::create_directories(folder);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Half size: enough to read, a quarter of the disc space.
    image.Scale(image.GetWidth() / 2, image.GetHeight() / 2, wxIMAGE_QUALITY_HIGH)
        .SaveFile(std::string(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// Pixels of `rect` that differ clearly between two images.
int Differing(const wxImage& a, const wxImage& b, const wxRect& rect) {
    int count = 0;
    // Clipping keeps the reads inside `a`; `b` must be at least as large. GetBottom() and
    // GetRight() are the last row and column inside, so y 10 with height 5 covers rows 10 to 14. A
    // rectangle wholly outside counts 0.
    const wxRect inside = rect.Intersect(wxRect(0, 0, a.GetWidth(), a.GetHeight()));
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y) {
        for (int x = inside.x; x < inside.GetRight() + 1; ++x) {
            // The three channel differences are added up: a grey shift of 20 in each makes 60 and
            // is ignored, 21 makes 63 and counts. Slight shade differences are therefore not taken
            // for drawing.
            const int d = std::abs(a.GetRed(x, y) - b.GetRed(x, y)) +
                          std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                          std::abs(a.GetBlue(x, y) - b.GetBlue(x, y));
            count += d > 60 ? 1 : 0;
        }
    }
    return count;
}

// Dark pixels of `rect` on a white page.
int Inked(const wxImage& image, const wxRect& rect) {
    wxImage white(image.GetWidth(), image.GetHeight());
    // A new wxImage starts out black, so it has to be filled. Colour counts as ink too, not just
    // dark tones: pure yellow is 255 away from white in the blue channel.
    white.SetRGB(wxRect(0, 0, image.GetWidth(), image.GetHeight()), 255, 255, 255);
    return Differing(image, white, rect);
}

// With 0 the anagram list stays empty while the subject, date and longest words are still filled
// in.
CertificateContent Certificate(int anagrams) {
    CertificateContent content;
    content.subject = "Clint Eastwood";
    content.date = "Friday, December 18, 2026";
    for (int i = 0; i < anagrams; ++i)
        content.anagrams.push_back(i % 2 ? "Old West Action" : "Action Lewd Sot");
    std::vector<LongestWord> words = {{"DECLINATIONS", 12}, {"ANTICLOTS", 9}, {"WOODLANDS", 9}};
    content.longestWords = LongestWordsSentence(words);
    return content;
}

// The background alone, as the certificate draws it under its texts: inside
// the margins.
wxImage BackgroundOnly() {
    wxBitmap bitmap(kPageWidth, kPageHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(kInsideMargins.x, kInsideMargins.y);
        const wxBitmap& design = CertificateBackground();
        DrawCertificateBackground(dc, design,
                                  CutDesignToPage(kInsideMargins.width, kInsideMargins.height,
                                                  design.GetWidth(), design.GetHeight()));
    }
    return bitmap.ConvertToImage();
}

// A box of the drawing (whose origin is the margins' corner) on the page.
wxRect OnPage(const wxRect& box) {
    return wxRect(box.GetPosition() + kInsideMargins.GetPosition(), box.GetSize());
}

// The text's measured extent lies in its box, and so do its pixels: none of
// them reach the band of `spill` pixels round the box (a glyph that overhangs
// its measured width would, and is clipped where the box meets the margin).
void ExpectTextInsideItsBox(const wxImage& page, const wxImage& background, const DrawnText& text,
                            const char* name, int spill = 40) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(text.ink.IsEmpty());
    EXPECT_GT(text.fontHeight, 0);
    EXPECT_TRUE(text.box.Contains(text.ink))
        << "ink " << text.ink.x << "," << text.ink.y << " " << text.ink.width << "x"
        << text.ink.height << " box " << text.box.x << "," << text.box.y << " " << text.box.width
        << "x" << text.box.height;
    const wxRect box = OnPage(text.box);
    const int inside = Differing(page, background, box);
    EXPECT_GT(inside, 100) << "nothing drawn in the box";
    wxRect around = box;
    around.Inflate(spill, 0);
    EXPECT_EQ(Differing(page, background, around), inside) << "text drawn beside its box";
}

// Nothing at all, frame or text, between the paper's edge and the margins.
void ExpectNothingInTheMargins(const wxImage& page) {
    const wxRect& in = kInsideMargins;
    const wxRect strips[] = {{0, 0, kPageWidth, in.y},
                             {0, in.GetBottom() + 1, kPageWidth, kPageHeight - in.GetBottom() - 1},
                             {0, 0, in.x, kPageHeight},
                             {in.GetRight() + 1, 0, kPageWidth - in.GetRight() - 1, kPageHeight}};
    for (const wxRect& strip : strips)
        EXPECT_EQ(Inked(page, strip), 0) << "drawn in the margin " << strip.x << "," << strip.y
                                         << " " << strip.width << "x" << strip.height;
}

TEST(CertificatePrintout, DrawsEveryTextInItsBoxOverTheFrame) {
    const wxImage background = BackgroundOnly();
    CertificatePrintout printout(Certificate(5), Margins());
    PageRenderer renderer(printout);
    EXPECT_EQ(renderer.Begin(), 1);
    const wxImage page = renderer.Page(1);
    Keep(page, "print-certificate");
    const CertificateDrawing& drawn = printout.Drawing();
    EXPECT_EQ(drawn.margins, kInsideMargins);
    EXPECT_EQ(drawn.page, kInsideMargins.GetSize());
    ExpectNothingInTheMargins(page);
    EXPECT_TRUE(drawn.background);
    EXPECT_FALSE(drawn.tooMany);
    ExpectTextInsideItsBox(page, background, drawn.title, "title");
    ExpectTextInsideItsBox(page, background, drawn.date, "date");
    ExpectTextInsideItsBox(page, background, drawn.anagrams, "anagrams");
    ExpectTextInsideItsBox(page, background, drawn.longestWords, "longest words");
    ExpectTextInsideItsBox(page, background, drawn.signature, "signature");
    EXPECT_EQ(drawn.columns * drawn.rows >= 5, true);
    // Nothing is drawn between the boxes but the background.
    const wxRect gap(0, drawn.title.box.GetBottom() + 1, kPageWidth,
                     drawn.anagrams.box.y - drawn.title.box.GetBottom() - 1);
    EXPECT_EQ(Differing(page, background, OnPage(gap)), 0);
    // The frame itself reaches the page: the background is not white.
    EXPECT_GT(Inked(background, kInsideMargins), kPageWidth * 100);
}

TEST(CertificatePrintout, WithoutWeededAnagramsLeavesTheAnagramBoxEmpty) {
    const wxImage background = BackgroundOnly();
    CertificatePrintout printout(Certificate(0), Margins());
    PageRenderer renderer(printout);
    renderer.Begin();
    const wxImage page = renderer.Page(1);
    Keep(page, "print-certificate-empty");
    const CertificateDrawing& drawn = printout.Drawing();
    EXPECT_TRUE(drawn.anagrams.ink.IsEmpty());
    EXPECT_EQ(Differing(page, background, OnPage(drawn.anagrams.box)), 0);
    ExpectNothingInTheMargins(page);
    ExpectTextInsideItsBox(page, background, drawn.title, "title");
    ExpectTextInsideItsBox(page, background, drawn.longestWords, "longest words");
    ExpectTextInsideItsBox(page, background, drawn.signature, "signature");
}

TEST(CertificatePrintout, TooManyAnagramsGiveTheNoticeInstead) {
    const wxImage background = BackgroundOnly();
    CertificateContent content = Certificate(0);
    content.anagrams.assign(20000, wxString('W', 250));
    CertificatePrintout printout(content, Margins());
    PageRenderer renderer(printout);
    renderer.Begin();
    const wxImage page = renderer.Page(1);
    Keep(page, "print-certificate-too-many");
    const CertificateDrawing& drawn = printout.Drawing();
    EXPECT_TRUE(drawn.tooMany);
    ExpectTextInsideItsBox(page, background, drawn.anagrams, "notice");
    ExpectNothingInTheMargins(page);
    EXPECT_LE(drawn.anagrams.fontHeight, drawn.title.fontHeight);
}

// A preview draws the page at a fraction of the printer's resolution; the
// layout must not change with it.
TEST(CertificatePrintout, APreviewSizedPageKeepsTheLayout) {
    CertificatePrintout printout(Certificate(3), Margins());
    PageRenderer renderer(printout);
    renderer.Begin();
    renderer.Page(1);
    const CertificateDrawing full = printout.Drawing();
    const wxImage small = renderer.Page(1, 0.15);
    Keep(small, "print-certificate-preview-size");
    const CertificateDrawing& preview = printout.Drawing();
    EXPECT_FALSE(preview.tooMany);
    EXPECT_EQ(preview.columns, full.columns);
    EXPECT_EQ(preview.rows, full.rows);
    for (auto [a, b] : {std::pair{full.title, preview.title},
                        {full.anagrams, preview.anagrams},
                        {full.longestWords, preview.longestWords}}) {
        EXPECT_NEAR(b.fontHeight, a.fontHeight, a.fontHeight / 10 + 1);
        EXPECT_TRUE(b.box.Contains(b.ink));
    }
}

TEST(CertificatePrintout, ALongerSubjectGetsASmallerTitle) {
    CertificateContent shortSubject = Certificate(1);
    CertificateContent longSubject = Certificate(1);
    longSubject.subject = wxString('W', 200);
    int heights[2] = {};
    int index = 0;
    for (CertificateContent* content : {&shortSubject, &longSubject}) {
        CertificatePrintout printout(*content, Margins());
        PageRenderer renderer(printout);
        renderer.Begin();
        renderer.Page(1);
        const DrawnText& title = printout.Drawing().title;
        EXPECT_TRUE(title.box.Contains(title.ink));
        heights[index++] = title.fontHeight;
    }
    EXPECT_GT(heights[0], 3 * heights[1]);
}

TEST(ListPrintout, PrintsAThousandAnagramsOnFullPagesAndAPartLastPage) {
    ListContent content;
    content.heading = "Unweeded anagrams of 'Clint Eastwood'";
    for (int i = 0; i < 1000; ++i)
        content.items.push_back(wxString::Format("Old West Action %d", i));
    ListPrintout printout(content);
    PageRenderer renderer(printout);
    const int pages = renderer.Begin();
    const ListPageLayout& layout = printout.Layout();
    ASSERT_GE(layout.columns, 1);
    ASSERT_GT(layout.itemsPerPage, 1);
    // Rounds up to count the part page: with 90 items a page, 1089 / 90 = 12 pages, the last
    // holding 1000 - 11 * 90 = 10.
    EXPECT_EQ(pages, static_cast<int>((1000 + layout.itemsPerPage - 1) / layout.itemsPerPage));
    EXPECT_GT(pages, 1);
    EXPECT_LT(1000 % layout.itemsPerPage, layout.itemsPerPage);

    // Device pixels of a position in hundredths of a millimetre.
    auto px = [](int himetric) { return himetric * kDpi / 2540; };
    // The first line starts 10 mm down: 1000 * 300 / 2540 = 118 pixels, cut off from 118.1.
    const int lineTop = px(1000);
    const int lineHeight = px(layout.lineHeight);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const wxImage image = renderer.Page(page);
        if (page == 1 || page == pages)
            Keep(image, "print-anagrams-page-" + std::to_string(page));
        EXPECT_GT(Inked(image, wxRect(0, 0, kPageWidth, lineTop)), 100) << "no header";
        const int footer = px(FooterTop(layout));
        EXPECT_GT(Inked(image, wxRect(0, footer, kPageWidth, kPageHeight - footer)), 100)
            << "no footer";
        const std::int64_t onPage = EndItemOfPage(layout, page) - FirstItemOfPage(layout, page);
        // EndItemOfPage is one past the last item, so the difference above is the count. Rounding
        // up gives the lines used: 10 items in 3 columns take 12 / 3 = 4.
        const int lines = static_cast<int>((onPage + layout.columns - 1) / layout.columns);
        // The last line printed has ink; below it the body stays white.
        EXPECT_GT(
            Inked(image, wxRect(0, lineTop + (lines - 1) * lineHeight, kPageWidth, lineHeight)),
            100);
        // Two pixels of slack absorb the rounding to whole pixels. On a full page this can reach
        // the footer, and then there is no strip left to check.
        const int below = lineTop + lines * lineHeight + 2;
        if (below < footer) {
            EXPECT_EQ(Inked(image, wxRect(0, below, kPageWidth, footer - below)), 0);
        }
    }
}

TEST(CertificateBackground, IsAPortraitFrame) {
    const wxBitmap& picture = CertificateBackground();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_GT(picture.GetHeight(), picture.GetWidth());
}

}  // namespace
}  // namespace quorlax::test
