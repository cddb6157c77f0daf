// The pictures of the letter strip: the subject at the Word stage, its
// compulsory letters in green, and the frames of the animation in which the
// letters of one text travel along arcs into their places in the next.
//
// All frames of a cycle are made at once when a new text is chosen, each as a
// list of characters and where they stand; showing a frame composes it from
// glyph pictures made once per font. So a cycle of up to 600 frames keeps
// only its placements (at most 600 x 255 of them, 12 bytes each) and one
// strip-sized picture, whatever the strip's size.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class wxDC;

namespace quorlax {

class LetterAnimation {
  public:
    static constexpr std::size_t kMaxFrames = 600;
    static constexpr std::size_t kMaxLetters = 254;
    static constexpr int kMinFontHeight = 9;
    static constexpr int kShadowOffset = 5;

    // One character of a frame and where its pen position is.
    struct Glyph {
        char32_t character;
        short x;
        short y;
        bool marked;  // drawn in the compulsory colour
    };
    struct Frame {
        std::vector<Glyph> glyphs;
        bool resting = false;
    };

    // ---- The subject at the Word stage ----------------------------------
    // False (and no picture) when no font of 9 pixels or more fits.
    bool RenderSubjectStrip(std::string_view subject,
                            const std::vector<std::string_view>& compulsoryTexts, wxSize strip);
    const wxBitmap& SubjectPicture() const { return subjectPicture_; }
    void DiscardSubjectPicture() { subjectPicture_ = wxBitmap(); }
    // The characters of the last subject picture, for checks.
    const Frame& SubjectFrame() const { return subjectFrame_; }

    // ---- The animation ---------------------------------------------------
    // Each text is animated into the next. `sizeFactor`: the greatest text
    // height as a percentage of the strip's (95 large letters, 35 smaller).
    void SetTexts(std::vector<std::string> texts, int sizeFactor);
    const std::vector<std::string>& Texts() const { return texts_; }
    // Makes every frame; false (and no frames) when no font fits, a text has
    // more than 254 letters or the frames would exceed 600.
    bool RenderAnimation(wxSize strip);
    std::size_t FrameCount() const { return frames_.size(); }
    const Frame& FrameAt(std::size_t index) const { return frames_[index]; }
    // Draws frame `index` onto the strip picture and returns it.
    const wxBitmap& Compose(std::size_t index);
    // The frame composed last.
    const wxBitmap& StripPicture() const { return strip_; }

    // Set when the strip or the letter size changed: the next chosen text is
    // rendered even if it is the one rendered already.
    bool rebuild = false;

  private:
    // The characters of a font as glyph pictures in the three colours, each
    // made when first drawn.
    struct GlyphSet {
        wxFont font;
        int lineHeight = 0;
        int pad = 0;  // room left of each glyph picture for overhangs
        std::unordered_map<char32_t, int> advance;
        std::unordered_map<char32_t, wxBitmap> black, shadow, marked;
    };
    // A character of a text and its pen position.
    struct Pen {
        std::size_t offset;  // of its first byte
        char32_t character;
        int x;
    };

    std::optional<wxFont> FitFont(std::string_view reference, wxSize strip, int extraWidth,
                                  int heightPercent);
    void UseFont(const wxFont& font);
    int Advance(char32_t c);
    const wxBitmap& GlyphPicture(char32_t c, const wxColour& colour,
                                 std::unordered_map<char32_t, wxBitmap>& pictures);
    // The characters of `text` at rest, centred in a strip `width` wide.
    std::vector<Pen> RestingPens(std::string_view text, int width);
    // The pen x of each character at the index of its first byte.
    static std::vector<int> PenByOffset(const std::vector<Pen>& pens, std::size_t size);
    Frame Resting(std::string_view text, int width, int line);
    void DrawFrame(wxDC& dc, const Frame& frame, wxSize strip);

    GlyphSet glyphs_;
    std::vector<std::string> texts_;
    int sizeFactor_ = 95;
    std::vector<Frame> frames_;
    wxBitmap strip_;
    wxBitmap subjectPicture_;
    Frame subjectFrame_;
};

// Drawing constants shared by the subject picture and the frames.
namespace strip_colour {
inline const wxColour kBorder(100, 100, 100);
inline const wxColour kShadow(200, 200, 200);
inline const wxColour kMarked(122, 150, 80);
}  // namespace strip_colour

}  // namespace quorlax
