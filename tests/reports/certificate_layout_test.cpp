#include "reports/certificate_layout.h"

#include <gtest/gtest.h>

namespace quorlax {
namespace {

TEST(CertificateLayout, VisibleDesignRowsFollowThePageShape) {
    struct Case {
        int pageWidth, pageHeight, designWidth, designHeight, visible;
    };
    const Case cases[] = {
        {1000, 1414, 1000, 1414, 1414},  // same shape: nothing cut
        {1000, 2000, 1000, 1414, 1414},  // taller page: the design is stretched
        {1000, 1294, 1000, 1414, 1294},  // letter paper: 120 rows cut
        {1414, 1000, 1000, 1414, 707},   // landscape: half the design
        {3000, 1000, 1000, 1414, 566},   // very wide: no less than 4/10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageWidth << "x" << c.pageHeight);
        DesignCut cut = CutDesignToPage(c.pageWidth, c.pageHeight, c.designWidth, c.designHeight);
        EXPECT_EQ(cut.visibleRows, c.visible);
        EXPECT_EQ(cut.BottomStart(), c.designHeight - c.visible / 2);
    }
}

TEST(CertificateLayout, PositionsBelowTheCutMoveUpByTheRowsCutOut) {
    // Letter-shaped page over an A4-shaped design: rows 647..767 are cut.
    DesignCut cut = CutDesignToPage(1000, 1294, 1000, 1414);
    ASSERT_EQ(cut.TopRows(), 647);
    ASSERT_EQ(cut.BottomStart(), 767);
    EXPECT_EQ(PageRowOfDesign(cut, 0), 0);
    EXPECT_EQ(PageRowOfDesign(cut, 100), 141);  // above the cut: as on the design
    EXPECT_EQ(PageRowOfDesign(cut, 500), 647);  // inside the cut: the middle
    EXPECT_EQ(PageRowOfDesign(cut, 900), 1273 - 120);
    EXPECT_EQ(PageRowOfDesign(cut, 1000), 1294);

    // Nothing cut: plain fractions of the page height.
    DesignCut whole = CutDesignToPage(2000, 2000, 1000, 1000);
    EXPECT_EQ(PageRowOfDesign(whole, 130), 260);
    EXPECT_EQ(PageRowOfDesign(whole, 869), 1738);
}

TEST(CertificateLayout, BoxesLieOnThePageInDesignOrder) {
    DesignCut cut = CutDesignToPage(2480, 3508, 1240, 1754);
    CertificateBoxes boxes = CertificateBoxesOnPage(cut);
    EXPECT_EQ(boxes.title.left, 211);
    EXPECT_EQ(boxes.title.top, 456);
    EXPECT_EQ(boxes.title.bottom, 596);
    EXPECT_EQ(boxes.date.right, 2480);
    EXPECT_EQ(boxes.signature.right, 2480);
    EXPECT_EQ(boxes.signature.bottom, 3501);
    // Inside the frame the boxes keep the title's margin on the right too.
    EXPECT_EQ(boxes.title.right, 2480 - 211);
    EXPECT_EQ(boxes.anagrams.right, boxes.title.right);
    EXPECT_EQ(boxes.longestWords.left, 490);
    // Top to bottom without overlapping.
    EXPECT_LT(boxes.date.bottom, boxes.title.top);
    EXPECT_LT(boxes.title.bottom, boxes.anagrams.top);
    EXPECT_LT(boxes.anagrams.bottom, boxes.longestWords.top);
    EXPECT_LT(boxes.longestWords.bottom, boxes.signature.top);
    for (const PageRect& box :
         {boxes.title, boxes.date, boxes.anagrams, boxes.longestWords, boxes.signature}) {
        EXPECT_GT(box.Width(), 0);
        EXPECT_GT(box.Height(), 0);
    }
}

}  // namespace
}  // namespace quorlax
