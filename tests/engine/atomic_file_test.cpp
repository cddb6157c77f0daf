/*
 * Checks the file helpers that replace a file's contents as a whole, remove a file and create
 * folders. The main rule is all or nothing: after a failed replacement the old contents are still
 * there and no temporary file remains, so tests look at the folder's listing as well as the file.
 * Failures are reported by a false result, with a text in the optional error string.
 */
#include "engine/files/atomic_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine_fixture.h"

#if defined(__unix__)
#include "file_size_limit.h"
#endif

namespace quorlax {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Reads in binary so that line ends are compared as written. A file that cannot be opened gives an
// empty string, so existence needs its own check.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator has no defined order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, CreatesAndReplacesWithoutLeavingTemporaries) {
    ScratchFolder folder;
    const std::string path = folder.Path() + "data/key_weed";
    ASSERT_TRUE(ReplaceFileContents(path, "first\n"));
    EXPECT_EQ(ReadAll(path), "first\n");

    // The explicit length keeps the bytes after the embedded null, where a plain C string would
    // end after "a".
    const std::string binary("a\0b\xff\r\n", 6);
    ASSERT_TRUE(ReplaceFileContents(path, binary));
    EXPECT_EQ(ReadAll(path), binary);
    // Empty contents are valid and leave a file of size 0; they do not remove it.
    ASSERT_TRUE(ReplaceFileContents(path, ""));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(FolderNames(folder.Path() + "data"), std::vector<std::string>{"key_weed"});
}

TEST(AtomicFileTest, FailuresLeaveTheOldFileAndNoTemporary) {
    ScratchFolder folder;
    std::string error;

    // The parent folder does not exist: nothing can be created.
    EXPECT_FALSE(ReplaceFileContents(folder.Path() + "missing/key_weed", "x", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

    // The name is taken by a folder: the rename is refused after the write.
    const std::string taken = folder.Path() + "data/taken";
    fs::create_directory(taken);
    // Cleared so that the check below cannot pass on the text of the first failure.
    error.clear();
    EXPECT_FALSE(ReplaceFileContents(taken, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(taken));
    EXPECT_EQ(FolderNames(folder.Path() + "data"), std::vector<std::string>{"taken"});
}

#if defined(__unix__)
using testing::FileSizeLimit;

TEST(AtomicFileTest, WriteFailingMidwayKeepsThePreviousFileByteForByte) {
    ScratchFolder folder;
    const std::string path = folder.Path() + "data/key_swchange";
    const std::string previous = "EVIL#13\nLIVE#40\n";
    ASSERT_TRUE(ReplaceFileContents(path, previous));

    const std::string big(64 * 1024, 'A');
    std::string error;
    {
        // The 65536 bytes cannot fit under this limit, so the write breaks off after it has begun.
        // The inner block ends the limit before the file is read back and written again.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(ReplaceFileContents(path, big, &error));
    }
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(path), previous);
    EXPECT_EQ(FolderNames(folder.Path() + "data"), std::vector<std::string>{"key_swchange"});

    // With room again the same write goes through.
    ASSERT_TRUE(ReplaceFileContents(path, big));
    EXPECT_EQ(ReadAll(path), big);
}
#endif

TEST(AtomicFileTest, RemoveFileIfPresent) {
    ScratchFolder folder;
    const std::string path = folder.Write("data/key_weed", "x\n");
    EXPECT_TRUE(RemoveFileIfPresent(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(RemoveFileIfPresent(path));  // already gone: no error

    std::string error;
    // A folder is refused even when it is empty, as data is by now.
    EXPECT_FALSE(RemoveFileIfPresent(folder.Path() + "data", &error));
    EXPECT_TRUE(fs::is_directory(folder.Path() + "data"));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFileTest, EnsureFolder) {
    ScratchFolder folder;
    // None of the three levels exists yet, so the call has to create the parents too.
    const std::string nested = folder.Path() + "fresh/machine/data/";
    EXPECT_TRUE(EnsureFolder(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(EnsureFolder(nested));

    const std::string file = folder.Write("plain", "x");
    std::string error;
    // A plain file stands where a parent folder is needed.
    EXPECT_FALSE(EnsureFolder(file + "/data/", &error));
    EXPECT_FALSE(error.empty());
    // An existing path is a success only if it is a folder.
    EXPECT_FALSE(EnsureFolder(file, &error));
}

}  // namespace
}  // namespace quorlax
