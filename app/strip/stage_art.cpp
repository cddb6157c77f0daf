/*
 * Draws buttons, arrows, tiles and the splash picture with a wxGraphicsContext laid over a
 * wxImage. Sizes are mostly fractions of the side or width asked for, with pixel minimums that
 * keep thin strokes and small text visible. Later shapes cover earlier ones, so the order of the
 * drawing calls is part of each picture. The image functions give an invalid image when no context
 * can be made, and otherwise destroy the context before returning the image.
 */
#include "app/strip/stage_art.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace quorlax {
namespace {

// A fully transparent image that a graphics context can draw on.
wxImage BlankImage(int width, int height) {
    // InitAlpha has to come first: until then the image has no alpha channel and GetAlpha returns
    // null. It starts out opaque, hence the fill with 0, without which the unpainted parts would
    // show as black.
    wxImage image(width, height);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), width * height, static_cast<unsigned char>(0));
    return image;
}

// Blends each channel, alpha included, in a straight line from a (t = 0) to b (t = 1). For the
// INPUT hue and the button grey at 0.55, red goes from 38 towards 150: 38 + 112 * 0.55 = 99.6,
// rounded to 100. Keep t within 0..1, or a channel can leave the range of a byte.
wxColour Mix(const wxColour& a, const wxColour& b, double t) {
    auto channel = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(std::lround(x + (y - x) * t));
    };
    return wxColour(channel(a.Red(), b.Red()), channel(a.Green(), b.Green()),
                    channel(a.Blue(), b.Blue()), channel(a.Alpha(), b.Alpha()));
}

// The name callers ask by and the label painted on the button are separate, since they differ for
// SCAN, which reads WORD.
struct StageStyle {
    std::string_view baseName;
    const char* label;
    wxColour hue;
};

const StageStyle kStages[] = {
    {"INPUT", "INPUT", wxColour(38, 150, 98)},
    {"SCAN", "WORD", wxColour(45, 106, 190)},
    {"SEARCH", "SEARCH", wxColour(222, 118, 24)},
    {"WEED", "WEED", wxColour(132, 72, 176)},
};

// The match is exact and case-sensitive. The pointer refers to the static table, so callers do not
// own it; null means an unknown name.
const StageStyle* FindStage(std::string_view baseName) {
    for (const auto& stage : kStages) {
        if (stage.baseName == baseName)
            return &stage;
    }
    return nullptr;
}

// Glyphs are drawn in a box of side 1 scaled to `s` at (x, y).
void DrawPencil(wxGraphicsContext& gc, double x, double y, double s, const wxColour& ink) {
    // The pencil is laid out along the x axis around the centre of the box and then turned 45
    // degrees anticlockwise, so its tip points to the upper right.
    gc.PushState();
    gc.Translate(x + s * 0.5, y + s * 0.5);
    gc.Rotate(-M_PI / 4);
    double len = s * 0.95, w = s * 0.24;
    wxGraphicsPath body = gc.CreatePath();
    body.AddRectangle(-len / 2, -w / 2, len * 0.72, w);
    gc.SetBrush(wxBrush(ink));
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.FillPath(body);
    wxGraphicsPath tip = gc.CreatePath();
    // The body stops at 0.72 of the length and the tip starts at 0.76, which leaves a thin gap
    // between them.
    tip.MoveToPoint(-len / 2 + len * 0.76, -w / 2);
    tip.AddLineToPoint(len / 2, 0);
    tip.AddLineToPoint(-len / 2 + len * 0.76, w / 2);
    tip.CloseSubpath();
    gc.FillPath(tip);
    // Undoes the shift and the turn, so that the written line below uses the caller's coordinates
    // and stays level.
    gc.PopState();
    // the line being written
    gc.SetPen(wxPen(ink, std::max(1.0, s * 0.07)));
    gc.StrokeLine(x + s * 0.05, y + s * 0.98, x + s * 0.55, y + s * 0.98);
}

