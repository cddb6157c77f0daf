/*
 * Takes the documents path from the toolkit and checks that it exists, since a path can be named
 * without being there.
 */
#include "ui/documents_folder.h"

#include <wx/filefn.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace quorlax {

wxString DocumentsFolder() {
    const wxString documents = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Documents);
    return wxDirExists(documents) ? documents : wxGetHomeDir();
}

}  // namespace quorlax
