// Where the compulsory bar's buttons go: a search over orders of the buttons
// for the one that wastes the least width, tried from large fonts down until
// one fits the bar. Plain numbers in and out, so it is tested without a
// display; the generator is seeded the same at every layout, so the same
// words always get the same arrangement.
#pragma once

#include <functional>
#include <limits>
#include <vector>

namespace quorlax {

inline constexpr int kImpossibleLayout = std::numeric_limits<int>::max();

// The generator the search draws its swaps from (values 0..32767).
class LayoutRandom {
  public:
    explicit LayoutRandom(unsigned seed = 1) : state_(seed) {}
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fff);
    }

  private:
    unsigned state_;
};

// Cost of placing buttons of these widths in `order`, rows of `rowHeight`
// in an area `width` x `height`: 1000 plus the free width for every row, or
// kImpossibleLayout.
int ArrangementCost(const std::vector<int>& widths, const std::vector<int>& order, int width,
                    int height, int rowHeight);

// The cheapest order the swap search finds, starting from 0..n-1.
struct Arrangement {
    std::vector<int> order;
    int cost = kImpossibleLayout;
    bool Possible() const { return cost != kImpossibleLayout; }
};
Arrangement SearchArrangement(const std::vector<int>& widths, int width, int height, int rowHeight,
                              LayoutRandom& random);

struct ButtonPlace {
    int x = 0, y = 0;  // within the usable area
};
// The places of the buttons (indexed like `widths`) walking `order`.
std::vector<ButtonPlace> PlaceButtons(const std::vector<int>& widths, const std::vector<int>& order,
                                      int width, int rowHeight);

// The buttons' sizes at one font height.
struct ButtonSizes {
    std::vector<int> widths;  // caption width + 4, per button
    int height = 0;           // caption height + 4
};

struct CompulsoryLayout {
    bool fits = false;
    int fontHeight = 0;  // the font height used (the last tried when nothing fits)
    ButtonSizes sizes;
    std::vector<ButtonPlace> places;  // indexed like the buttons
};
// Tries font heights 2H, 2H-1, ... down to H/2 for the area `width` x
// `height`; `measure` gives the button sizes at one height.
CompulsoryLayout LayOutCompulsory(int anagramFontHeight, int width, int height,
                                  const std::function<ButtonSizes(int fontHeight)>& measure);

}  // namespace quorlax