void DrawTiles(wxGraphicsContext& gc, double x, double y, double s, const wxColour& ink,
               const wxColour& face) {
    const char* letters[] = {"A", "B", "C"};
    double tile = s * 0.42;
    // Top left corners as fractions of the box. The outer tiles end at 0.08 + 0.42 = 0.5, just
    // where the middle one begins, and the right one ends at 0.58 + 0.42 = 1.
    double positions[][2] = {{0.0, 0.08}, {0.29, 0.5}, {0.58, 0.08}};
    wxFont font(wxFontInfo(wxSize(0, std::max(6, static_cast<int>(tile * 0.8)))).Bold());
    for (int i = 0; i < 3; ++i) {
        double tx = x + positions[i][0] * s, ty = y + positions[i][1] * s;
        gc.SetBrush(wxBrush(ink));
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.DrawRoundedRectangle(tx, ty, tile, tile, tile * 0.18);
        // The letters take the colour of the button's face, so they look cut out of the tiles.
        gc.SetFont(font, face);
        double tw, th;
        gc.GetTextExtent(letters[i], &tw, &th);
        gc.DrawText(letters[i], tx + (tile - tw) / 2, ty + (tile - th) / 2);
    }
}

void DrawMagnifier(wxGraphicsContext& gc, double x, double y, double s, const wxColour& ink) {
    double r = s * 0.3;
    double cx = x + s * 0.4, cy = y + s * 0.4;
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(wxPen(ink, std::max(1.5, s * 0.12)));
    gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    wxGraphicsPen handle =
        gc.CreatePen(wxGraphicsPenInfo(ink).Width(std::max(2.0, s * 0.18)).Cap(wxCAP_ROUND));
    gc.SetPen(handle);
    // A 45 degree point on the ring lies about 0.71 r from the centre along each axis, so 0.72 r
    // plus the small offset starts the handle just outside it. With s = 100 it runs from 65.6 to
    // 92 on both axes.
    double d = r * 0.72;
    gc.StrokeLine(cx + d + s * 0.04, cy + d + s * 0.04, x + s * 0.92, y + s * 0.92);
}

void DrawTick(wxGraphicsContext& gc, double x, double y, double s, const wxColour& ink) {
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(ink).Width(std::max(1.0, s * 0.08))));
    gc.DrawRoundedRectangle(x + s * 0.05, y + s * 0.15, s * 0.75, s * 0.75, s * 0.1);
    wxGraphicsPath tick = gc.CreatePath();
    tick.MoveToPoint(x + s * 0.2, y + s * 0.5);
    tick.AddLineToPoint(x + s * 0.42, y + s * 0.74);
    // The long stroke ends at 0.95, beyond the box's right side at 0.8 and above its top at 0.15.
    tick.AddLineToPoint(x + s * 0.95, y + s * 0.05);
    gc.SetPen(gc.CreatePen(
        wxGraphicsPenInfo(ink).Width(std::max(2.0, s * 0.16)).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND)));
    gc.StrokePath(tick);
}

}  // namespace

