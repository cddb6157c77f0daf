// quorlax-cli where a file cannot be written as asked: a rating that cannot be
// kept fails the run with "Could not write ...", a rating made with the
// changes switched off keeps the saved ones, and a report goes straight to
// a device instead of replacing it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;

using testing::CliRun;
using testing::Quoted;
using testing::Slurp;

class CliFileSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::FreshTestFolder("quorlax_cli_safety_");
        ASSERT_NO_FATAL_FAILURE(testing::WriteLexiconFile(
            dir_ / "yak.dat", {"EVIL5#A", "VILE5#A", "CAT5#N", "ACT5#V", "AT5#!"}, &lexiconSize_));
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    CliRun Cli(const std::vector<std::string>& args) const {
        std::string command = Quoted(QUORLAX_CLI_PATH) + " --program-dir " + Quoted(dir_.string()) +
                              " --lexicon-size " + std::to_string(lexiconSize_) + " --no-archive";
        for (const auto& arg : args)
            command += " " + Quoted(arg);
        command += " >" + Quoted((dir_ / "out").string()) + " 2>" + Quoted((dir_ / "err").string());
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir_ / "out"), Slurp(dir_ / "err")};
    }

    fs::path Data(const std::string& name) const { return dir_ / "data" / name; }

    fs::path dir_;
    std::size_t lexiconSize_ = 0;
};

TEST_F(CliFileSafetyTest, RatingWithChangesSwitchedOffKeepsTheSavedRatings) {
    ASSERT_EQ(Cli({"--subwords", "--rate", "EVIL=Superb", "vile cat"}).status, 0);
    const CliRun off =
        Cli({"--subwords", "--no-subword-changes", "--rate", "CAT=Terrible", "vile cat"});
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(Slurp(Data("cat_vile_swchange")), "CAT#140\nEVIL#1\n");
}

// Each way a change file can be impossible to write: the run says so, names
// the file, exits 1, and leaves what stood there as it was.
TEST_F(CliFileSafetyTest, RatingThatCannotBeSavedFailsTheRun) {
    const fs::path outside = dir_ / "outside.txt";
    std::ofstream(outside) << "EVIL#9\n";
    // A subject whose key, and so its file name, is longer than a name may be.
    std::string longSubject = "vile cat";
    for (int i = 0; i < 6; ++i)
        longSubject += " " + std::string(40, 'e');
    struct Case {
        const char* name;
        std::string subject;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"folder in its place", "vile cat", [](const fs::path& p) { fs::create_directory(p); }},
        {"link to a file outside", "vile cat",
         [&](const fs::path& p) { fs::create_symlink(outside, p); }},
        {"name over 255 bytes", longSubject, [](const fs::path&) {}},
        {"file appearing in place of the folder", "vile cat",
         [&](const fs::path&) {
             fs::remove_all(dir_ / "data");
             std::ofstream(dir_ / "data") << "not a folder\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Data("cat_vile_swchange");
        c.make(file);
        CliRun run = Cli({"--subwords", "--rate", "EVIL=Superb", c.subject});
        if (fs::is_symlink(file) || fs::is_directory(file)) {
            // A refused file stops a run before the rating is made.
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "quorlax-cli: Couldn't read file " + file.string() + ": " +
                                   (fs::is_symlink(file) ? "it is a link" : "it is a folder") +
                                   ".\n");
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_EQ(run.err.rfind("quorlax-cli: Could not write " + (dir_ / "data").string() + "/",
                                    0),
                      0u)
                << run.err;
        }
        EXPECT_EQ(Slurp(outside), "EVIL#9\n");
        if (!fs::is_directory(dir_ / "data")) {
            EXPECT_EQ(Slurp(dir_ / "data"), "not a folder\n");
            fs::remove(dir_ / "data");
            fs::create_directory(dir_ / "data");
        }
        fs::remove_all(file);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir_ / "data"))
            left.push_back(entry.path().filename().string());
        EXPECT_TRUE(left.empty()) << left.front();
    }
}

