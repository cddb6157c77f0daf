/*
 * Draws the letter strip, both as a still picture of the subject and as a sequence of animation
 * frames. Each render picks the largest font that fits, then turns texts into characters with pen
 * positions; pixels come later, when DrawFrame puts cached glyph pictures on a bitmap. For the
 * animation, SetTexts must come before RenderAnimation, which plans the frames, and Compose then
 * draws one of them on demand. The subject and the animation share one glyph set, which holds the
 * glyphs of the font used last.
 */
#include "app/strip/letter_animation.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "app/strip/letter_motion.h"
#include "engine/base/letter_fold.h"
#include "engine/words/letter_marks.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr int kBorderWidth = 3;

wxFont StripFont(int height) {
    return wxFont(wxFontInfo(wxSize(0, height))
                      .Family(wxFONTFAMILY_SWISS)
                      .FaceName("Arial")
                      .Bold()
                      .Encoding(wxFONTENCODING_ISO8859_1));
}

// A device context for measuring text without a window.
class Measure {
  public:
    Measure() : bitmap_(1, 1), dc_(bitmap_) {}
    wxSize Extent(const wxFont& font, std::string_view text) {
        dc_.SetFont(font);
        return dc_.GetTextExtent(ToWx(text));
    }
    int CharHeight(const wxFont& font) {
        dc_.SetFont(font);
        return dc_.GetCharHeight();
    }

  private:
    // The bitmap must be declared before the device context: members are built in this order and
    // destroyed in reverse, so the context never outlives the bitmap it draws on.
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

wxString CharacterText(char32_t c) {
    return wxString(wxUniChar(static_cast<wxUint32>(c)));
}

char32_t Lower(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
    const wxString lower = CharacterText(c).Lower();
    return lower.empty() ? c : static_cast<char32_t>(lower[0].GetValue());
}

char32_t CharacterAt(std::string_view text, std::size_t at) {
    // `at` is a copy here, so the caller's position does not move when NextCharacter advances it.
    return NextCharacter(text, at);
}

short Short(int value) {
    // Limits instead of wrapping, so a pen far off the strip stays off it on the same side.
    return static_cast<short>(std::clamp(value, -32768, 32767));
}

}  // namespace

// Fitting is monotone in the height, so the largest fitting height found by
// halving is the one a search downwards from the first height would find.
std::optional<wxFont> LetterAnimation::FitFont(std::string_view reference, wxSize strip,
                                               int extraWidth, int heightPercent) {
    // A strip less than 14 pixels high gets no font: at 13 this gives 8, below the least height of
    // 9.
    int high = 2 * strip.y / 3;
    const int allowedHeight = strip.y * heightPercent / 100;
    Measure measure;
    auto fits = [&](int height) {
        wxFont font = StripFont(height);
        if (!font.IsOk())
            return false;
        wxSize extent = measure.Extent(font, reference);
        return extent.x + extraWidth <= strip.x && extent.y <= allowedHeight;
    };
    int low = kMinFontHeight;
    if (high < low || !fits(low))
        return std::nullopt;
    while (low < high) {
        // `low` always fits, and no height above `high` needs trying. Rounding up keeps the loop
        // moving: with 9 and 10 left it tries 10, whereas rounding down would try 9 again for
        // ever.
        int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    wxFont font = StripFont(low);
    if (!font.IsOk())
        return std::nullopt;
    return font;
}

void LetterAnimation::UseFont(const wxFont& font) {
    // The cached widths and pictures belong to one font, so the same font keeps them and another
    // one starts from an empty set.
    if (glyphs_.font.IsOk() && glyphs_.font == font)
        return;
    glyphs_ = GlyphSet();
    glyphs_.font = font;
    Measure measure;
    glyphs_.lineHeight = measure.CharHeight(font);
    glyphs_.pad = glyphs_.lineHeight / 6 + 1;
}

int LetterAnimation::Advance(char32_t c) {
    auto found = glyphs_.advance.find(c);
    if (found != glyphs_.advance.end())
        return found->second;
    int width = 0;
    // Control characters take no width; DrawFrame does not draw them either.
    if (c >= ' ') {
        Measure measure;
        std::string utf8;
        AppendUtf8(c, utf8);
        width = measure.Extent(glyphs_.font, utf8).x;
    }
    glyphs_.advance.emplace(c, width);
    return width;
}

// A glyph drawn black on white gives its coverage; the picture is the colour
// with that coverage as its alpha.
const wxBitmap& LetterAnimation::GlyphPicture(char32_t c, const wxColour& colour,
                                              std::unordered_map<char32_t, wxBitmap>& pictures) {
    // The key is the character alone, so each colour needs its own map. References to elements of
    // an unordered_map survive later insertions, so the returned picture stays valid until the
    // glyph set is replaced.
    wxBitmap& picture = pictures[c];
    if (picture.IsOk())
        return picture;
    // One pad lies left of the pen position and two lie right of the advance, so slanting or
    // overhanging strokes are not cut off.
    const int width = Advance(c) + 3 * glyphs_.pad;
    const int height = glyphs_.lineHeight + glyphs_.pad;
    wxBitmap ink(std::max(1, width), std::max(1, height), 24);
    {
        // The inner block ends the device context, which releases the bitmap before it is
        // converted.
        wxMemoryDC dc(ink);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(glyphs_.font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(CharacterText(c), glyphs_.pad, 0);
    }
    wxImage image = ink.ConvertToImage();
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const std::size_t pixels =
        static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < pixels; ++i) {
        // The darkest channel counts, which also suits text smoothed in colour: a pixel of 200,
        // 120, 255 gets alpha 135, white gets 0 and black 255.
        alpha[i] = static_cast<unsigned char>(
            255 - std::min({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}));
        rgb[3 * i] = colour.Red();
        rgb[3 * i + 1] = colour.Green();
        rgb[3 * i + 2] = colour.Blue();
    }
    picture = wxBitmap(image, 32);
    return picture;
}

std::vector<LetterAnimation::Pen> LetterAnimation::RestingPens(std::string_view text, int width) {
    Measure measure;
    // A text wider than the strip starts at a negative x and overhangs both sides.
    int x = (width - measure.Extent(glyphs_.font, text).x) / 2;
    std::vector<Pen> pens;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t offset = at;
        const char32_t c = NextCharacter(text, at);
        pens.push_back({offset, c, x});
        x += Advance(c);
    }
    return pens;
}

