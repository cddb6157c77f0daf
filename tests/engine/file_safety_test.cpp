// What the program's writers and readers do with a path that is not the plain
// file it expects: a link inside or outside the folder, a FIFO, a device, a
// folder, a name too long, a file or folder the user may not write. Each case
// checks the outcome and that nothing but the intended file changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "engine/files/atomic_file.h"
#include "engine/files/file_checks.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::ScratchFolder;

// Every entry under `root` with its kind and its contents or link target.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    // The iterator does not descend through links to folders by default, so the walk stays under
    // root.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
        const fs::path path = it->path();
        const std::string name = path.lexically_relative(root).string();
        // symlink_status describes the link itself; plain status would follow it and report the
        // target's kind, hiding a link that had been swapped for a regular file.
        const auto status = fs::symlink_status(path);
        if (fs::is_symlink(status)) {
            entries[name] = "link to " + fs::read_symlink(path).string();
        } else if (fs::is_regular_file(status)) {
            entries[name] = "file " + FileBytes(path.string());
        } else if (fs::is_directory(status)) {
            entries[name] = "folder";
        } else {
            // FIFOs land here and are deliberately not opened: reading one without a writer would
            // block the snapshot.
            entries[name] = "other";
        }
        // The mode is part of the state, so a changed permission shows up as a difference even
        // when the contents match.
        entries[name] += " mode " + std::to_string(static_cast<int>(status.permissions()));
    }
    return entries;
}

enum class Setup {
    Missing,
    Regular,
    LinkOutside,
    LinkInside,
    LinkToNull,
    LinkToZero,
    Fifo,
    Folder,
    NameTooLong,
    ReadOnlyFile,
    ReadOnlyFolder,
};

struct FileCase {
    const char* name;
    Setup setup;
    bool namedWrites;   // a report (Destination::Named) succeeds
    bool ownWrites;     // a per-subject file (Destination::OwnFile) succeeds
    bool readable;      // OpenOwnFileForReading opens it
    bool refusalGiven;  // a failed open says why
};

// A refusal is kept apart from a plain failure to open: a link, FIFO or folder gives a reason,
// whereas a missing file or an overlong name leaves it empty. The read-only file must defeat both
// writers although its folder would allow a replacement by renaming. In the read-only folder no
// file exists, so there is nothing to open either.
const FileCase kFileCases[] = {
    {"missing", Setup::Missing, true, true, false, false},
    {"regular", Setup::Regular, true, true, true, false},
    {"link outside the folder", Setup::LinkOutside, true, false, false, true},
    {"link inside the folder", Setup::LinkInside, true, false, false, true},
    {"link to /dev/null", Setup::LinkToNull, true, false, false, true},
    {"link to /dev/zero", Setup::LinkToZero, true, false, false, true},
    {"FIFO nobody reads", Setup::Fifo, false, false, false, true},
    {"folder in its place", Setup::Folder, false, false, false, true},
    {"name over 255 bytes", Setup::NameTooLong, false, false, false, false},
    {"read-only file", Setup::ReadOnlyFile, false, false, true, false},
    {"read-only folder", Setup::ReadOnlyFolder, false, false, false, false},
};