// A full disk: a file-size limit of nothing, past which the run must fail
// with its message rather than be killed by SIGXFSZ, and /dev/full for a
// report.
TEST_F(CliFileSafetyTest, FullDiskFailsTheRunAndKeepsTheSavedRatings) {
    ASSERT_EQ(Cli({"--subwords", "--rate", "EVIL=Superb", "vile cat"}).status, 0);
    const std::string before = Slurp(Data("cat_vile_swchange"));
    // Everything the run prints goes through a pipe, which the limit does not bind.
    const std::string command =
        "( ulimit -f 0; " + Quoted(QUORLAX_CLI_PATH) + " --program-dir " + Quoted(dir_.string()) +
        " --lexicon-size " + std::to_string(lexiconSize_) +
        " --subwords --rate CAT=Poor 'vile cat' 2>&1; echo \"status $?\" ) | cat >" +
        Quoted((dir_ / "limited").string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string printed = Slurp(dir_ / "limited");
    EXPECT_NE(printed.find("Could not write " + Data("cat_vile_swchange").string()),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("status 1\n"), std::string::npos) << printed;
    EXPECT_EQ(Slurp(Data("cat_vile_swchange")), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "data"), fs::directory_iterator()), 1);

    const CliRun toFull = Cli({"--report", "text", "/dev/full", "vile cat"});
    EXPECT_EQ(toFull.status, 1);
    EXPECT_EQ(toFull.err, "quorlax-cli: Could not write /dev/full: No space left on device.\n");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(CliFileSafetyTest, ReportGoesStraightToADeviceAndRefusesAFolder) {
    const CliRun toStdout = Cli({"--keep", "2", "--report", "text", "/dev/stdout", "vile cat"});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    // The anagrams first, then the report, on the one output.
    EXPECT_NE(toStdout.out.find("%\t"), std::string::npos) << toStdout.out;
    EXPECT_GT(toStdout.out.find("Rearranging the letters of 'vile cat'"), toStdout.out.find("%\t"));

    ASSERT_EQ(Cli({"--report", "text", "/dev/null", "vile cat"}).status, 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const CliRun toFolder = Cli({"--report", "text", (dir_ / "data").string(), "vile cat"});
    EXPECT_EQ(toFolder.status, 1);
    EXPECT_FALSE(toFolder.err.empty());
    EXPECT_TRUE(fs::is_directory(dir_ / "data"));
}

// What the run cannot use as given is named with its reason, not dropped
// unseen: a dictionary past the first thousand, a subject cut short.
TEST_F(CliFileSafetyTest, WhatIsLeftOutIsSaid) {
    fs::create_directories(dir_ / "dictionaries");
    for (int i = 0; i < 1001; ++i)
        std::ofstream(dir_ / "dictionaries" / (std::to_string(10000 + i) + ".txt")) << "cat,N\n";
    const CliRun capped = Cli({"--dict", "11000", "vile cat"});
    EXPECT_EQ(capped.status, 2);
    EXPECT_EQ(capped.err.rfind("quorlax-cli: the custom dictionary 11000.txt of ", 0), 0u)
        << capped.err;
    EXPECT_NE(capped.err.find("only the first 1000 dictionaries"), std::string::npos);
    EXPECT_EQ(Cli({"--dict", "10999", "--subwords", "vile cat"}).status, 0);

    const CliRun cut = Cli({"--subwords", "--no-save", "vile cat" + std::string(300, '!')});
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.err,
              "quorlax-cli: the subject is longer than 255 bytes; only its first 255 characters "
              "(255 bytes) are used\n");
    // Bytes are counted, and said: 128 accented letters take 256.
    std::string accented;
    for (int i = 0; i < 128; ++i)
        accented += "\xc3\xa9";
    const CliRun cutAccented = Cli({"--subwords", "--no-save", "vile cat " + accented});
    EXPECT_EQ(cutAccented.err,
              "quorlax-cli: the subject is longer than 255 bytes; only its first 132 characters "
              "(255 bytes) are used\n");
}

}  // namespace
}  // namespace quorlax
