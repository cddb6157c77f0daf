// The entry point of `quorlax`. A start-up failure ends the program with
// status 1, which wxWidgets' own entry point would not give (it gives 255).
#include <wx/app.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/app.h"

#ifndef QUORLAX_VERSION
#define QUORLAX_VERSION "9"
#endif

wxIMPLEMENT_APP_NO_MAIN(quorlax::Cquorlaxapp);

namespace {

constexpr char kUsage[] =
    "Usage: quorlax [OPTION]\n"
    "Find the best anagrams of a name or phrase, in a window.\n"
    "\n"
    "  -h, --help     this text\n"
    "      --version  the program's version\n"
    "\n"
    "The toolkit's own options (such as --display=DISPLAY) are taken as well.\n"
    "For anagrams on the command line, see quorlax-cli --help.\n";

bool Is(const char* argument, const char* shortName, const char* longName) {
    return (shortName && std::strcmp(argument, shortName) == 0) ||
           std::strcmp(argument, longName) == 0;
}

// --help and --version are answered before the toolkit starts, so they work
// without a display and end with status 0. -1: the window is to start.
int AnswerInformationOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (Is(argv[i], "-h", "--help")) {
            std::fputs(kUsage, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (Is(argv[i], nullptr, "--version")) {
            std::printf("quorlax %s\n", QUORLAX_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (int answered = AnswerInformationOptions(argc, argv); answered >= 0)
        return answered;
#ifdef SIGXFSZ
    // Past a file-size limit a save then fails with its message, instead of
    // the program being killed with the user's work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    int status = wxEntry(argc, argv);
    // The toolkit's -1 (no display, a refused command line) is a failed start too.
    return quorlax::StartupFailed() || status < 0 ? 1 : status;
}
