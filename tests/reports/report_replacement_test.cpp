#include "engine/files/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "report_fixtures.h"
#include "reports/report_writer.h"

#if defined(__unix__)
#include <signal.h>
#include <sys/resource.h>
#endif

namespace quorlax {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

namespace fs = std::filesystem;

// A raw list big enough to need several chunks.
ReportSource BigRawList(std::vector<std::string>& texts) {
    ReportSource source;
    source.subject = "Eleven plus two";
    for (int i = 0; i < 20000; ++i)
        texts.push_back("twelve plus one, take " + std::to_string(i));
    for (const std::string& text : texts)
        source.anagramTexts.push_back(text);
    return source;
}

// True when this process may create files in a folder whose write permission
// is off (it runs with the privileges to ignore it).
bool PermissionsIgnored(const fs::path& folder) {
    const std::string probe = (folder / "probe").string();
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file)
        return false;
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
}

TEST(ReplacingFileTest, PathsThatCannotBeCreated) {
    ScratchFolder folder;
    WriteBytes(folder.File("plain-file"), "x");
    fs::create_directory(folder.Path() / "a-folder");
    struct Case {
        const char* name;
        std::string path;
        std::string reason;
    } cases[] = {
        {"empty path", "", "it has no name"},
        {"missing folder", folder.File("missing/report.txt"), std::strerror(ENOENT)},
        {"a file where a folder should be", folder.File("plain-file/report.txt"),
         std::strerror(ENOTDIR)},
        {"a folder in place of the file", folder.File("a-folder"), "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSource source;
        source.subject = "subject";
        source.anagramTexts = {"one anagram"};
        std::string message;
        EXPECT_EQ(WriteReport(c.path, ReportKind::RawAnagramList, source, message), 0);
        EXPECT_EQ(message, "Could not open " + c.path + ": " + c.reason + ".");
    }
    EXPECT_TRUE(fs::is_directory(folder.Path() / "a-folder"));
    EXPECT_EQ(ReadBytes(folder.File("plain-file")), "x");
}

TEST(ReplacingFileTest, UnwritableFolder) {
    ScratchFolder folder;
    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    WriteBytes((locked / "report.txt").string(), "older report\n");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::string path = (locked / "report.txt").string();
    if (PermissionsIgnored(locked)) {
#if defined(__linux__)
        // Nobody, however privileged, creates files in /proc.
        path = "/proc/quorlax-report-test.txt";
#else
        GTEST_SKIP() << "this process ignores folder permissions";
#endif
    }
    ReportSource source;
    source.subject = "subject";
    source.weededTexts = {"an anagram"};
    std::string message;
    EXPECT_EQ(WriteReport(path, ReportKind::TextReport, source, message), 0);
    const char* reason = std::strerror(path.starts_with("/proc") ? ENOENT : EACCES);
    EXPECT_EQ(message, "Could not open " + path + ": " + reason + ".");
    if (path.starts_with("/proc")) {
        EXPECT_FALSE(fs::exists(path));
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes((locked / "report.txt").string()), "older report\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

#if defined(__unix__)
// Lowers the largest file this process may write, so that writes fail part
// way through, as on a full disk; SIGXFSZ is ignored so write() fails with
// EFBIG instead of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    bool Active() const { return active_; }

  private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
    bool active_ = false;
};

TEST(ReplacingFileTest, FailedWriteKeepsTheOlderFile) {
    ScratchFolder folder;
    const std::string path = folder.File("anagrams.txt");
    const std::string older = "Unweeded anagrams of 'older':\nan older list\n";
    WriteBytes(path, older);
    std::vector<std::string> texts;
    const ReportSource source = BigRawList(texts);
    std::string message;
    {
        FileSizeLimit limit(100000);  // the list is about 640,000 bytes
        ASSERT_TRUE(limit.Active());
        EXPECT_EQ(WriteReport(path, ReportKind::RawAnagramList, source, message), 0);
    }
    EXPECT_EQ(message, "Could not write " + path + ": " + std::strerror(EFBIG) + ".");
    EXPECT_EQ(ReadBytes(path), older);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"anagrams.txt"});

    // A failed write with no older file leaves no file at all.
    const std::string fresh = folder.File("fresh.txt");
    {
        FileSizeLimit limit(100000);
        EXPECT_EQ(WriteReport(fresh, ReportKind::RawAnagramList, source, message), 0);
    }
    EXPECT_EQ(message, "Could not write " + fresh + ": " + std::strerror(EFBIG) + ".");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"anagrams.txt"});

    // Without the limit the same list is written whole.
    ASSERT_EQ(WriteReport(path, ReportKind::RawAnagramList, source, message), 1) << message;
    EXPECT_EQ(ReadBytes(path), ReportText(ReportKind::RawAnagramList, source));
}

TEST(ReplacingFileTest, ReplacementThroughALinkKeepsTheLinkAndTheMode) {
    ScratchFolder folder;
    const std::string target = folder.File("target.txt");
    const std::string link = folder.File("link.txt");
    WriteBytes(target, "older\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, link);

    ReplacingFile file;
    ASSERT_TRUE(file.Open(link));
    EXPECT_TRUE(file.Write("newer\n"));
    ASSERT_TRUE(file.Commit());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "newer\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

TEST(ReplacingFileTest, AbandonedReplacementLeavesNoTrace) {
    ScratchFolder folder;
    const std::string path = folder.File("report.txt");
    WriteBytes(path, "older\n");
    {
        ReplacingFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_TRUE(file.Write("half a rep"));
        EXPECT_EQ(folder.Names().size(), 2u);  // the report and the temporary file
    }
    EXPECT_EQ(ReadBytes(path), "older\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"report.txt"});

    ReplacingFile unopened;
    EXPECT_FALSE(unopened.Write("x"));
    EXPECT_FALSE(unopened.Commit());
}

}  // namespace
}  // namespace quorlax
