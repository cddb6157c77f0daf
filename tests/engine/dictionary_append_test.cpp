// An append that the file system cuts short leaves the dictionary and the
// log exactly as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/lexicon/custom_dictionary.h"
#include "file_size_limit.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DictionaryAppend, AShortWriteIsUndone) {
    const fs::path folder =
        fs::temp_directory_path() / ("quorlax-append-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string dictionary = (folder / "mine.txt").string();
    const std::string log = (folder / "addedwords.dat").string();
    ASSERT_TRUE(CreateDictionaryFile(dictionary, "mine"));
    const DictionaryEntryLine entry = MakeDictionaryEntryLine("big deal", "N", "", "5");
    ASSERT_TRUE(AppendAddedWordsLog(log, "mine", entry));
    const std::string before = Contents(dictionary);
    const std::string logBefore = Contents(log);
    {
        // Room for three more bytes: the line is cut short.
        FileSizeLimit limit(before.size() + 3);
        EXPECT_FALSE(AppendDictionaryEntry(dictionary, entry));
    }
    EXPECT_EQ(Contents(dictionary), before);
    {
        FileSizeLimit limit(logBefore.size() + 3);
        EXPECT_FALSE(AppendAddedWordsLog(log, "mine", entry));
    }
    EXPECT_EQ(Contents(log), logBefore);
    // With room again the line goes in whole.
    EXPECT_TRUE(AppendDictionaryEntry(dictionary, entry));
    EXPECT_EQ(Contents(dictionary), before + "big deal,N,,5\n");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace quorlax
