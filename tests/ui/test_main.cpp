// The GUI tests' entry point: wxWidgets initialised with the test
// application, logging on standard error (a log dialog would hang the run),
// settings and per-user files in a throw-away folder.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/art_provider.h"
#include "tests/ui/ui_test_support.h"
#include "ui/message_box.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    std::string scratch =
        (std::filesystem::temp_directory_path() / "quorlax-ui-home-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::cerr << "no scratch folder\n";
        return 1;
    }
    setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
    setenv("QUORLAX_CONFIG_FILE", (scratch + "/quorlax.conf").c_str(), 1);

    wxApp::SetInstance(new quorlax::test::TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::cerr << "wxWidgets could not be initialised (no display?)\n";
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // An assertion must fail the test, never wait for a click on its dialog.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function,
                          const wxString& condition, const wxString& message) {
        ADD_FAILURE_AT(file.utf8_str().data(), line)
            << "wxWidgets assertion in " << function << ": " << condition << " " << message;
    });
    wxInitAllImageHandlers();
    quorlax::QuorlaxArtProvider::Install();
    // Until a test installs its own recorder, any message box is a failure.
    quorlax::SetMessageBoxHandler([](const wxString& text, const wxString& caption, long) {
        ADD_FAILURE() << "unexpected message box \"" << caption << "\": " << text;
        return wxCANCEL;
    });

    int status = RUN_ALL_TESTS();
    quorlax::SetMessageBoxHandler({});
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
