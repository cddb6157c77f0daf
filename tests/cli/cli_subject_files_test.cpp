// quorlax-cli and the per-subject files: a second run of a subject sees what
// the first run changed, unless the options say otherwise.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;

using testing::Quoted;
using testing::Slurp;

class CliSubjectFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::FreshTestFolder("quorlax_cli_files_");
        ASSERT_NO_FATAL_FAILURE(testing::WriteLexiconFile(
            dir_ / "yak.dat", {"AT LAST5#s", "CAT5#N", "SALT0#N", "TA5#!"}, &lexiconSize_));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Standard output of a --subwords run on the fixture's program folder.
    std::string Subwords(const std::vector<std::string>& args) const {
        std::string command = Quoted(QUORLAX_CLI_PATH) + " --program-dir " + Quoted(dir_.string()) +
                              " --lexicon-size " + std::to_string(lexiconSize_) + " --subwords";
        for (const auto& arg : args)
            command += " " + Quoted(arg);
        command += " >" + Quoted((dir_ / "out").string()) + " 2>&1";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << Slurp(dir_ / "out");
        return Slurp(dir_ / "out");
    }

    fs::path dir_;
    std::size_t lexiconSize_ = 0;
};

constexpr char kScanned[] =
    "11\tIdeal\tsalt\n"
    "79\tAverage\tcat\n"
    "75\tAverage\tta\n"
    "255\tTerrible\tat last\n";
constexpr char kRated[] =
    "11\tIdeal\tsalt\n"
    "1\tSuperb\tcat\n"
    "75\tAverage\tta\n"
    "90\tPoor\tat last\n";

TEST_F(CliSubjectFilesTest, SecondRunSeesTheFirstRunsRatings) {
    EXPECT_EQ(Subwords({"--rate", "cat=Superb", "--rate", "at last=Poor", "a cat last"}), kRated);
    EXPECT_EQ(Slurp(dir_ / "data" / "a_cat_last_swchange"), "CAT#1\nAT LAST#90\n");

    // The same words in another order and case are the same subject.
    EXPECT_EQ(Subwords({"Last, a CAT"}), kRated);
    // Switched off, the ratings stay in their file but are not applied.
    EXPECT_EQ(Subwords({"--no-subword-changes", "a cat last"}), kScanned);
    EXPECT_EQ(Slurp(dir_ / "data" / "a_cat_last_swchange"), "CAT#1\nAT LAST#90\n");

    // A later re-rating updates its entry in place.
    Subwords({"--rate", "cat=Good", "a cat last"});
    EXPECT_EQ(Slurp(dir_ / "data" / "a_cat_last_swchange"), "CAT#40\nAT LAST#90\n");
}

TEST_F(CliSubjectFilesTest, NoSaveLeavesNoTrace) {
    EXPECT_EQ(Subwords({"--no-save", "--rate", "cat=Superb", "a cat last"}),
              "11\tIdeal\tsalt\n1\tSuperb\tcat\n75\tAverage\tta\n255\tTerrible\tat last\n");
    EXPECT_FALSE(fs::exists(dir_ / "data" / "a_cat_last_swchange"));
    EXPECT_EQ(Subwords({"a cat last"}), kScanned);
}

TEST_F(CliSubjectFilesTest, DataFolderOption) {
    const fs::path elsewhere = dir_ / "my data";
    Subwords({"--data-dir", elsewhere.string(), "--rate", "ta=Superb", "a cat last"});
    EXPECT_EQ(Slurp(elsewhere / "a_cat_last_swchange"), "TA#1\n");
    EXPECT_FALSE(fs::exists(dir_ / "data" / "a_cat_last_swchange"));
    EXPECT_EQ(Subwords({"--data-dir", elsewhere.string(), "a cat last"}),
              "11\tIdeal\tsalt\n79\tAverage\tcat\n1\tSuperb\tta\n255\tTerrible\tat last\n");
    EXPECT_EQ(Subwords({"a cat last"}), kScanned);
}

TEST_F(CliSubjectFilesTest, HandEditedChangeFile) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "a_cat_last_swchange", std::ios::binary)
        << "CAT#300\r\nSALT#abc\rTA#12abc\xff#5\nno mark\nAT LAST#-1\nTACS$N$#20\n";
    EXPECT_EQ(Subwords({"a cat last"}),
              "0\tSuperb\tsalt\n"
              "20\tExcellent\ttacs\n"
              "79\tAverage\tcat\n"
              "12\tIdeal\tta\n"
              "255\tTerrible\tat last\n");
}

}  // namespace
}  // namespace quorlax