// The per-case scene: data/ holds the file under test and a neighbour,
// outside.txt lies beside data/.
class FileScene {
  public:
    explicit FileScene(Setup setup) {
        outside_ = folder_.Write("outside.txt", "outside\n");
        folder_.Write("data/neighbour", "inside\n");
        path_ = folder_.Path() + "data/k_swchange";
        switch (setup) {
            case Setup::Missing:
                break;
            case Setup::Regular:
            case Setup::ReadOnlyFile:
                folder_.Write("data/k_swchange", "EVIL#13\n");
                break;
            case Setup::LinkOutside:
                // A relative link target is resolved from the link's own folder, data/, so this
                // reaches outside.txt one level up.
                fs::create_symlink("../outside.txt", path_);
                break;
            case Setup::LinkInside:
                fs::create_symlink("neighbour", path_);
                break;
            case Setup::LinkToNull:
                fs::create_symlink("/dev/null", path_);
                break;
            case Setup::LinkToZero:
                fs::create_symlink("/dev/zero", path_);
                break;
            case Setup::Fifo:
                EXPECT_EQ(::mkfifo(path_.c_str(), 0644), 0);
                break;
            case Setup::Folder:
                fs::create_directory(path_);
                break;
            case Setup::NameTooLong:
                // The name is 300 + 9 = 309 bytes long, over the usual limit of 255 for one path
                // component. Nothing is created, as the system would refuse it.
                path_ = folder_.Path() + "data/" + std::string(300, 'k') + "_swchange";
                break;
            case Setup::ReadOnlyFolder:
                break;
        }
        // The unprivileged writer may enter every folder and write every
        // file; what it may not is set below.
        fs::permissions(folder_.Path(), fs::perms::all);
        // Has to come before the read-only folder is set up below, or it would give the write
        // permission back.
        fs::permissions(folder_.Path() + "data", fs::perms::all);
        const auto everyone = fs::perms::owner_read | fs::perms::owner_write |
                              fs::perms::group_read | fs::perms::group_write |
                              fs::perms::others_read | fs::perms::others_write;
        fs::permissions(outside_, everyone);
        fs::permissions(folder_.Path() + "data/neighbour", everyone);
        // fs::permissions follows links, so the mode is set only where path_ is a file made here.
        // Done for every setup, it would try to change the targets of the links, /dev/null and
        // /dev/zero among them.
        if (setup == Setup::Regular)
            fs::permissions(path_, everyone);
        if (setup == Setup::ReadOnlyFile)
            fs::permissions(path_,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Only the write bits go; reading and entering remain, so the snapshots can still list
        // data/. The neighbour was written earlier, while the folder still allowed it.
        if (setup == Setup::ReadOnlyFolder)
            fs::permissions(folder_.Path() + "data",
                            fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                               fs::perms::others_write));
    }

    const std::string& Path() const { return path_; }
    // Path() ends in a slash, and parent_path() of such a path merely drops it, giving the scratch
    // folder itself and not the folder above.
    fs::path Root() const { return fs::path(folder_.Path()).parent_path(); }

  private:
    // Removes the whole scene on destruction, so the paths handed out are good only while the
    // FileScene lives.
    ScratchFolder folder_;
    std::string outside_;
    std::string path_;
};

// Runs `write` as an unprivileged user when the tests run as root, since
// root may write any file whatever its permissions. The result: 0 written,
// 1 failed with a reason, 2 failed without one.
template <typename Write>
int AsUnprivilegedUser(Write write) {
    // Packs the result into a small number because a forked child can hand back only its exit
    // status; the error string it fills stays in its own copy of memory.
    auto outcome = [&] {
        std::string error;
        return write(error) ? 0 : (error.empty() ? 2 : 1);
    };
    if (::geteuid() != 0)
        return outcome();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to be dropped first: once the user is no longer root, setgid would be
        // refused. The child leaves through _exit, which skips the exit handlers and stream
        // buffers it inherited from the test process. Status 3 tells the caller that the
        // privileges could not be dropped and write never ran.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped ? outcome() : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and is reported as 4, outside the range that
    // write can produce.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
}

// Everything but the file at `path` as before, and the file itself either
// replaced by `written` or as before.
void ExpectOnlyTheFileChanged(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after,
                              const std::string& relative, bool replaced) {
    for (const auto& [name, state] : before) {
        if (replaced && name == relative)
            continue;
        ASSERT_TRUE(after.count(name)) << name << " is gone";
        EXPECT_EQ(after.at(name), state) << name;
    }
    for (const auto& [name, state] : after) {
        // The only name that may appear is the file under test, and only after a success. A
        // temporary file left behind by a writer therefore fails here.
        if (!before.count(name)) {
            EXPECT_TRUE(replaced && name == relative) << name << " appeared: " << state;
        }
    }
}

