#include "ui/lists/dictionary_check_list.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <string>

#include "engine/base/trace.h"
#include "engine/lexicon/custom_dictionary.h"
#include "ui/wx_text.h"

namespace quorlax {

DictionaryCheckList::DictionaryCheckList(wxWindow* parent, wxWindowID id,
                                         DictionaryList& dictionaries)
    : MultiColumnList(parent, id, SelectionMode::None), dictionaries_(dictionaries) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // The box, the 2-pixel gap before the name and the 4-pixel margin.
    SetMargin(4 + 2);
    DictionaryListSync();
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        event.Skip();
        Hit hit = RowAt(event.GetPosition());
        wxString name =
            hit.row >= 0 && !hit.outside ? RowText(static_cast<std::size_t>(hit.row)) : wxString();
        if (name != GetToolTipText())
            SetToolTip(name);
    });
}

void DictionaryCheckList::DictionaryListSync() {
    auto count = static_cast<long long>(dictionaries_.entries.size());
    if (count < 0 || count > kMaxDictionaries) {
        QUORLAX_TRACE("bad num_user_dictionaries=" + std::to_string(count));
        count = 0;
    }
    SetRowCount(static_cast<std::size_t>(count));
    Refresh();
}

int DictionaryCheckList::DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool) {
    if (row >= dictionaries_.entries.size())
        return 0;
    const CustomDictionary& dictionary = dictionaries_.entries[row];
    wxRendererNative& renderer = wxRendererNative::Get();
    wxSize box = renderer.GetCheckBoxSize(this);
    wxRect boxRect(rect.x + 2, rect.y + 1, box.x, box.y);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    renderer.DrawCheckBox(this, dc, boxRect, dictionary.selected ? int{wxCONTROL_CHECKED} : 0);
    wxString name = ToWx(dictionary.name);
    wxDCClipper clip(dc, rect);
    // On the window colour, so the theme's text colour.
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int textX = boxRect.GetRight() + 1 + 2;
    // A name longer than even a single column is shortened in its middle,
    // so that both its start and its end stay readable; the tool tip gives
    // it whole.
    dc.DrawText(wxControl::Ellipsize(name, dc, wxELLIPSIZE_MIDDLE, rect.GetRight() - textX), textX,
                rect.y + 1);
    DrawFocusIfCaret(dc, rect, row);
    return box.x + 2 + dc.GetTextExtent(name).x;
}

bool DictionaryCheckList::OnRowLeftDown(const wxMouseEvent& event, const Hit& hit) {
    // Only a press inside a row counts; the remembered nearest row does not.
    if (hit.row >= 0 && RowRect(static_cast<std::size_t>(hit.row)).Contains(event.GetPosition())) {
        Toggle(static_cast<std::size_t>(hit.row));
        SetCaret(hit.row);
    }
    return true;
}

bool DictionaryCheckList::OnListKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_SPACE && GetCaret() >= 0) {
        Toggle(static_cast<std::size_t>(GetCaret()));
        return true;
    }
    return false;
}

void DictionaryCheckList::Toggle(std::size_t row) {
    if (row >= dictionaries_.entries.size())
        return;
    auto& dictionary = dictionaries_.entries[row];
    dictionary.selected = !dictionary.selected;
    RefreshRect(RowRect(row), false);
}

wxString DictionaryCheckList::RowText(std::size_t row) const {
    if (row >= dictionaries_.entries.size())
        return wxString();
    return ToWx(dictionaries_.entries[row].name);
}

}  // namespace quorlax
