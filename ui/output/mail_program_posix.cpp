#include "ui/output/mail_program.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <wx/timer.h>

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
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

// The kernel takes no single argument of 128 KiB or more (terminator included).
constexpr std::size_t kLongestArgument = 128 * 1024 - 1;

// Attachments live in a private folder until the program ends: the mail
// program may read them long after the launcher has returned.
class Attachments {
  public:
    ~Attachments() {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }

    // A file holding `text`, or empty when none could be written.
    std::string Write(const std::string& text) {
        if (folder_.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "quorlax-mail-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                return {};
            folder_ = pattern;
        }
        const std::filesystem::path file =
            folder_ / ("Anagram report " + std::to_string(++count_) + ".txt");
        std::ofstream out(file, std::ios::binary);
        out << text;
        out.close();
        return out ? file.string() : std::string();
    }

  private:
    std::filesystem::path folder_;
    int count_ = 0;
};

Attachments& MailAttachments() {
    static Attachments attachments;
    return attachments;
}

// The launcher's argument vector for a message with no recipients; a body too
// long for one argument goes as an attached file. Empty when it cannot go.
std::vector<std::string> ComposeArguments(const std::string& subject, const std::string& body) {
    if (body.size() <= kLongestArgument)
        return {kMailLauncher, "--subject", subject, "--body", body};
    const std::string file = MailAttachments().Write(body);
    if (file.empty())
        return {};
    return {kMailLauncher, "--subject", subject, "--body", "The anagram report is attached.",
            "--attach",    file};
}

}  // namespace

MailStart ComposeMail(const std::string& subject, const std::string& body,
                      std::function<void()> onFailure) {
    std::vector<std::string> arguments = ComposeArguments(subject, body);
    if (arguments.empty())
        return MailStart::NoMailProgram;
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
