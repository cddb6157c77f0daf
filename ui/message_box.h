// Every message box of the program is shown through here, so that an
// unattended run (the GUI tests) can answer them instead of a person and no
// modal box is left waiting for a click that never comes.
#pragma once

#include <wx/msgdlg.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

namespace quorlax {

inline constexpr char kProgramTitle[] = "Quorlax v9";

// Returns what wxMessageBox would (wxOK, wxCANCEL, wxYES, wxNO).
using MessageBoxHandler =
    std::function<int(const wxString& text, const wxString& caption, long style)>;

// An empty handler restores the real message boxes.
void SetMessageBoxHandler(MessageBoxHandler handler);

// While unattended (the program is ending with nobody to answer), a box is
// not shown: its caption and text go to standard error and the answer is
// the one Return would give. A handler still sees every box.
void SetUnattended(bool unattended);

// An empty caption means the program's title. OK/Cancel boxes default to
// Cancel; Yes/No boxes to Yes unless wxNO_DEFAULT.
int ShowMessage(const wxString& text, const wxString& caption = wxString(), long style = wxOK,
                wxWindow* parent = nullptr);

}  // namespace quorlax