// The suffix is read as an optional L for lit, followed by the state. LUH gives a lit button with
// state UH, while L alone leaves an empty state and is refused. The stage sets hue, label and
// glyph; lit and state change the shading around them.
wxImage DrawStagePicture(std::string_view baseName, std::string_view suffix, int size) {
    const StageStyle* stage = FindStage(baseName);
    bool lit = !suffix.empty() && suffix.front() == 'L';
    std::string_view state = lit ? suffix.substr(1) : suffix;
    if (!stage || (state != "U" && state != "UH" && state != "D"))
        return wxImage();
    // Hover and down come from different states, so at most one of them is true.
    bool hover = state == "UH";
    bool down = state == "D";

    wxImage image = BlankImage(size, size);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (!gc)
        return wxImage();
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);

    const wxColour grey(150, 156, 166);
    // Unlit buttons are muted towards grey so that the lit one stands out.
    wxColour face = lit ? stage->hue : Mix(stage->hue, grey, 0.55);
    if (hover)
        face = Mix(face, *wxWHITE, 0.25);
    if (down)
        face = Mix(face, *wxBLACK, 0.2);
    // Light above and dark below makes the button look raised; swapping the two when pressed makes
    // it look sunken.
    wxColour top = Mix(face, *wxWHITE, 0.35);
    wxColour bottom = Mix(face, *wxBLACK, 0.25);
    if (down)
        std::swap(top, bottom);

    double s = size;
    double inset = s * 0.06;
    double radius = s * 0.16;
    // A pressed button moves right and down by a thirtieth of its size, at least one pixel: 2 at
    // size 60. The inset of 0.06 is larger than a thirtieth, so the moved face still fits in the
    // image.
    double shift = down ? std::max(1.0, s / 30) : 0.0;

    // Lit buttons carry a warm ring: the stage on show.
    if (lit) {
        // This fills nearly the whole square. The face drawn later covers the middle, and only a
        // border about as wide as the inset remains visible.
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(wxColour(255, 206, 64)));
        gc->DrawRoundedRectangle(0.5, 0.5, s - 1, s - 1, radius * 1.2);
    }
    // drop shadow, absent while pressed
    if (!down) {
        // Half transparent and offset by 1.5 and 2 pixels, so once the face is drawn over it, it
        // shows along the right and bottom edges.
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(wxColour(0, 0, 0, 70)));
        gc->DrawRoundedRectangle(inset + 1.5, inset + 2, s - 2 * inset, s - 2 * inset, radius);
    }
    // The glyph and label are placed from bx and by, so they move with the face when it is
    // pressed. The extra pixel taken off the width and height leaves room for the outline.
    double bx = inset + shift, by = inset + shift, bw = s - 2 * inset - 1, bh = s - 2 * inset - 1;
    gc->SetBrush(gc->CreateLinearGradientBrush(0, by, 0, by + bh, top, bottom));
    gc->SetPen(wxPen(Mix(face, *wxBLACK, 0.45), 1));
    gc->DrawRoundedRectangle(bx, by, bw, bh, radius);
    // An inner light line marks hover, strongly, or a lit button at rest, more faintly. A pressed
    // button gets none.
    if (hover || (lit && !down)) {
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
        gc->SetPen(wxPen(wxColour(255, 255, 255, hover ? 200 : 110), 1));
        gc->DrawRoundedRectangle(bx + 1.5, by + 1.5, bw - 3, bh - 3, radius * 0.8);
    }

    wxColour ink = lit ? *wxWHITE : wxColour(246, 246, 246);
    double glyph = s * 0.42;
    double gx = bx + (bw - glyph) / 2, gy = by + s * 0.1;
    if (baseName == "INPUT") {
        DrawPencil(*gc, gx, gy, glyph, ink);
    } else if (baseName == "SCAN") {
        // The tiles are drawn 15 percent larger than the other glyphs, and moving them left by
        // 0.08 of the glyph, about half the gain, keeps them nearly centred.
        DrawTiles(*gc, gx - glyph * 0.08, gy, glyph * 1.15, ink, face);
    } else if (baseName == "SEARCH") {
        DrawMagnifier(*gc, gx, gy, glyph, ink);
    } else {
        // This can only be WEED, since FindStage has already turned away names outside the table.
        DrawTick(*gc, gx, gy, glyph, ink);
    }

    int labelHeight = std::max(7, static_cast<int>(s * 0.17));
    wxFont font(wxFontInfo(wxSize(0, labelHeight)).Bold().Family(wxFONTFAMILY_SWISS));
    double tw, th;
    // Set only for measuring, because GetTextExtent uses the current font; the colour has no
    // effect here.
    gc->SetFont(font, *wxBLACK);
    gc->GetTextExtent(stage->label, &tw, &th);
    double tx = bx + (bw - tw) / 2, ty = by + bh - th - s * 0.07;
    // The translucent copy, one pixel right and down, must come first so that the label lies on
    // top of its own shadow.
    gc->SetFont(font, wxColour(0, 0, 0, 110));
    gc->DrawText(stage->label, tx + 1, ty + 1);
    gc->SetFont(font, ink);
    gc->DrawText(stage->label, tx, ty);
    // A context made on a wxImage copies its drawing back into the image when it is destroyed.
    // Left to the end of the scope, that would happen after the return value had been formed.
    gc.reset();
    return image;
}

// The outline is symmetrical about the middle: the shaft spans 0.36 to 0.64 and the head 0.14 to
// 0.86, with the tip at 0.94.
wxImage DrawStageArrow(int size) {
    wxImage image = BlankImage(size, size);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (!gc)
        return wxImage();
    double s = size;
    wxGraphicsPath arrow = gc->CreatePath();
    arrow.MoveToPoint(s * 0.36, s * 0.06);
    arrow.AddLineToPoint(s * 0.64, s * 0.06);
    arrow.AddLineToPoint(s * 0.64, s * 0.5);
    arrow.AddLineToPoint(s * 0.86, s * 0.5);
    arrow.AddLineToPoint(s * 0.5, s * 0.94);
    arrow.AddLineToPoint(s * 0.14, s * 0.5);
    arrow.AddLineToPoint(s * 0.36, s * 0.5);
    arrow.CloseSubpath();
    gc->PushState();
    // The same path serves as shadow and arrow. The shift is undone by PopState, so the arrow
    // itself is drawn over the shadow at its true place.
    gc->Translate(1.5, 1.5);
    gc->SetBrush(wxBrush(wxColour(0, 0, 40, 80)));
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->FillPath(arrow);
    gc->PopState();
    gc->SetBrush(gc->CreateLinearGradientBrush(s * 0.14, 0, s * 0.86, 0, wxColour(120, 170, 255),
                                               wxColour(20, 60, 170)));
    gc->SetPen(wxPen(wxColour(10, 30, 110), 1));
    gc->DrawPath(arrow);
    gc.reset();
    return image;
}

