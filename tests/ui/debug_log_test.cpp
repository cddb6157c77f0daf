#include "app/debug_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/weakref.h>

#include "app/main_frame.h"
#include "engine/base/trace.h"
#include "settings/memory_settings_store.h"
#include "tests/ui/ui_test_support.h"

namespace quorlax {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DebugLogTest : public testing::Test {
  protected:
    void TearDown() override { SetTraceSink({}); }
    test::ScratchProgramFolder folder_;
};

// The log is looked for in the user's state folder, never the program's.
TEST_F(DebugLogTest, TheLogLivesInTheUsersStateFolder) {
    struct Case {
        const char* state;  // XDG_STATE_HOME, null for unset
        std::string expected;
    };
    const char* home = std::getenv("HOME");
    const std::string fallback = std::string(home ? home : "") + "/.local/state/quorlax/";
    const Case cases[] = {
        {"/srv/state", "/srv/state/quorlax/"},
        {nullptr, fallback},
        {"relative/state", fallback},  // not absolute: ignored, as the rules say
    };
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    for (const Case& c : cases) {
        if (c.state)
            setenv("XDG_STATE_HOME", c.state, 1);
        else
            unsetenv("XDG_STATE_HOME");
        EXPECT_EQ(DebugLogFolder(), c.expected) << (c.state ? c.state : "unset");
    }
    if (old)
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

TEST_F(DebugLogTest, WithoutLogFileNothingIsWrittenOrCreated) {
    EXPECT_FALSE(InstallDebugLog(folder_.Path()));
    EXPECT_FALSE(TraceEnabled());
    TraceShort("InitInstance() start");
    QUORLAX_TRACE("OnInitialUpdate()");
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() + kDebugLogName));
}

TEST_F(DebugLogTest, AnEmptyLogFileTurnsTracingOn) {
    std::ofstream(folder_.Path() + kDebugLogName).close();
    ASSERT_TRUE(InstallDebugLog(folder_.Path()));
    TraceShort("InitInstance() start");
    TraceLine("quorlax_view.cpp", 42, "OnInitialUpdate()");
    EXPECT_EQ(ReadAll(folder_.Path() + kDebugLogName),
              "InitInstance() start\nquorlax_view.cpp:42:OnInitialUpdate()\n");
}

TEST_F(DebugLogTest, ALogRemovedDuringTheRunIsNotTriedAgain) {
    std::string path = folder_.Path() + kDebugLogName;
    DebugLog log(path);
    std::ofstream(path).close();
    log.Write("a", 1, "first");
    std::filesystem::remove(path);
    log.Write("a", 2, "lost");
    EXPECT_TRUE(log.Missing());
    std::ofstream(path).close();
    log.Write("a", 3, "not written either");
    EXPECT_EQ(ReadAll(path), "");
}

TEST_F(DebugLogTest, StartingTheProgramWritesItsTracePoints) {
    std::ofstream(folder_.Path() + kDebugLogName).close();
    ASSERT_TRUE(InstallDebugLog(folder_.Path()));
    test::MessageRecorder messages;
    MemorySettingsStore settings;
    StartOptions options;
    options.splash = false;
    options.firstShowDelayMs = 0;
    options.programDirectory = folder_.Path();
    ASSERT_TRUE(test::App().StartMainWindow(options, settings));
    wxWeakRef<CMainFrame> frame = test::App().Frame();
    frame->Close(true);
    test::RunUntil([&] { return !frame; });
    SetTraceSink({});

    std::string log = ReadAll(folder_.Path() + kDebugLogName);
    for (const char* line :
         {"main_frame.cpp:", ":OnCreate() start\n", ":OnCreate() end\n", "quorlax_view.cpp:",
          ":Cquorlaxview constructor start\n", ":Cquorlaxview constructor end\n",
          ":OnInitialUpdate() start\n", ":OnInitialUpdate() scan compulsory created\n",
          ":OnInitialUpdate() end\n", ":populate_dictionary_list() end num_user_dictionaries=0\n",
          "input_panel.cpp:", ":OnInitDialog() end\n", ":OnShowWindow() end\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace quorlax
