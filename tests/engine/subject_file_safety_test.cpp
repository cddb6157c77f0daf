// The per-subject files under conditions a careful user never makes: a file
// that is a link or a FIFO, two runs of one subject at once, an option
// switched off and on again, saves killed part way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anagram_engine.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::MakeLexicon;
using testing::PlainSettings;
using testing::RunSteps;
using testing::ScratchFolder;
using testing::Stored;

std::set<std::string> Lines(const std::string& text) {
    std::set<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.insert(text.substr(start, end - start));
    return lines;
}

class SubjectFileSafetyTest : public ::testing::Test {
  protected:
    std::unique_ptr<AnagramEngine> MakeEngine() {
        return testing::SubjectFilesEngine(folder, {"EVIL5#A", "LIVE5#V", "VEIL5#N", "VILE5#A",
                                                    "CAT5#N", "ACT5#V", "NIGHT5#N", "SKY5#N"});
    }

    StepResult RunToWord(AnagramEngine& engine, const std::string& subject) {
        EXPECT_TRUE(engine.SetSubject(subject));
        engine.targetStage = Stage::Word;
        engine.SetStage(Stage::Input);
        return RunSteps(engine);
    }

    std::string Data(const std::string& name) const { return folder.Path() + "data/" + name; }

    ScratchFolder folder;
};

// A per-subject file that is not a regular file is neither read (nor waited
// on) nor written: the run stops once with the file's name and the reason,
// goes on when asked again, and a later save fails with its message while
// nothing outside the file changes.
TEST_F(SubjectFileSafetyTest, RefusedFilesAreNamedAndNeverWritten) {
    const std::string outside = folder.Write("outside.txt", "SKY#7\n");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"link outside", [&](const std::string& p) { fs::create_symlink(outside, p); },
         "it is a link"},
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "it is a link"},
        {"link to /dev/urandom",
         [](const std::string& p) { fs::create_symlink("/dev/urandom", p); }, "it is a link"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "it is not a regular file"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "it is a folder"},
    };
    for (const char* suffix : {"_swchange", "_weed"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " as " + suffix);
            const std::string path = Data(std::string("night_sky") + suffix);
            c.make(path);
            const auto kind = fs::symlink_status(path).type();
            {
                auto engine = MakeEngine();
                ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Failed);
                EXPECT_EQ(engine->messageText.Str(),
                          "Couldn't read file " + path + ": " + c.reason + ".");
                ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);

                engine->ReRate(*Stored(*engine, "SKY"), Rating::Superb);
                engine->weededList.AddEntry("Thy kings!");
                EXPECT_FALSE(engine->SaveSubwordChanges() && engine->SaveWeeded());
                EXPECT_NE(engine->LastSaveFailure().find(c.reason), std::string::npos)
                    << engine->LastSaveFailure();
            }  // the engine's last saves fail the same way
            EXPECT_EQ(fs::symlink_status(path).type(), kind);
            EXPECT_EQ(FileBytes(outside), "SKY#7\n");
            fs::remove_all(Data("night_sky_swchange"));
            fs::remove_all(Data("night_sky_weed"));
        }
    }
}

// The ratings of a run made while "use subword changes" was off join those
// already saved, and switching the option back on for the same subject
// brings the saved ones in, beneath this run's own.
TEST_F(SubjectFileSafetyTest, ChangesMadeWhileSwitchedOffJoinTheSavedOnes) {
    folder.Write("data/act_evil_swchange", "EVIL#1\nCAT#40\n");
    auto engine = MakeEngine();
    engine->settings.useSubwordChanges = false;
    ASSERT_EQ(RunToWord(*engine, "evil act"), StepResult::Done);
    engine->ReRate(*Stored(*engine, "CAT"), Rating::Terrible);
    ASSERT_EQ(engine->subwordChanges.Entries().size(), 1u);

    engine->settings.useSubwordChanges = true;
    ASSERT_EQ(RunToWord(*engine, "evil act"), StepResult::Done);
    EXPECT_EQ(Stored(*engine, "EVIL")->score, 1);
    EXPECT_EQ(Stored(*engine, "CAT")->score, 140);
    EXPECT_FALSE(engine->subwordChanges.Clean());
    ASSERT_TRUE(engine->SaveSubwordChanges());
    EXPECT_EQ(FileBytes(Data("act_evil_swchange")), "CAT#140\nEVIL#1\n");
}

TEST_F(SubjectFileSafetyTest, WeededListComesBackWhenSwitchedOnAgain) {
    folder.Write("data/night_sky_weed", "Thy kings!\n");
    auto engine = MakeEngine();
    engine->settings.includeWeeded = false;
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    EXPECT_TRUE(engine->weededList.Empty());
    engine->settings.includeWeeded = true;
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    ASSERT_EQ(engine->weededList.Count(), 1);
    EXPECT_EQ(engine->weededList.Entry(0).text, "Thy kings!");
    EXPECT_TRUE(engine->weededList.Clean());
}

// Weeding with the option off adds to the weed file instead of replacing it,
// and a list emptied again deletes nothing it never held.
TEST_F(SubjectFileSafetyTest, WeedingWhileSwitchedOffKeepsTheSavedEntries) {
    folder.Write("data/night_sky_weed", "Thy kings!\n");
    auto engine = MakeEngine();
    engine->settings.includeWeeded = false;
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    engine->weededList.AddEntry("Kings, thy!");
    ASSERT_TRUE(engine->SaveWeeded());
    EXPECT_EQ(FileBytes(Data("night_sky_weed")), "Thy kings!\nKings, thy!\n");
    EXPECT_TRUE(engine->WeededListClean());

    const int first[] = {0};
    engine->weededList.EraseEntries(first);
    ASSERT_TRUE(engine->SaveWeeded());
    EXPECT_TRUE(fs::exists(Data("night_sky_weed")));
    EXPECT_EQ(FileBytes(Data("night_sky_weed")).rfind("Thy kings!\n", 0), 0u);
}

// Two processes rating different words of one subject and saving after each
// rating, at the same time: every rating of both ends up in the file.
TEST_F(SubjectFileSafetyTest, TwoRunsAtOnceKeepBothTheirRatings) {
    const std::string path = Data("k_swchange");
    constexpr int kRatings = 60;
    auto rate = [&](char prefix) {
        SubwordChangeList list;
        for (int i = 0; i < kRatings; ++i) {
            list.Record(std::string(1, prefix) + std::to_string(i), static_cast<std::uint8_t>(i));
            if (!list.Save(path))
                return false;
        }
        return true;
    };
    std::vector<pid_t> children;
    for (char prefix : {'A', 'B'}) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(rate(prefix) ? 0 : 1);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> expected;
    for (char prefix : {'A', 'B'}) {
        for (int i = 0; i < kRatings; ++i)
            expected.insert(std::string(1, prefix) + std::to_string(i) + "#" + std::to_string(i));
    }
    EXPECT_EQ(Lines(FileBytes(path)), expected);
}

// A save killed part way leaves its temporary file; the next run that uses
// the data folder removes it, and only files of that pattern.
TEST_F(SubjectFileSafetyTest, NextRunRemovesTemporariesOfKilledSaves) {
    folder.Write("data/night_sky_swchange.tmp123456", "SKY#1\n");
    folder.Write("data/clint_weed.tmp42", "x\n");
    folder.Write("data/notes.tmp1", "mine\n");
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.Path() + "data"))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"notes.tmp1"});
}

}  // namespace
}  // namespace quorlax
