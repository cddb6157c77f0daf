// The weeded list window of the Weed stage: row i is entry i of the current
// subject's weeded list. It draws the rows and owns the window's mouse and
// key rules, its context menu and the drop of anagrams onto it; what the
// commands do is its owner's business.
#pragma once

#include <functional>
#include <memory>

#include "ui/list_style.h"
#include "ui/lists/multi_column_list.h"

class wxMenu;

namespace quorlax {

class WeedSource;

// Each is carried out by the owner; a command left empty is greyed.
struct WeedListCommands {
    std::function<void(std::size_t row)> edit;  // the Edit dialog for a row
    std::function<void()> editSelected;         // needs exactly one selected row
    std::function<void()> submitSelected;       // to the web archive
    std::function<void()> eraseSelected;
    std::function<void()> eraseAll;
    std::function<void()> dropAnagrams;  // the anagram list's selection was dropped here
    std::function<bool()> atWeedStage;
    std::function<void()> focusAnagramList;
};

class WeedList : public MultiColumnList {
  public:
    // `source` must outlive the window.
    WeedList(wxWindow* parent, wxWindowID id, const WeedSource& source);

    void SetFonts(const ListFonts& fonts);
    // The text row `row` shows (score or rating included), as drawn now.
    wxString RowText(std::size_t row) const;
    // Makes the row count equal to the number of entries.
    void WeedListSync();
    void SetCommands(WeedListCommands commands) { commands_ = std::move(commands); }

    // The context menu with its items enabled by the selection.
    std::unique_ptr<wxMenu> BuildContextMenu();

  protected:
    int DrawRow(wxDC& dc, const wxRect& rect, std::size_t row, bool selected) override;
    bool OnListKey(wxKeyEvent& event) override;

  private:
    void OnRightDown(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnMenuCommand(wxCommandEvent& event);

    const WeedSource& source_;
    ListFonts fonts_;
    WeedListCommands commands_;
};

}  // namespace quorlax
