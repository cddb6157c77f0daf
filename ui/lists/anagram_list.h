// The anagram list of the Search and Weed stages: row i is kept anagram i + 1,
// best first, drawn at paint time with its percentage score. It owns the
// list's mouse and key rules, its context menu with the word under the
// pointer, and the right-click timer that tells a single right click (menu)
// from a double one.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/list_style.h"
#include "ui/lists/multi_column_list.h"

class wxMenu;

namespace quorlax {

class AnagramSource;

// The commands the list offers. Each is carried out by its owner; a command
// left empty is shown greyed and does nothing.
struct AnagramListCommands {
    std::function<void(std::size_t row)> prepare;  // the Prepare dialog for a row
    std::function<void()> sendSelectedStraight;    // every selected row to the weeded list
    std::function<void(std::size_t row)> sendRowStraight;
    std::function<void(const std::string& word)> lookUp;  // the meaning on the web
    std::function<void(const std::string& word)> showAtWordStage;
    std::function<bool()> atWeedStage;
    std::function<void()> focusWeedList;
    // Drags the selection (to the weeded list window); returns when it is over.
    std::function<void()> dragSelection;
};

class AnagramList : public MultiColumnList {
  public:
    // `source` must outlive the window.
    AnagramList(wxWindow* parent, wxWindowID id, const AnagramSource& source);

    void SetFonts(const ListFonts& fonts);
    // The text row `row` shows (score or rating included), as drawn now.
    wxString RowText(std::size_t row) const;
    void SetCommands(AnagramListCommands commands) { commands_ = std::move(commands); }
    // Compulsory words drawn in their own colour ("Colour them").
    void SetColourCompulsory(bool colour) { colourCompulsory_ = colour; }

    // While set no row is drawn, so the search preparation is not slowed.
    void SetPreparing(bool preparing);
    bool IsPreparing() const { return preparing_; }

    // The word under a point of the client area, or empty.
    std::string WordUnderPointer(wxPoint point);
    // The word the last context menu or Ctrl double click was about.
    const std::string& CurrentWord() const { return currentWord_; }

    // The context menu for a press at `point`, with its items enabled; it
    // selects the row under the point first when that row is not selected.
    std::unique_ptr<wxMenu> BuildContextMenu(wxPoint point);
    bool RightClickPending() const { return rightClick_.IsRunning(); }

  protected:
    int DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) override;
    bool OnListKey(wxKeyEvent& event) override;
    bool OnRowLeftDown(const wxMouseEvent& event, const Hit& hit) override;

  private:
    void OnMotion(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightDoubleClick(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnRightClickTimer(wxTimerEvent& event);
    void OpenContextMenu();
    void OnMenuCommand(wxCommandEvent& event);

    const AnagramSource& source_;
    ListFonts fonts_;
    AnagramListCommands commands_;
    bool colourCompulsory_ = true;
    bool preparing_ = false;
    std::string currentWord_;
    wxPoint menuPoint_;
    wxTimer rightClick_;
    int menuRow_ = -1;
    wxPoint pressPoint_;
    bool dragArmed_ = false;  // a left press that a move may turn into a drag
};

}  // namespace quorlax
