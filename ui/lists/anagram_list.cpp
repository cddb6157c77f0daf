#include "ui/lists/anagram_list.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine/words/score_percent.h"
#include "ui/ids.h"
#include "ui/lists/anagram_text.h"
#include "ui/lists/list_sources.h"
#include "ui/menu_label.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

// The system's double-click time, plus the 1 ms that makes a second press
// arriving right at its end still count as a double click.
int RightClickDelay() {
    int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (doubleClick <= 0)
        doubleClick = 500;
    return doubleClick + 1;
}

wxString ReplaceWord(const wxString& label, const wxString& word) {
    wxString text = label;
    text.Replace("$$$", word);
    return text;
}

}  // namespace

AnagramList::AnagramList(wxWindow* parent, wxWindowID id, const AnagramSource& source)
    : MultiColumnList(parent, id, SelectionMode::Extended), source_(source), rightClick_(this) {
    SetMargin(10);
    Bind(wxEVT_RIGHT_DOWN, &AnagramList::OnRightDown, this);
    Bind(wxEVT_RIGHT_DCLICK, &AnagramList::OnRightDoubleClick, this);
    Bind(wxEVT_LEFT_DCLICK, &AnagramList::OnLeftDoubleClick, this);
    Bind(wxEVT_MOTION, &AnagramList::OnMotion, this);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        dragArmed_ = false;
        event.Skip();
    });
    Bind(wxEVT_TIMER, &AnagramList::OnRightClickTimer, this, rightClick_.GetId());
    Bind(wxEVT_MENU, &AnagramList::OnMenuCommand, this, ID_ANAGRAM_PREPARE,
         ID_ANAGRAM_SHOW_AT_WORD);
}

void AnagramList::SetFonts(const ListFonts& fonts) {
    fonts_ = fonts;
    SetFont(fonts.anagram);
    Refresh();
}

void AnagramList::SetPreparing(bool preparing) {
    if (preparing == preparing_)
        return;
    preparing_ = preparing;
    Refresh();
}

int AnagramList::DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) {
    if (preparing_)
        return 0;
    const Anagram* anagram = source_.AnagramAt(static_cast<int>(row) + 1);
    if (!anagram)
        return 0;
    const wxColour& back = selected ? list_colour::kSelectedBack : list_colour::kBack;
    wxColour ink = list_colour::kText;
    if (selected) {
        ink = list_colour::kSelectedText;
    } else if (anagram->HasMark(anagram_mark::kWeeded)) {
        ink = list_colour::kWeeded;
    } else if (anagram->HasMark(anagram_mark::kArchive)) {
        ink = list_colour::kArchive;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(rect);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(fonts_.anagram.IsOk() ? fonts_.anagram : GetFont());

    const std::string& text = anagram->displayText;
    int x = rect.x + kRowTextInset;
    std::vector<const Subword*> compulsory;
    if (colourCompulsory_)
        compulsory = source_.CompulsoryWords();
    if (compulsory.empty()) {
        dc.SetTextForeground(ink);
        dc.DrawText(ToWx(text), x, rect.y);
        x += dc.GetTextExtent(ToWx(text)).x;
    } else {
        // Runs of equal marking, compulsory runs in their own colour.
        std::vector<bool> marks = CompulsoryMarks(text, compulsory);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = start;
            while (end < text.size() && marks[end] == marks[start])
                ++end;
            wxString run = ToWx(std::string_view(text).substr(start, end - start));
            dc.SetTextForeground(marks[start] ? list_colour::kCompulsory : ink);
            dc.DrawText(run, x, rect.y);
            x += dc.GetTextExtent(run).x;
            start = end;
        }
    }
    int textWidth = x - (rect.x + kRowTextInset);

    wxString score = " (" + ToWx(PercentText(anagram->score)) + ")";
    dc.SetFont(fonts_.small.IsOk() ? fonts_.small : GetFont());
    dc.SetTextForeground(ink);
    wxSize scoreSize = dc.GetTextExtent(score);
    dc.DrawText(score, x, rect.y + (rect.height - scoreSize.y) / 2);
    DrawFocusIfCaret(dc, rect, row);
    return textWidth + scoreSize.x;
}

