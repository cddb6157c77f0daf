#include "reports/certificate_layout.h"

#include <algorithm>
#include <cmath>

namespace quorlax {
namespace {

// Left edges as fractions of the page width, fitted to the design's frame.
constexpr double kTitleLeft = 0.0849673;
constexpr double kDateLeft = 0.6568627;
constexpr double kAnagramsLeft = 0.0947712;
constexpr double kLongestWordsLeft = 0.1977124;
constexpr double kSignatureLeft = 0.5996732;
// The boxes inside the frame stop as far from the right edge as the title
// starts from the left one; reaching the page's edge they would print over
// the frame's right border.
constexpr double kInsideRightMargin = kTitleLeft;

int Fraction(int whole, double fraction) {
    return static_cast<int>(std::lround(whole * fraction));
}

PageRect Box(const DesignCut& cut, double left, double right, double top, double bottom) {
    return PageRect{Fraction(cut.pageWidth, left), PageRowOfDesign(cut, top),
                    Fraction(cut.pageWidth, right), PageRowOfDesign(cut, bottom)};
}

}  // namespace

DesignCut CutDesignToPage(int pageWidth, int pageHeight, int designWidth, int designHeight) {
    DesignCut cut;
    cut.pageWidth = std::max(1, pageWidth);
    cut.pageHeight = std::max(1, pageHeight);
    cut.designWidth = std::max(1, designWidth);
    cut.designHeight = std::max(1, designHeight);
    const double rows = static_cast<double>(cut.pageHeight) * cut.designWidth / cut.pageWidth;
    const int fewest = static_cast<int>(std::ceil(cut.designHeight * 0.4));
    cut.visibleRows = std::clamp(static_cast<int>(std::lround(rows)), std::max(2, fewest),
                                 std::max(2, cut.designHeight));
    return cut;
}

int PageRowOfDesign(const DesignCut& cut, double thousandths) {
    const double row = thousandths / 1000.0 * cut.designHeight;
    const double half = cut.pageHeight / 2.0;
    double pageRow = half;
    if (row <= cut.TopRows())
        pageRow = row * half / cut.TopRows();
    else if (row >= cut.BottomStart())
        pageRow = half + (row - cut.BottomStart()) * half / cut.BottomRows();
    return static_cast<int>(std::lround(pageRow));
}

CertificateBoxes CertificateBoxesOnPage(const DesignCut& cut) {
    const double insideRight = 1.0 - kInsideRightMargin;
    CertificateBoxes boxes;
    boxes.title = Box(cut, kTitleLeft, insideRight, 130, 170);
    boxes.date = Box(cut, kDateLeft, 1.0, 30, 46);
    boxes.anagrams = Box(cut, kAnagramsLeft, insideRight, 175, 869);
    boxes.longestWords = Box(cut, kLongestWordsLeft, insideRight, 881, 933);
    boxes.signature = Box(cut, kSignatureLeft, 1.0, 981, 998);
    return boxes;
}

}  // namespace quorlax
