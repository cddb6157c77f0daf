// Pop-up menu labels whose part after the tab names a mouse gesture or a key
// the window handles itself. The toolkit would read that part as an
// accelerator, so it is shown after a gap instead.
#pragma once

#include <wx/string.h>

namespace quorlax {

inline wxString GestureLabel(const wxString& label) {
    wxString text = label;
    text.Replace("\t", "     ");
    return text;
}

}  // namespace quorlax
