/*
 * Connects the report command ids to the view's ReportCommands by binding handlers on the frame.
 * BindReportCommands lists an id, an action and a state for each command, and Bind turns every
 * entry into a menu handler and an update handler. Both look up the view when the event arrives,
 * so the binding can be done before a view exists. The shortcuts for copying are added last, to
 * the menu item itself.
 */
#include "app/commands/report_command_bindings.h"

#include <wx/menu.h>

#include <functional>

#include "app/main_frame.h"
#include "app/quorlax_view.h"
#include "ui/ids.h"
#include "app/commands/report_commands.h"

namespace quorlax {
namespace {

using Action = std::function<void(ReportCommands&)>;
using State = std::function<bool(const ReportCommands&)>;

struct Binding {
    int id;
    Action action;
    State enabled;
};

bool Always(const ReportCommands&) {
    return true;
}

// The frame is captured by reference because the handlers belong to that same frame. Action and
// state are copied, since the list they come from is local to BindReportCommands.
void Bind(CMainFrame& frame, const Binding& binding) {
    frame.Bind(
        wxEVT_MENU,
        [&frame, action = binding.action](wxCommandEvent&) {
            // With no view the command does nothing.
            if (Cquorlaxview* view = frame.View())
                action(view->Reports());
        },
        binding.id);
    frame.Bind(
        wxEVT_UPDATE_UI,
        [&frame, enabled = binding.enabled](wxUpdateUIEvent& event) {
            Cquorlaxview* view = frame.View();
            // The view is tested first, so a state function is never called without one. Even
            // Print Setup, whose state is Always, stays disabled until there is a view.
            event.Enable(view && enabled(view->Reports()));
        },
        binding.id);
}

// The kind is captured by value because the returned function is called long after this one has
// ended.
Action Saving(ReportKind kind) {
    return [kind](ReportCommands& commands) { commands.Save(kind); };
}
Action Printing(PrintKind kind) {
    return [kind](ReportCommands& commands) { commands.Print(kind); };
}
Action Previewing(PrintKind kind) {
    return [kind](ReportCommands& commands) { commands.Preview(kind); };
}

// Copy report is also the standard Copy command: Ctrl+C and Ctrl+Insert. As
// menu shortcuts they act only while the command is enabled, so elsewhere
// the keys still reach the focused text box.
void AddCopyShortcuts(CMainFrame& frame) {
    wxMenuBar* bar = frame.GetMenuBar();
    // Without a menu bar, or without the item in it, no shortcut is added, so the menu has to be
    // built before this runs.
    wxMenuItem* copy = bar ? bar->FindItem(ID_COPY_REPORT) : nullptr;
    if (!copy)
        return;
    // Cutting at the tab removes a shortcut the label already has, so "Copy\tF5" would become
    // "Copy\tCtrl+C" and not carry two.
    copy->SetItemLabel(copy->GetItemLabel().BeforeFirst('\t') + "\tCtrl+C");
    // A label can name one shortcut only; the second has to be attached separately.
    copy->AddExtraAccel(wxAcceleratorEntry(wxACCEL_CTRL, WXK_INSERT, ID_COPY_REPORT));
}

}  // namespace

void BindReportCommands(CMainFrame& frame) {
    // std::function accepts a pointer to a const member function and calls it on the
    // ReportCommands passed in.
    const State report = &ReportCommands::CanUseReport;
    const State subwords = &ReportCommands::CanUseSubwords;
    const State anagrams = &ReportCommands::CanUseAnagrams;
    // Saving, printing and previewing the same content share one state, so they become available
    // together.
    const Binding bindings[] = {
        {ID_SAVE_REPORT, Saving(ReportKind::TextReport), report},
        {ID_SAVE_HTML, Saving(ReportKind::HtmlReport), report},
        {ID_SAVE_SUBWORDS, Saving(ReportKind::SubwordList), subwords},
        {ID_SAVE_ANAGRAMS, Saving(ReportKind::RawAnagramList), anagrams},
        {ID_COPY_REPORT, [](ReportCommands& c) { c.CopyReport(); }, report},
        {ID_EMAIL_REPORT, [](ReportCommands& c) { c.EmailReport(); }, report},
        {ID_PRINT_REPORT, Printing(PrintKind::Report), report},
        {ID_PREVIEW_REPORT, Previewing(PrintKind::Report), report},
        {ID_PRINT_SUBWORDS, Printing(PrintKind::Subwords), subwords},
        {ID_PREVIEW_SUBWORDS, Previewing(PrintKind::Subwords), subwords},
        {ID_PRINT_ANAGRAMS, Printing(PrintKind::RawAnagrams), anagrams},
        {ID_PREVIEW_ANAGRAMS, Previewing(PrintKind::RawAnagrams), anagrams},
        {ID_PRINT_SETUP, [](ReportCommands& c) { c.PrintSetup(); }, Always},
    };
    for (const Binding& binding : bindings)
        Bind(frame, binding);
    AddCopyShortcuts(frame);
}

}  // namespace quorlax