// Each TEST_P below runs once for each row of kFileCases and builds a fresh FileScene, so no case
// sees the changes of another.
class FileSafetyTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileSafetyTest, OwnFileWriterWritesOnlyARegularFileAndSaysWhyNot) {
    const FileCase& c = GetParam();
    FileScene scene(c.setup);
    const auto before = Snapshot(scene.Root());
    const int result = AsUnprivilegedUser([&](std::string& error) {
        return ReplaceFileContents(scene.Path(), "LIVE#40\n", &error, Destination::OwnFile);
    });
    // 3 and 4 come from the helper and not from the writer; without this check they would pass for
    // an expected failure in the refused cases.
    ASSERT_LT(result, 3) << "the unprivileged writer did not run";
    EXPECT_EQ(result == 0, c.ownWrites);
    if (result != 0) {
        EXPECT_EQ(result, 1) << "a failure without a reason";
    } else {
        EXPECT_EQ(FileBytes(scene.Path()), "LIVE#40\n");
    }
    // Gives the key that Snapshot uses, for example data/k_swchange, so the file can be matched in
    // both maps.
    const std::string relative = fs::path(scene.Path()).lexically_relative(scene.Root()).string();
    ExpectOnlyTheFileChanged(before, Snapshot(scene.Root()), relative, result == 0);
}

TEST_P(FileSafetyTest, OwnFileRemovalRemovesOnlyARegularFile) {
    const FileCase& c = GetParam();
    FileScene scene(c.setup);
    const auto before = Snapshot(scene.Root());
    const int result = AsUnprivilegedUser([&](std::string& error) {
        return RemoveFileIfPresent(scene.Path(), &error, Destination::OwnFile);
    });
    // A read-only file goes, as its folder allows; a missing one is no error.
    const bool removable = c.setup == Setup::Missing || c.setup == Setup::Regular ||
                           c.setup == Setup::ReadOnlyFile || c.setup == Setup::ReadOnlyFolder;
    // The read-only folder counts as a success because the file is absent there and nothing has to
    // be removed. The overlong name is also absent, yet it must be reported as an error.
    EXPECT_EQ(result == 0, removable) << result;
    const std::string relative = fs::path(scene.Path()).lexically_relative(scene.Root()).string();
    ExpectOnlyTheFileChanged(before, Snapshot(scene.Root()), relative, result == 0);
}

