// The printed certificate's geometry: which rows of the background design
// show when its middle is cut to fit the page, and where the five text boxes
// lie on the page. Units are the page's device pixels. No wx.
#pragma once

namespace quorlax {

struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The background design's rows that reach the page: the top visibleRows/2
// rows fill the page's top half, the bottom visibleRows/2 its bottom half,
// and the rows between them are cut out.
struct DesignCut {
    int pageWidth = 1;
    int pageHeight = 1;
    int designWidth = 1;
    int designHeight = 1;
    int visibleRows = 1;  // between 4/10 of designHeight and designHeight

    int TopRows() const { return visibleRows / 2; }
    int BottomRows() const { return visibleRows / 2; }
    int BottomStart() const { return designHeight - BottomRows(); }
};

// The visible rows are the page's height in design rows at the page's width,
// kept between four tenths of the design and all of it.
DesignCut CutDesignToPage(int pageWidth, int pageHeight, int designWidth, int designHeight);

// The page row of a design position in thousandths of the design's height:
// positions above the cut keep their place on the scaled design, those below
// move up by the height cut out, those inside the cut go to the page's middle.
int PageRowOfDesign(const DesignCut& cut, double thousandths);

struct CertificateBoxes {
    PageRect title;         // the subject, centred
    PageRect date;          // top right, right-aligned
    PageRect anagrams;      // the weeded anagrams' grid
    PageRect longestWords;  // the longest-words paragraph
    PageRect signature;     // bottom right, centred
};

CertificateBoxes CertificateBoxesOnPage(const DesignCut& cut);

}  // namespace quorlax
