// quorlax-cli where a run cannot end as asked: output that cannot be
// written, a search stopped by a signal, a time limit that keeps nothing, a
// data folder another process holds locked. Each is a failure the caller
// hears of on standard error, with an exit status that says it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_test_support.h"

extern char** environ;

namespace quorlax {
namespace {

namespace fs = std::filesystem;

using testing::CliRun;
using testing::Quoted;
using testing::Slurp;

// Waits until `done` holds, checking every 20 ms, for at most `limit`.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Seconds of processor time the process has used so far.
double ProcessorSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            user = std::atoll(field.c_str());
        if (index == 15) {
            system = std::atoll(field.c_str());
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

class CliFailuresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::FreshTestFolder("quorlax_cli_failures_");
        // Words of a and b only: a long subject of those letters has more
        // anagrams than any run gets through.
        ASSERT_NO_FATAL_FAILURE(testing::WriteLexiconFile(
            dir_ / "yak.dat",
            {"AAB5#N", "AB5#N", "ABA5#N", "ABB5#N", "BA5#N", "BAA5#N", "BAB5#N", "BBA5#N"},
            &lexiconSize_));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::vector<std::string> Command(const std::vector<std::string>& args) const {
        std::vector<std::string> command = {QUORLAX_CLI_PATH,   "--program-dir",
                                            dir_.string(),      "--lexicon-size",
                                            std::to_string(lexiconSize_), "--no-archive"};
        command.insert(command.end(), args.begin(), args.end());
        return command;
    }

    // Runs the program through the shell, its standard output sent to `out`.
    CliRun Cli(const std::vector<std::string>& args, const std::string& out = "") const {
        std::string command;
        for (const auto& arg : Command(args))
            command += Quoted(arg) + " ";
        command += ">" + (out.empty() ? Quoted((dir_ / "out").string()) : out) + " 2>" +
                   Quoted((dir_ / "err").string());
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
                out.empty() ? Slurp(dir_ / "out") : std::string(), Slurp(dir_ / "err")};
    }

    // Starts the program with its outputs in files of the test's folder.
    pid_t Start(const std::vector<std::string>& args) const {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (dir_ / "out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, (dir_ / "err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // As from a terminal, whatever this test was started from.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        const std::vector<std::string> command = Command(args);
        std::vector<char*> argv;
        for (const auto& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        return pid;
    }

    // The exit status, or -1 (the process killed) when it does not end in time.
    static int Finish(pid_t pid) {
        int raw = 0;
        const bool ended = WaitFor([&] { return ::waitpid(pid, &raw, WNOHANG) == pid; });
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            return -1;
        }
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path Data(const std::string& name) const { return dir_ / "data" / name; }

    fs::path dir_;
    std::size_t lexiconSize_ = 0;
};

const std::string kLongSubject = [] {
    std::string subject;
    for (int i = 0; i < 30; ++i)
        subject += "ab";
    return subject;
}();

TEST_F(CliFailuresTest, OutputThatCannotBeWrittenFailsTheRun) {
    const std::string full = "quorlax-cli: could not write the output: " +
                             std::string(std::strerror(ENOSPC)) + "\n";
    const std::string closed = "quorlax-cli: could not write the output: " +
                               std::string(std::strerror(EBADF)) + "\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out;
        std::string err;
    } cases[] = {
        {"anagrams to a full disk", {"--exhaustive", "abab abab"}, "/dev/full", full},
        {"subwords to a full disk", {"--subwords", "abab abab"}, "/dev/full", full},
        {"help to a full disk", {"--help"}, "/dev/full", full},
        {"version to a full disk", {"--version"}, "/dev/full", full},
        {"anagrams to a closed output", {"--exhaustive", "abab abab"}, "&-", closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = Cli(c.args, c.out);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
    }
}

// The search is well under way when the signal comes: what it kept is
// printed, the rating saved, and the status says which signal ended it.
TEST_F(CliFailuresTest, StopSignalEndsTheSearchKeepingWhatItFound) {
    struct Case {
        const char* name;
        int signal;
        std::vector<std::string> args;
    } cases[] = {
        {"SIGTERM, kept list", SIGTERM, {"--exhaustive", "--rate", "ab=superb", kLongSubject}},
        {"SIGINT, streamed",
         SIGINT,
         {"--exhaustive", "--stream", "--rate", "ab=superb", kLongSubject}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "data");
        const pid_t pid = Start(c.args);
        ASSERT_GT(pid, 0);
        // The scan of eight words takes no time; a second of processor
        // time is the search.
        EXPECT_TRUE(WaitFor([&] { return ProcessorSeconds(pid) >= 1.0; }));
        ASSERT_EQ(::kill(pid, c.signal), 0);
        EXPECT_EQ(Finish(pid), 128 + c.signal);
        const std::string out = Slurp(dir_ / "out");
        EXPECT_NE(out.find("abb"), std::string::npos) << out;
        EXPECT_EQ(out.back(), '\n');
        EXPECT_EQ(Slurp(dir_ / "err"),
                  std::string("quorlax-cli: stopped by ") + (c.signal == SIGINT ? "SIGINT" : "SIGTERM") +
                      "; the ratings are saved and what was kept so far printed\n");
        EXPECT_EQ(Slurp(Data(std::string(kLongSubject) + "_swchange")), "AB#1\n");
    }
}

// Nothing kept is a failure but with --subwords; a time limit that ran out
// first says so.
TEST_F(CliFailuresTest, TimeLimitThatKeepsNothingFailsTheRun) {
    const char* shipped = std::getenv("QUORLAX_PROGRAM_DIR");
    if (!shipped || !fs::exists(fs::path(shipped) / "yak.dat"))
        GTEST_SKIP() << "no lexicon built";
    // Sixty-five letters, mostly consonants: no anagram is proved impossible,
    // and none is found within the second (the vowels keep the search going
    // once the lexicon holds no strings of consonants).
    const std::string subject =
        "ltgvkn kmzfrj ncfjwb ikwusv jzcccz rbferj ucqskn sscses lxchsz jpyuxk aeiou";
    const std::string command = Quoted(QUORLAX_CLI_PATH) + " --program-dir " + Quoted(shipped) +
                                " --no-save --no-archive --time-limit 1 " + Quoted(subject) +
                                " >" + Quoted((dir_ / "out").string()) + " 2>" +
                                Quoted((dir_ / "err").string());
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    const std::string out = Slurp(dir_ / "out");
    if (!out.empty())
        GTEST_SKIP() << "this machine found an anagram within the second";
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(Slurp(dir_ / "err"),
              "quorlax-cli: Anagram search aborted. The time limit ran out before an anagram was "
              "found.\n");
}

// Another process holds the data folder's lock throughout: the run waits,
// goes on without it, and says so, for the reading and for the saving.
TEST_F(CliFailuresTest, DataFolderLockedElsewhereIsSaid) {
    fs::create_directories(dir_ / "data");
    // A lock of this process's own descriptor is another process's to the run.
    const int held = ::open((dir_ / "data").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const CliRun run = Cli({"--subwords", "--rate", "ab=superb", "abab"});
    ::close(held);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string folder = (dir_ / "data").string() + "/";
    EXPECT_EQ(run.err, "quorlax-cli: Another process held the lock of the data folder " + folder +
                           " for 5 seconds; the subject's files were read without it.\n"
                           "quorlax-cli: Another process held the lock of the data folder " +
                           folder + " for 5 seconds; the subject's files were saved without it.\n");
    EXPECT_EQ(Slurp(Data("abab_swchange")), "AB#1\n");
}

}  // namespace
}  // namespace quorlax