std::vector<int> LetterAnimation::PenByOffset(const std::vector<Pen>& pens, std::size_t size) {
    // Indexed by byte, to match the offsets from LetterPositions. The later bytes of a multi-byte
    // character keep 0 and are not looked up.
    std::vector<int> x(size, 0);
    for (const Pen& pen : pens)
        x[pen.offset] = pen.x;
    return x;
}

LetterAnimation::Frame LetterAnimation::Resting(std::string_view text, int width, int line) {
    Frame frame;
    frame.resting = true;
    for (const Pen& pen : RestingPens(text, width))
        frame.glyphs.push_back({pen.character, Short(pen.x), Short(line), false});
    return frame;
}

void LetterAnimation::DrawFrame(wxDC& dc, const Frame& frame, wxSize strip) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(strip_colour::kBorder, kBorderWidth));
    // Only the left and top edges are drawn, from the bottom left corner up and then to the right.
    const wxPoint border[] = {{0, strip.y}, {0, 0}, {strip.x, 0}};
    dc.DrawLines(3, border);
    const int pad = glyphs_.pad;
    // All shadows go down before the first letter, otherwise the shadow of one letter would cover
    // part of its left neighbour.
    for (const Glyph& glyph : frame.glyphs) {
        if (glyph.character > U' ') {
            dc.DrawBitmap(GlyphPicture(glyph.character, strip_colour::kShadow, glyphs_.shadow),
                          glyph.x + kShadowOffset - pad, glyph.y + kShadowOffset, true);
        }
    }
    for (const Glyph& glyph : frame.glyphs) {
        if (glyph.character <= U' ')
            continue;
        const wxBitmap& picture =
            glyph.marked ? GlyphPicture(glyph.character, strip_colour::kMarked, glyphs_.marked)
                         : GlyphPicture(glyph.character, *wxBLACK, glyphs_.black);
        dc.DrawBitmap(picture, glyph.x - pad, glyph.y, true);
    }
}

bool LetterAnimation::RenderSubjectStrip(std::string_view subject,
                                         const std::vector<std::string_view>& compulsoryTexts,
                                         wxSize strip) {
    // The old picture goes first, so a subject that does not fit leaves none behind.
    DiscardSubjectPicture();
    subjectFrame_ = Frame();
    std::optional<wxFont> font = FitFont(subject, strip, 5, 95);
    if (!font)
        return false;
    UseFont(*font);
    Measure measure;
    const int y = (strip.y - (glyphs_.lineHeight - 1)) / 2;
    subjectFrame_ = Frame();
    subjectFrame_.resting = true;
    const std::vector<bool> marks = CompulsoryLetterMarks(subject, compulsoryTexts);
    for (const Pen& pen : RestingPens(subject, strip.x)) {
        // Marks are looked up by byte offset, like the pens; an offset past their end counts as
        // unmarked.
        subjectFrame_.glyphs.push_back({pen.character, Short(pen.x), Short(y),
                                        pen.offset < marks.size() && marks[pen.offset]});
    }

    subjectPicture_ = wxBitmap(strip.x, strip.y, 24);
    wxMemoryDC dc(subjectPicture_);
    DrawFrame(dc, subjectFrame_, strip);
    return true;
}

