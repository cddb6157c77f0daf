/*
 * Builds the table rows for the report commands, each joining an id to an action and a state. The
 * rows hold the `reports` function and not its result, so they can be made before the view and
 * find its commands later. Small helpers turn a report or print kind into an action, and `row`
 * wraps the action and state into the argument-free functions that CommandRow expects.
 */
#include "app/commands/report_command_rows.h"

#include <wx/menu.h>

#include "app/commands/report_commands.h"
#include "ui/ids.h"

namespace quorlax {

std::vector<CommandRow> ReportCommandRows(std::function<ReportCommands*()> reports) {
    using Action = void (*)(ReportCommands&);
    using State = bool (ReportCommands::*)() const;
    // `row` itself borrows `reports`, but the functions it creates copy it, because they outlive
    // this call.
    auto row = [&reports](int id, std::function<void(ReportCommands&)> action, State state) {
        // The action uses the pointer without testing it. That relies on CommandRow's rule that
        // run is called only while enabled, and the state function below is false for a null
        // pointer.
        return CommandRow{id, [reports, action] { action(*reports()); },
                          [reports, state] {
                              ReportCommands* commands = reports();
                              // A null state means that the existence of the commands is enough,
                              // as for Print Setup; otherwise the member function decides.
                              return commands && (!state || (commands->*state)());
                          }};
    };
    auto saving = [](ReportKind kind) {
        // Captured by value, as the action runs after the helper's parameter has gone.
        return [kind](ReportCommands& commands) { commands.Save(kind); };
    };
    auto printing = [](PrintKind kind) {
        return [kind](ReportCommands& commands) { commands.Print(kind); };
    };
    auto previewing = [](PrintKind kind) {
        return [kind](ReportCommands& commands) { commands.Preview(kind); };
    };
    const State report = &ReportCommands::CanUseReport;
    const State subwords = &ReportCommands::CanUseSubwords;
    const State anagrams = &ReportCommands::CanUseAnagrams;
    // These lambdas capture nothing, so they convert to plain function pointers; `row` then takes
    // them as std::function.
    const Action copy = [](ReportCommands& c) { c.CopyReport(); };
    const Action email = [](ReportCommands& c) { c.EmailReport(); };
    const Action setup = [](ReportCommands& c) { c.PrintSetup(); };
    return {
        row(ID_SAVE_REPORT, saving(ReportKind::TextReport), report),
        row(ID_SAVE_HTML, saving(ReportKind::HtmlReport), report),
        row(ID_SAVE_SUBWORDS, saving(ReportKind::SubwordList), subwords),
        row(ID_SAVE_ANAGRAMS, saving(ReportKind::RawAnagramList), anagrams),
        row(ID_COPY_REPORT, copy, report),
        row(ID_EMAIL_REPORT, email, report),
        row(ID_PRINT_REPORT, printing(PrintKind::Report), report),
        row(ID_PREVIEW_REPORT, previewing(PrintKind::Report), report),
        row(ID_PRINT_SUBWORDS, printing(PrintKind::Subwords), subwords),
        row(ID_PREVIEW_SUBWORDS, previewing(PrintKind::Subwords), subwords),
        row(ID_PRINT_ANAGRAMS, printing(PrintKind::RawAnagrams), anagrams),
        row(ID_PREVIEW_ANAGRAMS, previewing(PrintKind::RawAnagrams), anagrams),
        row(ID_PRINT_SETUP, setup, nullptr),
    };
}

// As menu shortcuts they act only while the command is enabled, so elsewhere
// the keys still reach the focused text box.
void AddCopyShortcuts(wxMenuBar* bar) {
    // A null bar is accepted and, like a bar without the item, leaves the shortcuts out.
    wxMenuItem* copy = bar ? bar->FindItem(ID_COPY_REPORT) : nullptr;
    if (!copy)
        return;
    // BeforeFirst returns the whole label when it has no tab, so the new shortcut is added or
    // replaces the old one, as the case may be.
    copy->SetItemLabel(copy->GetItemLabel().BeforeFirst('\t') + "\tCtrl+C");
    // Ctrl+Insert is an extra accelerator, because the label's text has room for one shortcut.
    copy->AddExtraAccel(wxAcceleratorEntry(wxACCEL_CTRL, WXK_INSERT, ID_COPY_REPORT));
}

}  // namespace quorlax
