// The wx store's tests need wxWidgets initialised, logs on standard error (never a
// dialog) and a configuration location that is not the user's own.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::cerr << "wxWidgets could not be initialised\n";
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);

    // Anything that falls back to the default location lands in a throw-away folder.
    std::string scratch =
        (std::filesystem::temp_directory_path() / "quorlax-settings-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::cerr << "no scratch folder\n";
        return 1;
    }
    setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
    setenv("HOME", scratch.c_str(), 1);
    unsetenv("QUORLAX_CONFIG_FILE");

    ::testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
