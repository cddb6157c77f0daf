#include "app/letter_animation.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "app/letter_motion.h"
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
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

char Lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
}

short Short(int value) {
    return static_cast<short>(std::clamp(value, -32768, 32767));
}

}  // namespace

// Fitting is monotone in the height, so the largest fitting height found by
// halving is the one a search downwards from the first height would find.
std::optional<wxFont> LetterAnimation::FitFont(std::string_view reference, wxSize strip,
                                               int extraWidth, int heightPercent) {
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
    if (glyphs_.font.IsOk() && glyphs_.font == font)
        return;
    glyphs_ = GlyphSet();
    glyphs_.font = font;
    Measure measure;
    glyphs_.lineHeight = measure.CharHeight(font);
    glyphs_.pad = glyphs_.lineHeight / 6 + 1;
    for (int c = 0; c < 256; ++c) {
        const char character = static_cast<char>(c);
        glyphs_.advance[static_cast<std::size_t>(c)] =
            c < 32 ? 0 : measure.Extent(font, std::string_view(&character, 1)).x;
    }
}

// A glyph drawn black on white gives its coverage; the picture is the colour
// with that coverage as its alpha.
const wxBitmap& LetterAnimation::GlyphPicture(unsigned char c, const wxColour& colour,
                                              std::array<wxBitmap, 256>& pictures) {
    wxBitmap& picture = pictures[c];
    if (picture.IsOk())
        return picture;
    const int width = glyphs_.advance[c] + 3 * glyphs_.pad;
    const int height = glyphs_.lineHeight + glyphs_.pad;
    wxBitmap ink(std::max(1, width), std::max(1, height), 24);
    {
        wxMemoryDC dc(ink);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(glyphs_.font);
        dc.SetTextForeground(*wxBLACK);
        const char character = static_cast<char>(c);
        dc.DrawText(ToWx(std::string_view(&character, 1)), glyphs_.pad, 0);
    }
    wxImage image = ink.ConvertToImage();
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const std::size_t pixels =
        static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < pixels; ++i) {
        alpha[i] = static_cast<unsigned char>(
            255 - std::min({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}));
        rgb[3 * i] = colour.Red();
        rgb[3 * i + 1] = colour.Green();
        rgb[3 * i + 2] = colour.Blue();
    }
    picture = wxBitmap(image, 32);
    return picture;
}

std::vector<int> LetterAnimation::RestingPens(std::string_view text, int width) {
    Measure measure;
    int x = (width - measure.Extent(glyphs_.font, text).x) / 2;
    std::vector<int> pens;
    pens.reserve(text.size());
    for (char c : text) {
        pens.push_back(x);
        x += glyphs_.advance[static_cast<unsigned char>(c)];
    }
    return pens;
}

LetterAnimation::Frame LetterAnimation::Resting(std::string_view text, int width, int line) {
    Frame frame;
    frame.resting = true;
    std::vector<int> pens = RestingPens(text, width);
    frame.glyphs.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        frame.glyphs.push_back(
            {static_cast<unsigned char>(text[i]), false, Short(pens[i]), Short(line)});
    }
    return frame;
}

void LetterAnimation::DrawFrame(wxDC& dc, const Frame& frame, wxSize strip) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(strip_colour::kBorder, kBorderWidth));
    const wxPoint border[] = {{0, strip.y}, {0, 0}, {strip.x, 0}};
    dc.DrawLines(3, border);
    const int pad = glyphs_.pad;
    for (const Glyph& glyph : frame.glyphs) {
        if (glyph.character > ' ') {
            dc.DrawBitmap(GlyphPicture(glyph.character, strip_colour::kShadow, glyphs_.shadow),
                          glyph.x + kShadowOffset - pad, glyph.y + kShadowOffset, true);
        }
    }
    for (const Glyph& glyph : frame.glyphs) {
        if (glyph.character <= ' ')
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
    DiscardSubjectPicture();
    subjectFrame_ = Frame();
    std::optional<wxFont> font = FitFont(subject, strip, 5, 95);
    if (!font)
        return false;
    UseFont(*font);
    Measure measure;
    const int y = (strip.y - (glyphs_.lineHeight - 1)) / 2;
    subjectFrame_ = Resting(subject, strip.x, y);
    const std::vector<bool> marks = CompulsoryLetterMarks(subject, compulsoryTexts);
    for (std::size_t i = 0; i < marks.size(); ++i)
        subjectFrame_.glyphs[i].marked = marks[i];

    subjectPicture_ = wxBitmap(strip.x, strip.y, 24);
    wxMemoryDC dc(subjectPicture_);
    DrawFrame(dc, subjectFrame_, strip);
    return true;
}

void LetterAnimation::SetTexts(std::vector<std::string> texts, int sizeFactor) {
    texts_ = std::move(texts);
    sizeFactor_ = sizeFactor;
}

bool LetterAnimation::RenderAnimation(wxSize strip) {
    frames_.clear();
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
        if (fromLetters.size() > kMaxLetters) {
            frames_.clear();
            return false;
        }
        const std::vector<int> partners = PairLetters(from, to);
        const std::vector<int> fromPens = RestingPens(from, strip.x);
        const std::vector<int> toPens = RestingPens(to, strip.x);
        if (frames_.empty())
            frames_.push_back(Resting(from, strip.x, line));

        std::vector<int> startX, targetX;
        std::vector<unsigned char> shown;
        for (std::size_t k = 0; k < fromLetters.size(); ++k) {
            startX.push_back(fromPens[fromLetters[k]]);
            // A letter without a partner (an edited weeded entry) stays put.
            const int partner = partners[k];
            const std::size_t place =
                partner >= 0 ? toLetters[static_cast<std::size_t>(partner)] : fromLetters[k];
            targetX.push_back(partner >= 0 ? toPens[place] : startX.back());
            shown.push_back(static_cast<unsigned char>(partner >= 0 ? to[place] : from[place]));
        }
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
                const bool home = places[k].x == targetX[k];
                const unsigned char c =
                    home ? shown[k] : static_cast<unsigned char>(Lower(shown[k]));
                frame.glyphs.push_back({c, false, Short(places[k].x), Short(places[k].y)});
            }
            frames_.push_back(std::move(frame));
        }
        frames_.back() = Resting(to, strip.x, line);
    }
    if (!strip_.IsOk() || strip_.GetSize() != strip)
        strip_ = wxBitmap(strip.x, strip.y, 24);
    return true;
}

const wxBitmap& LetterAnimation::Compose(std::size_t index) {
    if (index < frames_.size() && strip_.IsOk()) {
        wxMemoryDC dc(strip_);
        DrawFrame(dc, frames_[index], strip_.GetSize());
    }
    return strip_;
}

}  // namespace quorlax
