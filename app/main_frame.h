// The main frame: the program's only top-level window, with the caption, the
// menu bar, the toolbar and the status bar around the main view. It remembers
// its place between runs. Commands are carried out by the view's stage
// controller; their enabled states come from wxEVT_UPDATE_UI.
#pragma once

#include <wx/frame.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/quorlax_doc.h"

namespace quorlax {

class Cquorlaxview;
class FrameHelp;
struct CommandRow;
class SettingsStore;

class CMainFrame : public wxFrame {
  public:
    explicit CMainFrame(SettingsStore& settings);
    ~CMainFrame() override;

    // The frame's one document; its title is the caption.
    Cquorlaxdoc& Document() { return document_; }

    // Given by the view's initial update; help opens pages of the book in
    // the view's program folder from then on.
    void SetView(Cquorlaxview* view);
    Cquorlaxview* View() const { return view_; }
    FrameHelp* Help() const { return help_.get(); }

    // The first pane of the status bar, repainted at once.
    void SetStatusLine(const wxString& text);
    wxString GetStatusLine() const;
    // Brings the enabled states and check marks of menus and toolbar up to date.
    void CommandStateRefresh();
    // The ids of the command table's rows, in the table's order.
    const std::vector<int>& CommandIds() const { return commandIds_; }

    // Places the window from the stored Position (or the default rectangle)
    // and shows it; only the first call does anything.
    void ShowFirstTime();

    // The close path with nobody to answer (a stop signal, the session's
    // end): every unsaved list is saved, a failure told on standard error.
    void CloseUnattended();

    // The text shown in the first pane when nothing else is.
    static constexpr const char* kIdleStatus = "For Help, press F1";

  private:
    void CreateMenus();
    void CreateToolbar();
    void CreateStatusPanes();
    // What each menu and toolbar command does and when it may be used.
    std::vector<CommandRow> CommandTable();
    void BindCommands();
    void UpdateLockIndicators();
    void OnClose(wxCloseEvent& event);
    // False when the user keeps the window after a failed save.
    bool SaveListsBeforeClosing(bool canStay);
    // What can be done only once the window is on screen: the minimum size,
    // and the remembered place (none for a maximised window) asked for again.
    void WhenMapped(std::optional<wxPoint> place);
    void OnIdleUntilMapped(wxIdleEvent& event);
    bool IsMapped() const;
    void ShowAbout();

    Cquorlaxdoc document_;
    SettingsStore& settings_;
    Cquorlaxview* view_ = nullptr;
    std::unique_ptr<FrameHelp> help_;
    bool firstShow_ = true;
    bool unattended_ = false;
    std::optional<wxPoint> placeAfterMapping_;
    std::array<int, 3> lockShown_{-1, -1, -1};  // -1: not shown yet
    std::vector<int> commandIds_;
};

}  // namespace quorlax
