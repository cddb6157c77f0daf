// The compulsory bar's layout search and the subword menu's enabling, as
// plain data: no window is needed.
#include <gtest/gtest.h>

#include <numeric>

#include "ui/ids.h"
#include "ui/lists/subword_menu.h"
#include "ui/panels/compulsory_layout.h"

namespace quorlax {
namespace {

TEST(CompulsoryLayout, CostCountsRowsAndTheirFreeWidth) {
    const std::vector<int> widths = {40, 30, 50};
    // 40+2+30+2 = 74 on the first row; 50 does not fit in 100: new row.
    EXPECT_EQ(ArrangementCost(widths, {0, 1, 2}, 100, 100, 20), 1000 + 26 + 1000 + 48);
    EXPECT_EQ(ArrangementCost(widths, {0, 2}, 100, 100, 20), 1000 + 100 - 94);
    // Two rows need more than 2 x 20 pixels of height.
    EXPECT_EQ(ArrangementCost(widths, {0, 1, 2}, 100, 40, 20), kImpossibleLayout);
    EXPECT_EQ(ArrangementCost({120}, {0}, 100, 100, 20), kImpossibleLayout);
}

TEST(CompulsoryLayout, TheSearchIsTheSameForTheSameWidths) {
    const std::vector<int> widths = {70, 20, 55, 31, 44, 18, 60};
    LayoutRandom first(1), second(1);
    const Arrangement a = SearchArrangement(widths, 120, 200, 20, first);
    const Arrangement b = SearchArrangement(widths, 120, 200, 20, second);
    ASSERT_TRUE(a.Possible());
    EXPECT_EQ(a.order, b.order);
    EXPECT_EQ(a.cost, b.cost);
    // Never worse than the order of the list itself.
    std::vector<int> listOrder(widths.size());
    std::iota(listOrder.begin(), listOrder.end(), 0);
    EXPECT_LE(a.cost, ArrangementCost(widths, listOrder, 120, 200, 20));
    // The generator is the classic linear congruential one.
    LayoutRandom random(1);
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
}

TEST(CompulsoryLayout, PlacesFollowTheOrderAndWrap) {
    const std::vector<int> widths = {40, 30, 50};
    const auto places = PlaceButtons(widths, {1, 0, 2}, 100, 20);
    EXPECT_EQ(places[1].x, 0);
    EXPECT_EQ(places[0].x, 32);
    EXPECT_EQ(places[0].y, 0);
    EXPECT_EQ(places[2].x, 0);
    EXPECT_EQ(places[2].y, 20);
}

TEST(CompulsoryLayout, FontShrinksUntilTheButtonsFit) {
    // Each button is 5 pixels wide per font pixel; three must share 100.
    auto measure = [](int h) { return ButtonSizes{{5 * h + 4, 5 * h + 4, 5 * h + 4}, h + 4}; };
    // A second row needs 2 x (h + 6) < 16, never: one row of 3 x (5h + 6) - 2 <= 100.
    const CompulsoryLayout fits = LayOutCompulsory(10, 100, 16, measure);
    EXPECT_TRUE(fits.fits);
    EXPECT_EQ(fits.fontHeight, 5);
    EXPECT_EQ(fits.places[2].x, 2 * 31);
    const CompulsoryLayout tooSmall = LayOutCompulsory(8, 20, 16, measure);
    EXPECT_FALSE(tooSmall.fits);
    EXPECT_EQ(tooSmall.fontHeight, 4);  // the last height tried, H/2
    EXPECT_EQ(tooSmall.places.size(), 3u);
}

TEST(SubwordMenu, EnablingAndTheDoubleClickReminder) {
    auto find = [](const std::vector<SubwordMenuItem>& items, int id) {
        for (const auto& item : items) {
            if (item.id == id)
                return item;
        }
        return SubwordMenuItem{};
    };
    const auto none = SubwordMenuItems(0, std::nullopt, 2);
    for (const auto& item : none)
        EXPECT_FALSE(item.enabled) << item.text;

    const auto good = SubwordMenuItems(3, Rating::Good, 2);
    EXPECT_TRUE(find(good, ID_SUBWORD_COMPULSORY).enabled);
    EXPECT_FALSE(find(good, ID_SUBWORD_SUPERB + RatingIndex(Rating::Good)).enabled);
    EXPECT_TRUE(find(good, ID_SUBWORD_SUPERB).enabled);
    EXPECT_FALSE(find(good, ID_SUBWORD_DEFINITION).enabled) << "only for one subword";
    EXPECT_EQ(find(good, ID_SUBWORD_COMPULSORY).prompt,
              std::string("This word must appear in all anagrams"));

    EXPECT_EQ(find(SubwordMenuItems(1, Rating::Poor, 0), ID_SUBWORD_SUPERB).text,
              "Rate &Superb\tdouble-left-click");
    EXPECT_EQ(find(SubwordMenuItems(1, Rating::Poor, 1), ID_SUBWORD_SUPERB_COMPULSORY).text,
              "Super&b+Compulsory\tdouble-left-click");
    EXPECT_EQ(find(SubwordMenuItems(2, Rating::Poor, 0), ID_SUBWORD_SUPERB).text, "Rate &Superb");
    EXPECT_EQ(find(SubwordMenuItems(1, Rating::Poor, 2), ID_SUBWORD_SUPERB).text, "Rate &Superb");

    EXPECT_EQ(SubwordMenuCode(ID_SUBWORD_COMPULSORY), 0);
    EXPECT_EQ(SubwordMenuCode(ID_SUBWORD_TERRIBLE), 7);
    EXPECT_EQ(SubwordMenuCode(ID_SUBWORD_SUPERB_COMPULSORY), 8);
    EXPECT_EQ(SubwordMenuCode(ID_SUBWORD_DEFINITION), -1);
}

}  // namespace
}  // namespace quorlax