TEST_P(FileSafetyTest, NamedWriterReplacesWhatALinkPointsAtAndWritesDevicesThrough) {
    const FileCase& c = GetParam();
    FileScene scene(c.setup);
    const auto before = Snapshot(scene.Root());
    const int result = AsUnprivilegedUser(
        [&](std::string& error) { return ReplaceFileContents(scene.Path(), "report\n", &error); });
    EXPECT_EQ(result == 0, c.namedWrites) << result;
    if (result != 0) {
        EXPECT_EQ(result, 1) << "a failure without a reason";
    }
    const auto after = Snapshot(scene.Root());
    const std::string relative = fs::path(scene.Path()).lexically_relative(scene.Root()).string();
    if (c.setup == Setup::LinkOutside || c.setup == Setup::LinkInside) {
        // The link stays; what it points at holds the report.
        EXPECT_EQ(after.at(relative), before.at(relative));
        EXPECT_EQ(FileBytes(scene.Path()), "report\n");
        const std::string target = c.setup == Setup::LinkInside ? "data/neighbour" : "outside.txt";
        // The target's contents are meant to change, so its entry is taken out of both maps and
        // the remainder has to match exactly. That covers the link, the other files and any
        // temporary left behind.
        auto expected = before;
        expected.erase(target);
        auto rest = after;
        rest.erase(target);
        EXPECT_EQ(rest, expected);
    } else {
        // Links to devices come this way too: after a success the entry for the link is exempt
        // from the comparison, and everything around it must be unchanged.
        ExpectOnlyTheFileChanged(before, after, relative, result == 0);
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_P(FileSafetyTest, ReadingNeverFollowsALinkNorWaits) {
    const FileCase& c = GetParam();
    FileScene scene(c.setup);
    std::string refusal;
    // The open runs on its own thread so that one blocking on the FIFO shows up as a timeout in
    // wait_for. It runs as the test's own user, which can read the read-only file.
    auto opened = std::async(std::launch::async, [&] {
        std::FILE* file = OpenOwnFileForReading(scene.Path(), &refusal);
        if (file)
            std::fclose(file);
        return file != nullptr;
    });
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the open is waiting";
    // get() also orders the threads: refusal is written by the other one and may be read only
    // after this returns.
    EXPECT_EQ(opened.get(), c.readable);
    EXPECT_EQ(!refusal.empty(), c.refusalGiven) << refusal;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSafetyTest, ::testing::ValuesIn(kFileCases),
                         [](const auto& testCase) {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters are dropped: "link to /dev/null" becomes linktodevnull.
                             // The shortened names must stay distinct, or registration fails.
                             std::string name;
                             for (const char* p = testCase.param.name; *p; ++p) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             }
                             return name;
                         });

// A FIFO somebody reads, and a descriptor of the process (/dev/stdout is a
// link to one), get the report itself; neither is replaced.
TEST(FileSafetyStraightThroughTest, FifoWithAReaderGetsTheReport) {
    ScratchFolder folder;
    const std::string fifo = folder.Path() + "report.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO for reading blocks until a writer opens it, and FileBytes then reads until
    // the writer closes, so this needs a thread of its own.
    auto reader = std::async(std::launch::async, [&] { return FileBytes(fifo); });
    // The reader's open may come a moment after ours: try until it is there.
    std::string error;
    bool written = false;
    // 3000 attempts with 10 ms between them bound the wait at about 30 seconds. Until the reader
    // is there, a failed write is expected, as in the table's case of a FIFO nobody reads.
    for (int attempt = 0; attempt < 3000 && !written; ++attempt) {
        written = ReplaceFileContents(fifo, "report\n", &error);
        if (!written)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(reader.get(), "report\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(FileSafetyStraightThroughTest, OwnDescriptorIsWrittenNotReplaced) {
    ScratchFolder folder;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // On Linux this path is a link to the open descriptor, so it leads to the pipe and not to a
    // file that could be replaced.
    const std::string pipePath = "/proc/self/fd/" + std::to_string(ends[1]);
    ASSERT_TRUE(ReplaceFileContents(pipePath, "through the pipe\n"));
    ::close(ends[1]);
    char buffer[64] = {};
    // The 17 bytes fit in the pipe's own buffer, so the write finished without a reader and one
    // read collects them all.
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer - 1);
    ::close(ends[0]);
    // A failed read returns -1, which as a size would be enormous; it becomes an empty string and
    // a plain mismatch.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0),
              "through the pipe\n");

    // Standard output sent to a file: the report joins what is there.
    const std::string redirected = folder.Write("out.txt", "anagrams\n");
    const int descriptor = ::open(redirected.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(descriptor, 0);
    struct stat before {};
    ::fstat(descriptor, &before);
    ASSERT_TRUE(ReplaceFileContents("/dev/fd/" + std::to_string(descriptor), "report\n"));
    ::close(descriptor);
    EXPECT_EQ(FileBytes(redirected), "anagrams\nreport\n");
    struct stat after {};
    ::stat(redirected.c_str(), &after);
    // Replacing the file by renaming another over it would leave a different inode under this
    // name, even with the same contents.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
}

TEST(FileSafetyTemporariesTest, SweepRemovesOnlyOurOwnLeftovers) {
    ScratchFolder folder;
    const std::string data = folder.Path() + "data/";
    // Only the first two should go: they have a listed ending, then .tmp and digits. The rest each
    // miss one condition: no .tmp part, an ending not listed, a letter for a digit, or seven
    // digits where six are still accepted.
    for (const char* name : {"a_b_swchange.tmp123456", "a_b_weed.tmp7", "a_b_swchange",
                             "report.txt.tmp12", "a_b_weed.tmpx", "a_b_weed.tmp1234567"}) {
        folder.Write(std::string("data/") + name, "x");
    }
    // The link and the folder bear names that do match, so only their kind can save them from the
    // sweep.
    fs::create_symlink("../outside", data + "c_weed.tmp5");
    fs::create_directory(data + "d_weed.tmp6");
    EXPECT_EQ(RemoveStaleTemporaries(data, {"_swchange", "_weed"}), 2);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(data))
        left.insert(entry.path().filename().string());
    // Comparing the full set shows which entries survived; the count of 2 alone would not reveal
    // that the wrong two were removed.
    EXPECT_EQ(left, (std::set<std::string>{"a_b_swchange", "report.txt.tmp12", "a_b_weed.tmpx",
                                           "a_b_weed.tmp1234567", "c_weed.tmp5", "d_weed.tmp6"}));
}

}  // namespace
}  // namespace quorlax
