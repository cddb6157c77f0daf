// Where the items of a printed list go: columns, lines and pages. Units are
// hundredths of a millimetre from the top left of the printable area, y
// growing downward. No wx: the caller measures the texts.
#pragma once

#include <cstdint>

namespace quorlax {

// What the printer and the fonts give.
struct ListPageMetrics {
    int pageWidthMm = 0;  // printable area
    int pageHeightMm = 0;
    int lineHeight = 0;  // body font height plus external leading
    int widestItem = 0;  // widest item text
    int widestCharacter = 0;
    std::int64_t itemCount = 0;
};

// Invariant: columns >= 1, itemsPerPage >= 1, pageCount >= 1, and every
// item index below itemCount lies on a page up to pageCount.
struct ListPageLayout {
    int usableWidth = 0;   // page width less 20 mm
    int usableHeight = 0;  // page height less 20 mm
    int lineHeight = 1;
    int columnWidth = 1;
    int columns = 1;
    int linesPerPage = 1;
    std::int64_t itemsPerPage = 1;
    std::int64_t itemCount = 0;
    int pageCount = 1;
};

// Columns as many as the widest item allows (widest item plus the widest
// character each), then spread evenly over the usable width.
ListPageLayout LayOutListPages(const ListPageMetrics& metrics);

struct ListItemPlace {
    int page = 1;  // from 1
    int x = 0;
    int y = 0;  // top of the line
};

// The place of the item at a 0-based index.
ListItemPlace PlaceOfItem(const ListPageLayout& layout, std::int64_t index);

// The first item (0-based) of a page and one past its last.
std::int64_t FirstItemOfPage(const ListPageLayout& layout, int page);
std::int64_t EndItemOfPage(const ListPageLayout& layout, int page);

// The header's centre line and top, and the footer's top and right edge.
inline constexpr int kListMargin = 1000;
inline constexpr int kListHeaderTop = 100;
int HeaderCentreX(const ListPageLayout& layout);
int FooterTop(const ListPageLayout& layout);
int FooterRight(const ListPageLayout& layout);

}  // namespace quorlax
