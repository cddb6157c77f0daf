// The folder a save or a print to file is offered in when the user has
// chosen none yet.
#pragma once

#include <wx/string.h>

namespace quorlax {

// The user's documents folder, or home when there is none.
wxString DocumentsFolder();

}  // namespace quorlax
