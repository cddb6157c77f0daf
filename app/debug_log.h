// The optional debug log: trace lines appended to log.txt in the user's state
// folder ($XDG_STATE_HOME/quorlax/), only when the user has created that file. Each line is opened,
// written and closed on its own, so the lines written survive a crash.
#pragma once

#include <string>
#include <string_view>

namespace quorlax {

inline constexpr char kDebugLogName[] = "log.txt";

class DebugLog {
  public:
    explicit DebugLog(std::string path) : path_(std::move(path)) {}

    // "source:line:message\n", or "message\n" when the source is empty. Once
    // the file has been found missing nothing is tried again.
    void Write(std::string_view source, int line, std::string_view message);
    bool Missing() const { return missing_; }

  private:
    std::string path_;
    bool missing_ = false;
};

// Where log.txt is looked for, with a trailing separator:
// $XDG_STATE_HOME/quorlax/, or ~/.local/state/quorlax/ when that is unset or
// not absolute. An installed program's own folder is no place to write to.
std::string DebugLogFolder();

// Installs the trace sink when log.txt exists in `folder` (with its trailing
// separator); otherwise tracing stays off. Returns whether it did.
bool InstallDebugLog(const std::string& folder);

// The short form of a trace line, without source and line number.
void TraceShort(std::string_view message);

}  // namespace quorlax
