#include "app/debug_log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/base/trace.h"

namespace quorlax {

void DebugLog::Write(std::string_view source, int line, std::string_view message) {
    if (missing_)
        return;
    if (std::FILE* probe = std::fopen(path_.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        missing_ = true;
        return;
    }
    std::FILE* file = std::fopen(path_.c_str(), "a");
    if (!file)
        return;  // exists but cannot be appended to: this line is lost
    if (source.empty()) {
        std::fprintf(file, "%.*s\n", static_cast<int>(message.size()), message.data());
    } else {
        std::fprintf(file, "%.*s:%d:%.*s\n", static_cast<int>(source.size()), source.data(), line,
                     static_cast<int>(message.size()), message.data());
    }
    std::fclose(file);
}

std::string DebugLogFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/quorlax/";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/state/quorlax/";
}

bool InstallDebugLog(const std::string& folder) {
    std::string path = folder + kDebugLogName;
    // A missing file turns the log off for the whole run.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) {
        SetTraceSink({});
        return false;
    }
    std::fclose(probe);
    auto log = std::make_shared<DebugLog>(std::move(path));
    SetTraceSink([log](std::string_view source, int line, std::string_view message) {
        log->Write(source, line, message);
    });
    return true;
}

void TraceShort(std::string_view message) {
    if (TraceEnabled())
        TraceLine({}, 0, message);
}

}  // namespace quorlax
