#include "app/debug_log.h"

#include <gtest/gtest.h>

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
