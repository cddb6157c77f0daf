// The entry point of `quorlax`. A start-up failure ends the program with
// status 1, which wxWidgets' own entry point would not give.
#include <wx/app.h>

#include "app/app.h"

wxIMPLEMENT_APP_NO_MAIN(quorlax::Cquorlaxapp);

int main(int argc, char** argv) {
    int status = wxEntry(argc, argv);
    return quorlax::StartupFailed() ? 1 : status;
}
