#include "tests/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "ui/message_box.h"

namespace quorlax::test {

TestApp& App() {
    return *static_cast<TestApp*>(wxApp::GetInstance());
}

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    if (done())
        return true;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    wxGUIEventLoop loop;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done() || std::chrono::steady_clock::now() > deadline)
            loop.ScheduleExit();
    });
    check.Start(10);
    loop.Run();
    check.Stop();
    return done();
}

void RunFor(std::chrono::milliseconds time) {
    auto until = std::chrono::steady_clock::now() + time;
    RunUntil([until] { return std::chrono::steady_clock::now() >= until; }, time * 2);
}

MessageRecorder::MessageRecorder(int answer) : answer_(answer) {
    Install();
}

void MessageRecorder::Install() {
    SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long style) {
        ShownMessage message{text, caption, style};
        messages_.push_back(message);
        if (onShow_)
            onShow_(message);
        return answer_;
    });
}

MessageRecorder::~MessageRecorder() {
    // No real box may ever block an unattended run: refuse and report instead.
    SetMessageBoxHandler([](const wxString& text, const wxString& caption, long) {
        ADD_FAILURE() << "unexpected message box \"" << caption << "\": " << text;
        return wxCANCEL;
    });
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string BuiltProgramDirectory() {
    const char* folder = std::getenv("QUORLAX_PROGRAM_DIR");
    std::string path = folder ? folder : ".";
    if (path.back() != '/')
        path += '/';
    return path;
}

ScratchProgramFolder::ScratchProgramFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorlax-ui-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        path_ = pattern;
    std::filesystem::create_directories(path_ / "dictionaries");
    std::error_code ignored;
    for (const char* file : {"yak.dat", "big.dat", "yuk.dat", "quorlax.htb"}) {
        std::filesystem::path built = BuiltProgramDirectory() + file;
        if (std::filesystem::exists(built)) {
            std::filesystem::create_symlink(std::filesystem::absolute(built), path_ / file,
                                            ignored);
        }
    }
}

ScratchProgramFolder::~ScratchProgramFolder() {
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

void ScratchProgramFolder::AddDictionary(const std::string& name, const std::string& content) {
    std::ofstream(Dictionaries() / (name + ".txt"), std::ios::binary) << content;
}

std::string Screenshot(const std::string& name, bool runEvents) {
    const char* folder = std::getenv("QUORLAX_SCREENSHOT_DIR");
    if (!folder)
        return {};
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (runEvents) {
        // The pointer goes to the screen's corner first, so no tooltip or
        // hover picture is caught in the shot.
        wxUIActionSimulator().MouseMove(1, 1);
        RunFor(std::chrono::milliseconds(150));
    }
    std::string file = std::string(folder) + "/" + name + ".png";
    std::string command = "import -window root '" + file + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return file;
}

}  // namespace quorlax::test
