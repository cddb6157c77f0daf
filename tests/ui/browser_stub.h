// A stand-in for the user's web browser: an `xdg-open` first on PATH that
// records each argument it is given, one per line. And a way to act on a
// modal window from inside its own event loop.
#pragma once

#include <wx/app.h>
#include <wx/toplevel.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"

namespace quorlax::test {

class BrowserStub {
  public:
    BrowserStub() {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("quorlax-browser-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
        std::filesystem::create_directories(folder_);
        const std::filesystem::path script = folder_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                              << Log().string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~BrowserStub() {
        ::setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Every argument handed over so far.
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        std::ifstream in(Log());
        for (std::string line; std::getline(in, line);)
            urls.push_back(line);
        return urls;
    }
    // Waits (the browser starts asynchronously) until `count` arguments came.
    std::vector<std::string> WaitForUrls(std::size_t count) const {
        RunUntil([&] { return Urls().size() >= count; }, std::chrono::seconds(10));
        return Urls();
    }

  private:
    std::filesystem::path Log() const { return folder_ / "args.txt"; }

    static inline int count_ = 0;
    std::filesystem::path folder_;
    std::string oldPath_;
};

// The first shown top-level window of type T, or null.
template <class T>
T* ShownTopLevel() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<T*>(window); found && found->IsShown())
            return found;
    }
    return nullptr;
}

// Runs `act` on the modal window of type T once it is shown; call before
// the code that opens it. A dialog `act` leaves open is cancelled, so a
// failed check never leaves the test waiting.
template <class T>
void WhenShown(std::function<void(T&)> act) {
    wxTheApp->CallAfter([act] {
        if (RunUntil([] { return ShownTopLevel<T>() != nullptr; }, std::chrono::seconds(10)))
            act(*ShownTopLevel<T>());
        if (T* left = ShownTopLevel<T>(); left && left->IsModal())
            left->EndModal(wxID_CANCEL);
    });
}

}  // namespace quorlax::test
