#include "reports/list_page_layout.h"

#include <algorithm>

namespace quorlax {

ListPageLayout LayOutListPages(const ListPageMetrics& metrics) {
    ListPageLayout layout;
    // A page too small for its margins still gets one column of one line, so
    // that every item is printed somewhere.
    layout.usableWidth = std::max(1, metrics.pageWidthMm * 100 - 2 * kListMargin);
    layout.usableHeight = std::max(1, metrics.pageHeightMm * 100 - 2 * kListMargin);
    layout.lineHeight = std::max(1, metrics.lineHeight);
    const int widest = std::max(1, metrics.widestItem + metrics.widestCharacter);
    layout.columns = std::max(1, layout.usableWidth / widest);
    layout.columnWidth = std::max(1, layout.usableWidth / layout.columns);
    layout.linesPerPage = std::max(1, layout.usableHeight / layout.lineHeight);
    layout.itemsPerPage = static_cast<std::int64_t>(layout.linesPerPage) * layout.columns;
    layout.itemCount = std::max<std::int64_t>(0, metrics.itemCount);
    // Counted from whole lines, not from the height the items take: a page
    // that holds 3.3 lines prints 3, and the items of the missing fraction
    // need pages too.
    const std::int64_t pages = (layout.itemCount + layout.itemsPerPage - 1) / layout.itemsPerPage;
    layout.pageCount = static_cast<int>(std::max<std::int64_t>(1, pages));
    return layout;
}

ListItemPlace PlaceOfItem(const ListPageLayout& layout, std::int64_t index) {
    ListItemPlace place;
    place.page = static_cast<int>(index / layout.itemsPerPage) + 1;
    const std::int64_t onPage = index % layout.itemsPerPage;
    place.x = kListMargin + static_cast<int>(onPage % layout.columns) * layout.columnWidth;
    place.y = kListMargin + static_cast<int>(onPage / layout.columns) * layout.lineHeight;
    return place;
}

std::int64_t FirstItemOfPage(const ListPageLayout& layout, int page) {
    return std::min(layout.itemCount, static_cast<std::int64_t>(page - 1) * layout.itemsPerPage);
}

std::int64_t EndItemOfPage(const ListPageLayout& layout, int page) {
    return std::min(layout.itemCount, static_cast<std::int64_t>(page) * layout.itemsPerPage);
}

int HeaderCentreX(const ListPageLayout& layout) {
    return layout.usableWidth / 2 + kListMargin;
}

int FooterTop(const ListPageLayout& layout) {
    return layout.usableHeight + kListMargin + 300;
}

int FooterRight(const ListPageLayout& layout) {
    return layout.usableWidth;
}

}  // namespace quorlax
