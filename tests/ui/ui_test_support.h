// What the GUI tests share: the test application, an event loop that runs
// until a condition holds, a recorder that answers message boxes, a scratch
// program folder, and screenshots.
#pragma once

#include <wx/string.h>
#include <wx/toplevel.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"

class wxWindow;

namespace quorlax::test {

// The program's application object, without its own start-up: each test
// starts the main window itself.
class TestApp : public Cquorlaxapp {
  public:
    bool OnInit() override { return true; }
};

TestApp& App();

// Runs the event loop (idle cycles included, so the view is driven) until
// `done` returns true or the time runs out; returns `done()`.
bool RunUntil(const std::function<bool()>& done,
              std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Runs the event loop for a while, for painting and layout to settle.
void RunFor(std::chrono::milliseconds time);

struct ShownMessage {
    wxString text;
    wxString caption;
    long style;
};

// Answers every message box while alive, records it, and calls `onShow`
// (when given) as the box would appear; the answer is wxOK, or `answer`.
class MessageRecorder {
  public:
    explicit MessageRecorder(int answer = wxOK);
    ~MessageRecorder();
    const std::vector<ShownMessage>& Messages() const { return messages_; }
    void SetOnShow(std::function<void(const ShownMessage&)> onShow) { onShow_ = std::move(onShow); }
    void SetAnswer(int answer) { answer_ = answer; }
    // Answers the boxes again after a test let real ones show.
    void Install();
    void Clear() { messages_.clear(); }

  private:
    std::vector<ShownMessage> messages_;
    std::function<void(const ShownMessage&)> onShow_;
    int answer_;
};

// A fresh program folder: the built data files and help book linked in, empty data/ and
// dictionaries/ beside them. Removed with the object.
class ScratchProgramFolder {
  public:
    ScratchProgramFolder();
    ~ScratchProgramFolder();
    // With a trailing separator, as the engine keeps folders.
    std::string Path() const { return path_.string() + "/"; }
    std::filesystem::path Dictionaries() const { return path_ / "dictionaries"; }
    void AddDictionary(const std::string& name, const std::string& content);

  private:
    std::filesystem::path path_;
};

// Saves the whole virtual screen as <name>.png in the screenshot folder
// (QUORLAX_SCREENSHOT_DIR); returns the file, or empty when it failed.
// `runEvents` false: from inside an event handler, where running the event
// loop again would re-enter the program (paint what is needed first).
std::string Screenshot(const std::string& name, bool runEvents = true);

// A file's bytes, or empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);

// The shown top-level window of a type (a modal dialog), or null.
template <class Window>
Window* ShownWindow() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* shown = dynamic_cast<Window*>(window);
        if (shown && shown->IsShown())
            return shown;
    }
    return nullptr;
}

// The built program folder (QUORLAX_PROGRAM_DIR), with its separator.
std::string BuiltProgramDirectory();

}  // namespace quorlax::test