std::string AnagramList::WordUnderPointer(wxPoint point) {
    Hit hit = RowAt(point);
    if (hit.row < 0 || preparing_)
        return std::string();
    wxRect rect = RowRect(static_cast<std::size_t>(hit.row));
    if (!rect.Contains(point))
        return std::string();
    const Anagram* anagram = source_.AnagramAt(hit.row + 1);
    if (!anagram || anagram->displayText.empty())
        return std::string();

    wxClientDC dc(this);
    dc.SetFont(fonts_.anagram.IsOk() ? fonts_.anagram : GetFont());
    wxArrayInt rightEdges;
    wxString text = ToWx(anagram->displayText);
    dc.GetPartialTextExtents(text, rightEdges);
    int offset = point.x - (rect.x + kRowTextInset);
    std::size_t index = text.length() - 1;
    for (std::size_t i = 0; i < rightEdges.size(); ++i) {
        if (rightEdges[i] >= offset) {
            index = i;
            break;
        }
    }
    return WordAt(*anagram, index);
}

std::unique_ptr<wxMenu> AnagramList::BuildContextMenu(wxPoint point) {
    Hit hit = RowAt(point);
    menuRow_ = hit.row;
    if (hit.row >= 0 && !IsSelected(static_cast<std::size_t>(hit.row))) {
        ClearSelection();
        SetSelected(static_cast<std::size_t>(hit.row), true);
        SetCaret(hit.row);
    }
    currentWord_ = WordUnderPointer(point);
    wxString word = ToWx(currentWord_);
    bool several = SelectedCount() > 1;

    auto menu = std::make_unique<wxMenu>();
    wxString prepare = "&Prepare for weeded list...\tdouble-left-click";
    wxString straight = "Send &straight to weeded list\tdouble-right-click";
    if (several) {
        prepare = prepare.BeforeFirst('\t');
        straight = straight.BeforeFirst('\t');
    }
    menu->Append(ID_ANAGRAM_PREPARE, GestureLabel(prepare));
    menu->Append(ID_ANAGRAM_SEND_STRAIGHT, GestureLabel(straight));
    menu->AppendSeparator();
    menu->Append(ID_ANAGRAM_LOOK_UP,
                 GestureLabel(ReplaceWord(
                     "Look up &meaning of '$$$' on web\tControl+double-left-click", word)));
    menu->Append(
        ID_ANAGRAM_SHOW_AT_WORD,
        GestureLabel(ReplaceWord("Show '$$$' at &Word Stage\tControl+double-right-click", word)));
    menu->Enable(ID_ANAGRAM_PREPARE, !several && menuRow_ >= 0 && commands_.prepare);
    menu->Enable(ID_ANAGRAM_SEND_STRAIGHT,
                 SelectedCount() > 0 && static_cast<bool>(commands_.sendSelectedStraight));
    menu->Enable(ID_ANAGRAM_LOOK_UP, static_cast<bool>(commands_.lookUp));
    menu->Enable(ID_ANAGRAM_SHOW_AT_WORD, static_cast<bool>(commands_.showAtWordStage));
    return menu;
}

void AnagramList::OpenContextMenu() {
    std::unique_ptr<wxMenu> menu = BuildContextMenu(menuPoint_);
    PopupMenu(menu.get(), menuPoint_);
}