void DrawFlatArrow(wxDC& dc, const wxRect& gap) {
    int w = gap.width, h = gap.height;
    // Multiplying before dividing keeps the eighths in whole pixels: for a width of 20 the shaft
    // runs from 7 to 12 and the head from 2 to 17. DrawPolygon joins the last point to the first.
    wxPoint points[7] = {
        {gap.x + w * 3 / 8, gap.y},         {gap.x + w * 5 / 8, gap.y},
        {gap.x + w * 5 / 8, gap.y + h / 2}, {gap.x + w * 7 / 8, gap.y + h / 2},
        {gap.x + w / 2, gap.y + h},         {gap.x + w / 8, gap.y + h / 2},
        {gap.x + w * 3 / 8, gap.y + h / 2},
    };
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(7, points);
}

namespace {

// `from` moved the fraction `by` (0..1) of the way to `to`.
wxColour Towards(const wxColour& from, const wxColour& to, double by) {
    // Adding 0.5 before the cut to a whole number rounds to the nearest: 255 moved 0.09 towards 0
    // is 232.05, giving 232. Alpha is not carried over, so the result is opaque.
    auto mix = [by](int a, int b) { return static_cast<unsigned char>(a + (b - a) * by + 0.5); };
    return wxColour(mix(from.Red(), to.Red()), mix(from.Green(), to.Green()),
                    mix(from.Blue(), to.Blue()));
}

wxImage GroundImage(int width, int height, const wxColour& ground) {
    // There is no alpha channel here, unlike in BlankImage, so a tile covers whatever lies beneath
    // it.
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), ground.Red(), ground.Green(), ground.Blue());
    return image;
}

}  // namespace

wxImage DrawBackgroundTile(int kind, const wxColour& ground, const wxColour& ink) {
    if (kind == 0) {
        // Faint letters on the window colour, offset so that the tiling does not show.
        wxImage image = GroundImage(79, 37, ground);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (!gc)
            return wxImage();
        wxFont font(wxFontInfo(wxSize(0, 15)).Family(wxFONTFAMILY_ROMAN).Italic());
        gc->SetFont(font, Towards(ground, ink, 0.09));
        gc->DrawText("Q", 6, 1);
        gc->DrawText("x", 32, 13);
        gc->DrawText("a", 58, 0);
        gc->DrawText("r", 20, 19);
        gc->DrawText("l", 68, 19);
        gc.reset();
        return image;
    }
    if (kind == 1) {
        // Dented steel: the ground a little towards the ink, with a small raised dimple.
        wxColour steel = Towards(ground, ink, 0.1);
        wxImage image = GroundImage(52, 28, steel);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (!gc)
            return wxImage();
        gc->SetPen(*wxTRANSPARENT_PEN);
        // The second dimple is 26 pixels to the right, half the tile's width, so repeated tiles
        // show staggered rows.
        for (auto [x, y] : {std::pair{10.0, 6.0}, std::pair{36.0, 18.0}}) {
            // The light colour starts one pixel up and left of the centre and fades towards the
            // ink at the rim, as if lit from the upper left.
            gc->SetBrush(gc->CreateRadialGradientBrush(
                x - 1, y - 1, x, y, 5, Towards(steel, ground, 0.8), Towards(steel, ink, 0.12)));
            gc->DrawEllipse(x - 4, y - 3, 8, 6);
        }
        gc.reset();
        return image;
    }
    // Any other kind gives an invalid image.
    return wxImage();
}

