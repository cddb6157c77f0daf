#include "ui/output/mail_program.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <wx/timer.h>

#include <cerrno>
#include <utility>
#include <vector>

extern char** environ;

namespace quorlax {
namespace {

constexpr char kMailLauncher[] = "xdg-email";

// Waits for the launcher from the event loop, so that a mail program that
// keeps it waiting never blocks the window; deletes itself when it has ended.
class LauncherWatch : public wxTimer {
  public:
    LauncherWatch(pid_t child, std::function<void()> onFailure)
        : child_(child), onFailure_(std::move(onFailure)) {
        Start(kPollMs);
    }

    void Notify() override {
        int status = 0;
        const pid_t ended = waitpid(child_, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            return;
        Stop();
        const bool failed = ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        std::function<void()> onFailure = std::move(onFailure_);
        delete this;
        if (failed && onFailure)
            onFailure();
    }

  private:
    static constexpr int kPollMs = 100;
    pid_t child_;
    std::function<void()> onFailure_;
};

// The launcher's argument vector for a message with no recipients.
std::vector<std::string> ComposeArguments(const std::string& subject, const std::string& body) {
    return {kMailLauncher, "--subject", subject, "--body", body};
}

}  // namespace

MailStart ComposeMail(const std::string& subject, const std::string& body,
                      std::function<void()> onFailure) {
    std::vector<std::string> arguments = ComposeArguments(subject, body);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, kMailLauncher, nullptr, nullptr, argv.data(), environ) != 0)
        return MailStart::NoMailProgram;
    new LauncherWatch(child, std::move(onFailure));
    return MailStart::Started;
}

}  // namespace quorlax