void AnagramList::OnMenuCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
        case ID_ANAGRAM_PREPARE:
            if (commands_.prepare && menuRow_ >= 0) {
                auto row = static_cast<std::size_t>(menuRow_);
                commands_.prepare(row);
                SetSelected(row, false);
            }
            break;
        case ID_ANAGRAM_SEND_STRAIGHT:
            if (commands_.sendSelectedStraight)
                commands_.sendSelectedStraight();
            break;
        case ID_ANAGRAM_LOOK_UP:
            if (commands_.lookUp)
                commands_.lookUp(currentWord_);
            break;
        case ID_ANAGRAM_SHOW_AT_WORD:
            if (commands_.showAtWordStage)
                commands_.showAtWordStage(currentWord_);
            break;
        default:
            event.Skip();
    }
}

void AnagramList::OnRightDown(wxMouseEvent& event) {
    SetFocus();
    if (rightClick_.IsRunning()) {
        // The second press of a double click: no menu.
        rightClick_.Stop();
        return;
    }
    menuPoint_ = event.GetPosition();
    rightClick_.StartOnce(RightClickDelay());
}

void AnagramList::OnRightClickTimer(wxTimerEvent&) {
    OpenContextMenu();
}

void AnagramList::OnRightDoubleClick(wxMouseEvent& event) {
    rightClick_.Stop();
    bool ctrl = event.ControlDown(), shift = event.ShiftDown();
    if (shift)
        return;
    if (ctrl) {
        currentWord_ = WordUnderPointer(event.GetPosition());
        if (!currentWord_.empty() && commands_.showAtWordStage) {
            commands_.showAtWordStage(currentWord_);
        }
        return;
    }
    Hit hit = RowAt(event.GetPosition());
    if (hit.row >= 0 && commands_.sendRowStraight) {
        commands_.sendRowStraight(static_cast<std::size_t>(hit.row));
    }
}

void AnagramList::OnLeftDoubleClick(wxMouseEvent& event) {
    event.Skip();  // the second press also selects, as the first did
    bool ctrl = event.ControlDown(), shift = event.ShiftDown();
    if (shift)
        return;
    if (ctrl) {
        currentWord_ = WordUnderPointer(event.GetPosition());
        if (!currentWord_.empty() && commands_.lookUp)
            commands_.lookUp(currentWord_);
        return;
    }
    Hit hit = RowAt(event.GetPosition());
    if (hit.row >= 0 && commands_.prepare)
        commands_.prepare(static_cast<std::size_t>(hit.row));
}

bool AnagramList::OnListKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_TAB:
            if (commands_.atWeedStage && commands_.atWeedStage() && commands_.focusWeedList) {
                commands_.focusWeedList();
                return true;
            }
            return false;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (SelectedCount() == 1 && commands_.prepare)
                commands_.prepare(SelectedRows().front());
            return true;
        default:
            return false;
    }
}

bool AnagramList::OnRowLeftDown(const wxMouseEvent& event, const Hit&) {
    pressPoint_ = event.GetPosition();
    dragArmed_ = true;
    return false;
}

void AnagramList::OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (!dragArmed_ || !event.LeftIsDown() || event.RightIsDown() || event.MiddleIsDown())
        return;
    const wxPoint moved = event.GetPosition() - pressPoint_;
    const int slackX = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_X, this));
    const int slackY = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this));
    if (std::abs(moved.x) < slackX && std::abs(moved.y) < slackY)
        return;
    // The row the move started on: by the time it passes the drag threshold
    // the pointer may already be over the next row.
    Hit hit = RowAt(pressPoint_);
    if (hit.row < 0 || !IsSelected(static_cast<std::size_t>(hit.row)))
        return;
    if (!commands_.dragSelection || !commands_.atWeedStage || !commands_.atWeedStage())
        return;
    dragArmed_ = false;
    commands_.dragSelection();
}

wxString AnagramList::RowText(std::size_t row) const {
    const Anagram* anagram = source_.AnagramAt(static_cast<int>(row) + 1);
    if (!anagram)
        return wxString();
    return ToWx(anagram->displayText) + " (" + ToWx(PercentText(anagram->score)) + ")";
}

}  // namespace quorlax
