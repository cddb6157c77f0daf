#include "ui/label_mnemonic.h"

#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <cctype>

namespace quorlax {
namespace {

// The letter after a single '&', in lower case, or 0.
int MnemonicLetter(const wxString& label) {
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::tolower(static_cast<int>(label[i + 1].GetValue()));
    }
    return 0;
}

}  // namespace

void SetMnemonicTarget(wxStaticText* label, wxWindow* control) {
    const int letter = MnemonicLetter(label->GetLabel());
    if (!letter)
        return;
    // Key presses pass up from the focused window to its top-level window,
    // which so hears them wherever the focus is; the label may go first.
    wxWindow* top = wxGetTopLevelParent(label);
    wxWeakRef<wxStaticText> shown = label;
    wxWeakRef<wxWindow> target = control;
    (top ? top : label->GetParent())
        ->Bind(wxEVT_CHAR_HOOK, [shown, target, letter](wxKeyEvent& event) {
            if (shown && target && event.GetModifiers() == wxMOD_ALT && shown->IsShownOnScreen() &&
                target->IsEnabled() && std::tolower(event.GetKeyCode()) == letter) {
                target->SetFocus();
                return;
            }
            event.Skip();
        });
}

}  // namespace quorlax
