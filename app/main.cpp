// The entry point of `quorlax`. A start-up failure ends the program with
// status 1, which wxWidgets' own entry point would not give.
#include <wx/app.h>

#include <csignal>

#include "app/app.h"

wxIMPLEMENT_APP_NO_MAIN(quorlax::Cquorlaxapp);

int main(int argc, char** argv) {
    // Past a file-size limit a save then fails with its message, instead of
    // the program being killed with the user's work unsaved.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    int status = wxEntry(argc, argv);
    return quorlax::StartupFailed() ? 1 : status;
}
