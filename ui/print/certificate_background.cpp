#include "ui/print/certificate_background.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace quorlax {
namespace {

// Parchment, ink and gilt.
const wxColour kPaper(252, 247, 230);
const wxColour kInk(24, 44, 96);
const wxColour kGilt(176, 136, 52);
const wxColour kPaleGilt(222, 198, 140);

// The frame stays clear of the date (above it) and the signature (below it)
// and leaves the text boxes between its inner lines.
constexpr double kFrameLeft = 40, kFrameTop = 100;
constexpr double kFrameRight = kCertificateDesignWidth - 40;
constexpr double kFrameBottom = 1702;

void Line(wxGraphicsContext& gc, double x1, double y1, double x2, double y2) {
    gc.StrokeLine(x1, y1, x2, y2);
}

void Rect(wxGraphicsContext& gc, double inset, double width, const wxColour& colour) {
    gc.SetPen(wxPen(colour, static_cast<int>(width)));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawRectangle(kFrameLeft + inset, kFrameTop + inset, kFrameRight - kFrameLeft - 2 * inset,
                     kFrameBottom - kFrameTop - 2 * inset);
}

// A many-pointed star with a ring: the rosette of the seal and the corners.
void Rosette(wxGraphicsContext& gc, double cx, double cy, double outer, double inner, int points,
             const wxColour& fill) {
    wxGraphicsPath path = gc.CreatePath();
    for (int i = 0; i < 2 * points; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = std::numbers::pi * i / points;
        const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        if (i == 0)
            path.MoveToPoint(x, y);
        else
            path.AddLineToPoint(x, y);
    }
    path.CloseSubpath();
    gc.SetPen(wxPen(kInk, 2));
    gc.SetBrush(wxBrush(fill));
    gc.FillPath(path);
    gc.StrokePath(path);
    gc.SetBrush(wxBrush(kPaper));
    gc.DrawEllipse(cx - inner * 0.7, cy - inner * 0.7, inner * 1.4, inner * 1.4);
}

// Small diamonds along the band between the outer and the inner rule.
void DiamondBand(wxGraphicsContext& gc, double inset, double size) {
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(kGilt));
    auto diamond = [&](double x, double y) {
        wxGraphicsPath path = gc.CreatePath();
        path.MoveToPoint(x, y - size);
        path.AddLineToPoint(x + size, y);
        path.AddLineToPoint(x, y + size);
        path.AddLineToPoint(x - size, y);
        path.CloseSubpath();
        gc.FillPath(path);
    };
    const double left = kFrameLeft + inset, right = kFrameRight - inset;
    const double top = kFrameTop + inset, bottom = kFrameBottom - inset;
    const double step = 4 * size;
    for (double x = left + 3 * step; x < right - 2.5 * step; x += step) {
        diamond(x, top);
        diamond(x, bottom);
    }
    for (double y = top + 3 * step; y < bottom - 2.5 * step; y += step) {
        diamond(left, y);
        diamond(right, y);
    }
}

// A gilt rule with a diamond in its middle.
void Divider(wxGraphicsContext& gc, double y, double x1, double x2) {
    gc.SetPen(wxPen(kGilt, 3));
    const double middle = (x1 + x2) / 2;
    Line(gc, x1, y, middle - 24, y);
    Line(gc, middle + 24, y, x2, y);
    gc.SetBrush(wxBrush(kGilt));
    wxGraphicsPath path = gc.CreatePath();
    path.MoveToPoint(middle, y - 12);
    path.AddLineToPoint(middle + 18, y);
    path.AddLineToPoint(middle, y + 12);
    path.AddLineToPoint(middle - 18, y);
    path.CloseSubpath();
    gc.FillPath(path);
}

// The seal at the bottom left, beside the longest words: a rosette on two
// ribbon tails.
void Seal(wxGraphicsContext& gc, double cx, double cy) {
    gc.SetPen(wxPen(kInk, 2));
    gc.SetBrush(wxBrush(wxColour(150, 32, 48)));
    for (int side : {-1, 1}) {
        wxGraphicsPath tail = gc.CreatePath();
        tail.MoveToPoint(cx + side * 14, cy + 20);
        tail.AddLineToPoint(cx + side * 50, cy + 92);
        tail.AddLineToPoint(cx + side * 32, cy + 82);
        tail.AddLineToPoint(cx + side * 20, cy + 102);
        tail.AddLineToPoint(cx - side * 6, cy + 30);
        tail.CloseSubpath();
        gc.FillPath(tail);
        gc.StrokePath(tail);
    }
    Rosette(gc, cx, cy, 64, 50, 24, kGilt);
    gc.SetPen(wxPen(kGilt, 2));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawEllipse(cx - 30, cy - 30, 60, 60);
    Rosette(gc, cx, cy, 16, 8, 8, kPaleGilt);
}

void Heading(wxGraphicsContext& gc) {
    wxFont font(wxFontInfo(wxSize(0, 64)).Family(wxFONTFAMILY_ROMAN).Italic().Bold());
    gc.SetFont(font, kInk);
    const wxString text = "Certificate of Anagrams";
    double width = 0, height = 0;
    gc.GetTextExtent(text, &width, &height);
    gc.DrawText(text, (kCertificateDesignWidth - width) / 2, 146);
}

void DrawDesign(wxGraphicsContext& gc) {
    gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(kPaper));
    gc.DrawRectangle(0, 0, kCertificateDesignWidth, kCertificateDesignHeight);

    Rect(gc, 0, 12, kInk);
    Rect(gc, 14, 3, kGilt);
    DiamondBand(gc, 24, 5);
    Rect(gc, 34, 3, kGilt);
    Rect(gc, 42, 2, kInk);
    for (double x : {kFrameLeft + 24, kFrameRight - 24}) {
        for (double y : {kFrameTop + 24, kFrameBottom - 24})
            Rosette(gc, x, y, 34, 18, 12, kGilt);
    }
    Heading(gc);
    Divider(gc, 300, 240, kCertificateDesignWidth - 240);
    Divider(gc, 1528, 240, kCertificateDesignWidth - 240);
    Seal(gc, 150, 1570);
}

}  // namespace

const wxBitmap& CertificateBackground() {
    static const wxBitmap picture = [] {
        wxBitmap bitmap(kCertificateDesignWidth, kCertificateDesignHeight, 24);
        if (!bitmap.IsOk())
            return bitmap;
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (!gc)
            return wxBitmap();
        DrawDesign(*gc);
        gc.reset();
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }();
    return picture;
}

void DrawCertificateBackground(wxDC& dc, const wxBitmap& design, const DesignCut& cut) {
    const wxBitmap upper = design.GetSubBitmap(wxRect(0, 0, cut.designWidth, cut.TopRows()));
    const wxBitmap lower =
        design.GetSubBitmap(wxRect(0, cut.BottomStart(), cut.designWidth, cut.BottomRows()));
    double scaleX = 1, scaleY = 1;
    dc.GetUserScale(&scaleX, &scaleY);
    const double stretchX = static_cast<double>(cut.pageWidth) / cut.designWidth;
    const double stretchY = cut.pageHeight / 2.0 / cut.TopRows();
    dc.SetUserScale(scaleX * stretchX, scaleY * stretchY);
    dc.DrawBitmap(upper, 0, 0);
    dc.DrawBitmap(lower, 0, cut.TopRows());
    dc.SetUserScale(scaleX, scaleY);
}

}  // namespace quorlax
