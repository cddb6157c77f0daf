#include "ui/lists/weed_list.h"

#include <wx/dc.h>
#include <wx/menu.h>

#include "ui/ids.h"
#include "ui/lists/anagram_drag.h"
#include "ui/lists/list_sources.h"
#include "ui/menu_label.h"
#include "ui/wx_text.h"

namespace quorlax {

WeedList::WeedList(wxWindow* parent, wxWindowID id, const WeedSource& source)
    : MultiColumnList(parent, id, SelectionMode::Extended), source_(source) {
    SetMargin(10);
    Bind(wxEVT_RIGHT_DOWN, &WeedList::OnRightDown, this);
    Bind(wxEVT_LEFT_DCLICK, &WeedList::OnLeftDoubleClick, this);
    Bind(wxEVT_MENU, &WeedList::OnMenuCommand, this, ID_WEED_EDIT, ID_WEED_ERASE_ALL);
    SetDropTarget(new AnagramDropTarget([this] {
        if (commands_.dropAnagrams)
            commands_.dropAnagrams();
    }));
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

std::unique_ptr<wxMenu> WeedList::BuildContextMenu() {
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_WEED_EDIT, GestureLabel("&Edit this anagram...\tdouble-left-click"));
    menu->Append(ID_WEED_SUBMIT, "&Submit to QX Archive...");
    menu->Append(ID_WEED_ERASE_SELECTED, GestureLabel("Er&ase selected\tDelete"));
    menu->Append(ID_WEED_ERASE_ALL, "E&rase ALL");
    const std::size_t selected = SelectedCount();
    menu->Enable(ID_WEED_EDIT, selected == 1 && commands_.editSelected);
    menu->Enable(ID_WEED_SUBMIT, selected == 1 && commands_.submitSelected);
    menu->Enable(ID_WEED_ERASE_SELECTED, selected >= 1 && commands_.eraseSelected);
    menu->Enable(ID_WEED_ERASE_ALL, GetRowCount() >= 1 && commands_.eraseAll);
    return menu;
}

void WeedList::OnMenuCommand(wxCommandEvent& event) {
    std::function<void()>* command = nullptr;
    switch (event.GetId()) {
        case ID_WEED_EDIT:
            command = &commands_.editSelected;
            break;
        case ID_WEED_SUBMIT:
            command = &commands_.submitSelected;
            break;
        case ID_WEED_ERASE_SELECTED:
            command = &commands_.eraseSelected;
            break;
        case ID_WEED_ERASE_ALL:
            command = &commands_.eraseAll;
            break;
        default:
            event.Skip();
            return;
    }
    if (*command)
        (*command)();
}

void WeedList::OnRightDown(wxMouseEvent& event) {
    SetFocus();
    // The row under the pointer joins the selection; the others stay.
    Hit hit = RowAt(event.GetPosition());
    if (hit.row >= 0) {
        SetSelected(static_cast<std::size_t>(hit.row), true);
        SetCaret(hit.row);
    }
    std::unique_ptr<wxMenu> menu = BuildContextMenu();
    PopupMenu(menu.get(), event.GetPosition());
}

void WeedList::OnLeftDoubleClick(wxMouseEvent& event) {
    event.Skip();  // the second press also selects, as the first did
    if (event.ControlDown() || event.ShiftDown())
        return;
    Hit hit = RowAt(event.GetPosition());
    if (hit.row < 0 || !RowRect(static_cast<std::size_t>(hit.row)).Contains(event.GetPosition()))
        return;
    // After the press has selected the row, and outside the mouse handler,
    // since the dialog runs an event loop of its own.
    auto row = static_cast<std::size_t>(hit.row);
    CallAfter([this, row] {
        if (commands_.edit && row < GetRowCount())
            commands_.edit(row);
    });
}

bool WeedList::OnListKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            if (commands_.eraseSelected)
                commands_.eraseSelected();
            return false;  // then the list's own handling
        case WXK_TAB:
            if (commands_.atWeedStage && commands_.atWeedStage() && commands_.focusAnagramList) {
                commands_.focusAnagramList();
                return true;
            }
            return false;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (commands_.editSelected)
                commands_.editSelected();
            return true;
        default:
            return false;
    }
}

}  // namespace quorlax
