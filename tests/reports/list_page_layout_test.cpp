#include "reports/list_page_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace quorlax {
namespace {

// A4 in portrait: 190 x 277 mm usable after the 10 mm margins.
ListPageMetrics A4(std::int64_t items, int widest, int lineHeight = 460) {
    ListPageMetrics metrics;
    metrics.pageWidthMm = 210;
    metrics.pageHeightMm = 297;
    metrics.lineHeight = lineHeight;
    metrics.widestItem = widest;
    metrics.widestCharacter = 400;
    metrics.itemCount = items;
    return metrics;
}

TEST(ListPageLayout, ColumnsAndPagesFollowTheWidestItemAndTheLineHeight) {
    struct Case {
        std::int64_t items;
        int widest;
        int columns;
        int linesPerPage;
        int pages;
    };
    // Usable 19000 x 27700: lines = 27700 / 460 = 60.
    const Case cases[] = {
        {1000, 5600, 3, 60, 6},    // 6000 wide: 3 columns, 180 a page
        {1000, 8000, 2, 60, 9},    // 8400 wide: 2 columns
        {1000, 30000, 1, 60, 17},  // wider than the page: still one column
        {180, 5600, 3, 60, 1},     // exactly one full page
        {181, 5600, 3, 60, 2},     // one item over
        {1, 100, 38, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, widest " << c.widest);
        const ListPageLayout layout = LayOutListPages(A4(c.items, c.widest));
        EXPECT_EQ(layout.usableWidth, 19000);
        EXPECT_EQ(layout.usableHeight, 27700);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.columnWidth, 19000 / c.columns);
        EXPECT_EQ(layout.linesPerPage, c.linesPerPage);
        EXPECT_EQ(layout.pageCount, c.pages);
    }
}

// Counting pages from the height the items take would print 3 pages for 10
// items of which a page holds 3 (3 lines of 300 in 1000): the tenth is lost.
TEST(ListPageLayout, EveryItemHasAPlaceOnAPrintedPage) {
    ListPageMetrics metrics;
    metrics.pageWidthMm = 30;  // usable 1000 x 1000
    metrics.pageHeightMm = 30;
    metrics.lineHeight = 300;
    metrics.widestItem = 900;
    metrics.itemCount = 10;
    const ListPageLayout layout = LayOutListPages(metrics);
    EXPECT_EQ(layout.itemsPerPage, 3);
    EXPECT_EQ(layout.pageCount, 4);
    EXPECT_EQ(PlaceOfItem(layout, 9).page, 4);
    EXPECT_EQ(FirstItemOfPage(layout, 4), 9);
    EXPECT_EQ(EndItemOfPage(layout, 4), 10);
}

TEST(ListPageLayout, ItemsFillRowsLeftToRightThenLinesDownward) {
    const ListPageLayout layout = LayOutListPages(A4(1000, 5600));
    ASSERT_EQ(layout.columns, 3);
    const ListItemPlace first = PlaceOfItem(layout, 0);
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(first.x, 1000);
    EXPECT_EQ(first.y, 1000);
    EXPECT_EQ(PlaceOfItem(layout, 2).x, 1000 + 2 * layout.columnWidth);
    EXPECT_EQ(PlaceOfItem(layout, 3).x, 1000);
    EXPECT_EQ(PlaceOfItem(layout, 3).y, 1000 + 460);
    // The last line of a page stays inside the bottom margin, and the next
    // item starts the next page at the top.
    const ListItemPlace last = PlaceOfItem(layout, 179);
    EXPECT_EQ(last.page, 1);
    EXPECT_LE(last.y + layout.lineHeight, 1000 + layout.usableHeight);
    EXPECT_EQ(PlaceOfItem(layout, 180).page, 2);
    EXPECT_EQ(PlaceOfItem(layout, 180).y, 1000);
    // The last page is partly filled.
    EXPECT_EQ(EndItemOfPage(layout, 6) - FirstItemOfPage(layout, 6), 100);

    std::set<std::pair<int, int>> places;
    for (std::int64_t i = FirstItemOfPage(layout, 2); i < EndItemOfPage(layout, 2); ++i)
        places.insert({PlaceOfItem(layout, i).x, PlaceOfItem(layout, i).y});
    EXPECT_EQ(places.size(), 180u) << "two items share a place";

    EXPECT_EQ(HeaderCentreX(layout), 10500);
    EXPECT_EQ(FooterTop(layout), 27700 + 1300);
    EXPECT_EQ(FooterRight(layout), 19000);
}

TEST(ListPageLayout, DegenerateMetricsStillGiveOnePlaceForEveryItem) {
    ListPageMetrics metrics;  // all zero: no page size, no font
    metrics.itemCount = 5;
    const ListPageLayout layout = LayOutListPages(metrics);
    EXPECT_GE(layout.columns, 1);
    EXPECT_GE(layout.itemsPerPage, 1);
    EXPECT_EQ(PlaceOfItem(layout, 4).page, layout.pageCount);

    metrics.itemCount = 0;
    EXPECT_EQ(LayOutListPages(metrics).pageCount, 1);
}

}  // namespace
}  // namespace quorlax
