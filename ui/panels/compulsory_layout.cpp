#include "ui/panels/compulsory_layout.h"

#include <numeric>
#include <utility>

namespace quorlax {
namespace {

constexpr int kRowCost = 1000;
constexpr int kGap = 2;

}  // namespace

int ArrangementCost(const std::vector<int>& widths, const std::vector<int>& order, int width,
                    int height, int rowHeight) {
    int cost = 0;
    int rows = 1;
    int used = 0;
    for (int index : order) {
        const int button = widths[static_cast<std::size_t>(index)];
        if (used + button > width) {
            if (button > width)
                return kImpossibleLayout;
            cost += kRowCost + (width - used);
            ++rows;
            if (rows * rowHeight >= height)
                return kImpossibleLayout;
            used = 0;
        }
        used += button + kGap;
    }
    return cost + kRowCost + (width - used);
}

Arrangement SearchArrangement(const std::vector<int>& widths, int width, int height, int rowHeight,
                              LayoutRandom& random) {
    const int n = static_cast<int>(widths.size());
    std::vector<int> current(widths.size());
    std::iota(current.begin(), current.end(), 0);
    Arrangement best{current, kImpossibleLayout};
    int swaps = n <= 2 ? n : 3 * n;
    for (;;) {
        const int cost = ArrangementCost(widths, current, width, height, rowHeight);
        if (cost < best.cost) {
            best = {current, cost};
        } else {
            current = best.order;
        }
        if (swaps == 0)
            break;
        if (n > 1) {
            for (int i = 0; i < swaps; ++i) {
                const int a = random.Next() % n;
                const int b = random.Next() % n;
                if (a != b)
                    std::swap(current[static_cast<std::size_t>(a)],
                              current[static_cast<std::size_t>(b)]);
            }
        }
        --swaps;
    }
    return best;
}

std::vector<ButtonPlace> PlaceButtons(const std::vector<int>& widths, const std::vector<int>& order,
                                      int width, int rowHeight) {
    std::vector<ButtonPlace> places(widths.size());
    int x = 0, y = 0;
    for (int index : order) {
        const int button = widths[static_cast<std::size_t>(index)];
        if (button <= width && x + button > width) {
            y += rowHeight;
            x = 0;
        }
        places[static_cast<std::size_t>(index)] = {x, y};
        x += button + kGap;
        if (button > width) {
            y += rowHeight;
            x = 0;
        }
    }
    return places;
}

CompulsoryLayout LayOutCompulsory(int anagramFontHeight, int width, int height,
                                  const std::function<ButtonSizes(int fontHeight)>& measure) {
    CompulsoryLayout layout;
    LayoutRandom random(1);
    Arrangement best;
    for (int h = 2 * anagramFontHeight; h >= anagramFontHeight / 2 && h > 0; --h) {
        layout.fontHeight = h;
        layout.sizes = measure(h);
        const int rowHeight = layout.sizes.height + kGap;
        best = SearchArrangement(layout.sizes.widths, width, height, rowHeight, random);
        if (best.Possible()) {
            layout.fits = true;
            break;
        }
    }
    if (best.order.size() != layout.sizes.widths.size()) {
        best.order.resize(layout.sizes.widths.size());
        std::iota(best.order.begin(), best.order.end(), 0);
    }
    layout.places =
        PlaceButtons(layout.sizes.widths, best.order, width, layout.sizes.height + kGap);
    return layout;
}

}  // namespace quorlax
