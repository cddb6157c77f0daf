#include "ui/lists/weed_list.h"

#include <wx/dc.h>

#include "ui/lists/list_sources.h"
#include "ui/wx_text.h"

namespace quorlax {

WeedList::WeedList(wxWindow* parent, wxWindowID id, const WeedSource& source)
    : MultiColumnList(parent, id, SelectionMode::Extended), source_(source) {
    SetMargin(10);
}

void WeedList::SetFonts(const ListFonts& fonts) {
    fonts_ = fonts;
    SetFont(fonts.anagram);
    Refresh();
}

void WeedList::WeedListSync() {
    int count = source_.EntryCount();
    SetRowCount(count > 0 ? static_cast<std::size_t>(count) : 0);
    Refresh();
}

int WeedList::DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) {
    if (static_cast<int>(row) >= source_.EntryCount())
        return 0;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(selected ? list_colour::kSelectedBack : list_colour::kBack));
    dc.DrawRectangle(rect);
    wxString text = ToWx(source_.EntryText(static_cast<int>(row)));
    dc.SetFont(fonts_.anagram.IsOk() ? fonts_.anagram : GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(selected ? list_colour::kSelectedText : list_colour::kText);
    dc.DrawText(text, rect.x + kRowTextInset, rect.y);
    DrawFocusIfCaret(dc, rect, row);
    return dc.GetTextExtent(text).x;
}

wxString WeedList::RowText(std::size_t row) const {
    if (static_cast<int>(row) >= source_.EntryCount())
        return wxString();
    return ToWx(source_.EntryText(static_cast<int>(row)));
}

}  // namespace quorlax