void LetterAnimation::SetTexts(std::vector<std::string> texts, int sizeFactor) {
    // The frames still show the previous texts until RenderAnimation runs.
    texts_ = std::move(texts);
    sizeFactor_ = sizeFactor;
}

bool LetterAnimation::RenderAnimation(wxSize strip) {
    frames_.clear();
    // Cleared before anything can fail, so a failed attempt also counts as the rebuild.
    rebuild = false;
    if (texts_.size() < 2)
        return false;
    // The widest text in a small font decides the size.
    Measure measure;
    const wxFont small = StripFont(10);
    std::size_t widest = 0;
    int widestWidth = -1;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        int width = measure.Extent(small, texts_[i]).x;
        if (width > widestWidth) {
            widest = i;
            widestWidth = width;
        }
    }
    std::optional<wxFont> font = FitFont(texts_[widest], strip, 10, sizeFactor_);
    if (!font)
        return false;
    UseFont(*font);
    const int line = (strip.y - glyphs_.lineHeight) / 2;

    for (std::size_t i = 0; i + 1 < texts_.size(); ++i) {
        const std::string& from = texts_[i];
        const std::string& to = texts_[i + 1];
        const std::vector<std::size_t> fromLetters = LetterPositions(from);
        const std::vector<std::size_t> toLetters = LetterPositions(to);
        // One letter too many gives up the whole animation, including the frames of earlier pairs.
        if (fromLetters.size() > kMaxLetters) {
            frames_.clear();
            return false;
        }
        const std::vector<int> partners = PairLetters(from, to);
        const std::vector<int> fromPens = PenByOffset(RestingPens(from, strip.x), from.size());
        const std::vector<int> toPens = PenByOffset(RestingPens(to, strip.x), to.size());
        // Only the first text adds its own resting frame; each later pair starts from the resting
        // frame that ended the pair before.
        if (frames_.empty())
            frames_.push_back(Resting(from, strip.x, line));

        std::vector<int> startX, targetX;
        std::vector<char32_t> shown;
        for (std::size_t k = 0; k < fromLetters.size(); ++k) {
            startX.push_back(fromPens[fromLetters[k]]);
            // A letter without a partner (an edited weeded entry) stays put.
            const int partner = partners[k];
            const std::size_t place =
                partner >= 0 ? toLetters[static_cast<std::size_t>(partner)] : fromLetters[k];
            targetX.push_back(partner >= 0 ? toPens[place] : startX.back());
            shown.push_back(CharacterAt(partner >= 0 ? to : from, place));
        }
        // Each move gets only the frames still left. A longest way of 200 pixels takes 25 frames,
        // so three texts with two such moves need 1 + 25 + 25 = 51. If the next text has more
        // letters than this one, they can never all arrive, and the plan fails at the limit.
        std::optional<MoveFrames> moves =
            PlanMove(startX, targetX, line, toLetters.size(), kMaxFrames - frames_.size());
        if (!moves) {
            frames_.clear();
            return false;
        }
        for (const std::vector<LetterPlace>& places : *moves) {
            Frame frame;
            frame.glyphs.reserve(places.size());
            for (std::size_t k = 0; k < places.size(); ++k) {
                // Letters travel small and take the next text's form on arrival: from "eat" to
                // "Tea" the t flies as t and lands as T.
                const bool home = places[k].x == targetX[k];
                const char32_t c = home ? shown[k] : Lower(shown[k]);
                frame.glyphs.push_back({c, Short(places[k].x), Short(places[k].y), false});
            }
            frames_.push_back(std::move(frame));
        }
        // The last planned frame holds letters only. The resting frame in its place brings back
        // spaces and punctuation, and its `resting` flag marks the end of the move.
        frames_.back() = Resting(to, strip.x, line);
    }
    if (!strip_.IsOk() || strip_.GetSize() != strip)
        strip_ = wxBitmap(strip.x, strip.y, 24);
    return true;
}

const wxBitmap& LetterAnimation::Compose(std::size_t index) {
    // An index past the end draws nothing and returns the strip as it was. Each call draws over
    // the same bitmap, so the returned reference shows a frame only until the next call.
    if (index < frames_.size() && strip_.IsOk()) {
        wxMemoryDC dc(strip_);
        DrawFrame(dc, frames_[index], strip_.GetSize());
    }
    return strip_;
}

}  // namespace quorlax
