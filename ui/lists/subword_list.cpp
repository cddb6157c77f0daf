/*
 * Draws each subword with its rating in brackets and passes mouse and key commands to the
 * callbacks in SubwordListCommands. Rows are looked up in the source on each paint, with 0-based
 * rows turned into 1-based positions. The base class handles selection and layout; this class adds
 * the right press, Return, Tab and double click, and a callback that is not set leaves the base
 * behaviour in place.
 */
#include "ui/lists/subword_list.h"

#include <wx/dc.h>

#include "engine/words/scoring.h"
#include "engine/words/subword.h"
#include "ui/lists/list_drag.h"
#include "ui/lists/list_sources.h"
#include "ui/wx_text.h"

namespace quorlax {

SubwordList::SubwordList(wxWindow* parent, wxWindowID id, const SubwordSource& source)
    : MultiColumnList(parent, id, SelectionMode::Extended), source_(source) {
    SetMargin(10);
    // Without a drop handler, a drag may pass over the list with the accepting cursor, but
    // dropping it here does nothing.
    AcceptListDrags(this);
    Bind(wxEVT_RIGHT_DOWN, &SubwordList::OnRightDown, this);
}

void SubwordList::SelectOnlyAtTop(std::size_t row) {
    if (row >= GetRowCount())
        return;
    ClearSelection();
    SetSelected(row, true);
    SetCaret(static_cast<int>(row));
    // The row's column becomes the first shown only as far as scrolling allows; near the end of
    // the list it may stay further right.
    SetTopRow(row);
}

// A press on a selected row keeps the whole selection, so a command can act on all of it; an
// unselected row replaces it. The callback runs even off the rows.
void SubwordList::OnRightDown(wxMouseEvent& event) {
    SetFocus();
    Hit hit = RowAt(event.GetPosition());
    if (hit.row >= 0 && !hit.outside && !IsSelected(static_cast<std::size_t>(hit.row))) {
        ClearSelection();
        SetSelected(static_cast<std::size_t>(hit.row), true);
        SetCaret(hit.row);
    }
    if (commands_.rightPress)
        commands_.rightPress(event.GetPosition());
}

bool SubwordList::OnListKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (!commands_.returnPressed)
                return false;
            // With nothing selected, Return is still consumed but the command is not run.
            if (SelectedCount() > 0)
                commands_.returnPressed();
            return true;
        case WXK_TAB:
            if (!commands_.tabPressed)
                return false;
            commands_.tabPressed();
            return true;
        default:
            return false;
    }
}

void SubwordList::OnRowDoubleClick(const wxMouseEvent& event, const Hit& hit) {
    if (commands_.doubleClick) {
        commands_.doubleClick(event.GetPosition(), hit.outside ? -1 : hit.row, event.ControlDown(),
                              event.ShiftDown());
    }
}

void SubwordList::SetFonts(const ListFonts& fonts) {
    fonts_ = fonts;
    // The base class takes its row height from this font unless a fixed height is set.
    SetFont(fonts.anagram);
    Refresh();
}

int SubwordList::DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) {
    const Subword* subword = source_.SubwordAt(static_cast<int>(row) + 1);
    if (!subword)
        return 0;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(selected ? list_colour::kSelectedBack : list_colour::kBack));
    dc.DrawRectangle(rect);

    wxColour ink = selected ? list_colour::kSelectedText : list_colour::kText;
    // A user rating keeps its colour even on a selected row, while the custom dictionary colour
    // gives way to the selected text colour.
    if (subword->Has(subword_state::kUserRated)) {
        ink = list_colour::kUserRated;
    } else if (!selected && subword->Has(subword_state::kFromCustomDictionary)) {
        ink = list_colour::kCustomDictionary;
    }
    wxString text = ToWx(DisplayForm(*subword));
    wxString rating = " (" + ToWx(RatingName(*subword)) + ")";
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ink);
    dc.SetFont(fonts_.anagram.IsOk() ? fonts_.anagram : GetFont());
    wxCoord textWidth = 0, textHeight = 0;
    dc.GetTextExtent(text, &textWidth, &textHeight);
    // Measured before the switch to the small font, so the column rule sees the whole text in the
    // anagram font.
    int measured = dc.GetTextExtent(text + rating).x;
    dc.DrawText(text, rect.x + kRowTextInset, rect.y);

    dc.SetFont(fonts_.small.IsOk() ? fonts_.small : GetFont());
    wxSize ratingSize = dc.GetTextExtent(rating);
    // Centres the rating in the row: a rating 12 high in a row of 20 starts 4 pixels down.
    dc.DrawText(rating, rect.x + kRowTextInset + textWidth + 1,
                rect.y + (rect.height - ratingSize.y) / 2);
    DrawFocusIfCaret(dc, rect, row);
    return measured;
}

wxString SubwordList::RowText(std::size_t row) const {
    const Subword* subword = source_.SubwordAt(static_cast<int>(row) + 1);
    if (!subword)
        return wxString();
    return ToWx(DisplayForm(*subword)) + " (" + ToWx(RatingName(*subword)) + ")";
}

}  // namespace quorlax