wxImage DrawSplashPicture(int width, int height) {
    wxImage image(width, height);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (!gc)
        return wxImage();
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, height, wxColour(30, 64, 130),
                                               wxColour(12, 24, 56)));
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->DrawRectangle(0, 0, width, height);
    // letter tiles spelling the name
    const char* letters[] = {"Q", "U", "O", "R", "L", "A", "X"};
    double tile = width / 10.0;
    // Seven steps of 1.12 tiles are centred, counting the gap after the last tile. At width 400 a
    // tile is 40, the row takes 313.6 and starts at 43.2.
    double x0 = (width - 7 * tile * 1.12) / 2;
    wxFont tileFont(wxFontInfo(wxSize(0, static_cast<int>(tile * 0.7))).Bold());
    for (int i = 0; i < 7; ++i) {
        // Every second tile sits 0.12 of a tile lower, which gives the row its uneven look.
        double x = x0 + i * tile * 1.12, y = height * 0.22 + (i % 2 ? tile * 0.12 : 0);
        gc->SetBrush(gc->CreateLinearGradientBrush(0, y, 0, y + tile, wxColour(250, 232, 180),
                                                   wxColour(222, 186, 110)));
        gc->SetPen(wxPen(wxColour(120, 84, 30)));
        gc->DrawRoundedRectangle(x, y, tile, tile, tile * 0.12);
        gc->SetFont(tileFont, wxColour(60, 40, 10));
        double tw, th;
        gc->GetTextExtent(letters[i], &tw, &th);
        gc->DrawText(letters[i], x + (tile - tw) / 2, y + (tile - th) / 2);
    }
    // Whole-number division sets the font heights: 26 and 17 pixels for a height of 240. The title
    // then starts at 144 and the line below it at 174.
    wxFont title(wxFontInfo(wxSize(0, height / 9)).Family(wxFONTFAMILY_SWISS).Bold());
    wxFont small(wxFontInfo(wxSize(0, height / 14)).Family(wxFONTFAMILY_SWISS));
    double tw, th;
    gc->SetFont(title, *wxWHITE);
    gc->GetTextExtent("Quorlax v9", &tw, &th);
    gc->DrawText("Quorlax v9", (width - tw) / 2, height * 0.6);
    gc->SetFont(small, wxColour(200, 214, 240));
    gc->GetTextExtent("The anagram generator", &tw, &th);
    gc->DrawText("The anagram generator", (width - tw) / 2, height * 0.6 + height / 8.0);
    gc.reset();
    return image;
}

// The name selects the shape only. An unknown one still gives a valid picture, the square with a
// question mark, which is also how "help" is drawn.
wxImage DrawToolPicture(std::string_view name, int size) {
    wxImage image = BlankImage(size, size);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (!gc)
        return wxImage();
    double s = size;
    const wxColour ink(50, 60, 80);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(ink));
    if (name == "pause") {
        gc->SetBrush(wxBrush(wxColour(40, 90, 180)));
        gc->DrawRoundedRectangle(s * 0.22, s * 0.18, s * 0.2, s * 0.64, s * 0.04);
        gc->DrawRoundedRectangle(s * 0.58, s * 0.18, s * 0.2, s * 0.64, s * 0.04);
    } else if (name == "continue") {
        wxGraphicsPath play = gc->CreatePath();
        play.MoveToPoint(s * 0.28, s * 0.16);
        play.AddLineToPoint(s * 0.84, s * 0.5);
        play.AddLineToPoint(s * 0.28, s * 0.84);
        play.CloseSubpath();
        gc->SetBrush(wxBrush(wxColour(40, 140, 60)));
        gc->FillPath(play);
    } else {
        // A labelled square: clear enough for the few pictures a theme lacks.
        const char* letter = name == "save"      ? "S"
                             : name == "print"   ? "P"
                             : name == "copy"    ? "C"
                             : name == "email"   ? "@"
                             : name == "options" ? "O"
                             : name == "about"   ? "i"
                                                 : "?";
        gc->SetBrush(wxBrush(wxColour(236, 240, 246)));
        gc->SetPen(wxPen(ink, 1));
        gc->DrawRoundedRectangle(s * 0.1, s * 0.1, s * 0.8, s * 0.8, s * 0.12);
        wxFont font(wxFontInfo(wxSize(0, static_cast<int>(s * 0.55))).Bold());
        gc->SetFont(font, ink);
        double tw, th;
        gc->GetTextExtent(letter, &tw, &th);
        gc->DrawText(letter, (s - tw) / 2, (s - th) / 2);
    }
    gc.reset();
    return image;
}

}  // namespace quorlax
