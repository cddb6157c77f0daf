/*
 * Decides what a path holds before it is used, and guards a folder that several processes write
 * into. Reading opens first and then checks the open descriptor where POSIX calls exist; elsewhere
 * it checks the name and then opens. The lock is a polled flock that gives up at a deadline, so
 * its holder may run without it. The sweep picks leftovers by name first and by file type second.
 */
#include "engine/files/file_checks.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define QUORLAX_POSIX_FILES 1
#endif

namespace quorlax {

namespace fs = std::filesystem;

EntryKind EntryKindOf(const std::string& path) {
    std::error_code ec;
    // The switch looks at the type and not at ec: a lookup that fails has type none and counts as
    // missing, just like an absent entry.
    const fs::file_status status = fs::symlink_status(path, ec);
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::none:
            return EntryKind::Missing;
        case fs::file_type::regular:
            return EntryKind::Regular;
        case fs::file_type::directory:
            return EntryKind::Folder;
        case fs::file_type::symlink:
            return EntryKind::Link;
        default:
            return EntryKind::Other;
    }
}

std::string RefusalFor(EntryKind kind) {
    switch (kind) {
        case EntryKind::Folder:
            return "it is a folder";
        case EntryKind::Link:
            return "it is a link";
        case EntryKind::Other:
            return "it is not a regular file";
        case EntryKind::Missing:
        case EntryKind::Regular:
            break;
    }
    return {};
}

std::FILE* OpenOwnFileForReading(const std::string& path, std::string* refusal) {
    refusal->clear();
#if defined(QUORLAX_POSIX_FILES)
    // O_NONBLOCK lets the open of a FIFO return at once; the type check
    // below then turns it away before anything is read from it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // Saved at once, since later library calls may overwrite errno.
        const int code = errno;
        // No file can be there: reading finds nothing, and a save will say why.
        if (code == ENOENT || code == ENOTDIR || code == ENAMETOOLONG)
            return nullptr;
        *refusal = code == ELOOP ? RefusalFor(EntryKind::Link) : std::strerror(code);
        return nullptr;
    }
    struct stat info {};
    // Asking the descriptor and not the path means the file checked is the very file that will be
    // read. info starts zeroed, so a failed fstat gives the "not a regular file" reason.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        *refusal =
            S_ISDIR(info.st_mode) ? RefusalFor(EntryKind::Folder) : RefusalFor(EntryKind::Other);
        ::close(descriptor);
        return nullptr;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose closes both; on failure it is still
    // ours to close.
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (!file) {
        *refusal = std::strerror(errno);
        ::close(descriptor);
    }
    return file;
#else
    const EntryKind kind = EntryKindOf(path);
    if (kind == EntryKind::Missing)
        return nullptr;
    *refusal = RefusalFor(kind);
    if (!refusal->empty())
        return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        *refusal = std::strerror(errno);
    return file;
#endif
}

namespace {
// Shared by all locks of the process, on whatever thread; atomic so that no count is lost.
std::atomic<int> locksGivenUp{0};
}  // namespace

int FolderLock::GivenUpCount() {
    return locksGivenUp.load();
}

FolderLock::FolderLock(const std::string& folder) {
#if defined(QUORLAX_POSIX_FILES)
    // An empty folder means the current one, which open would not accept as an empty name.
    const std::string name = folder.empty() ? std::string(".") : folder;
    descriptor_ = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0)
        return;
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(kFolderLockWaitSeconds);
    for (;;) {
        // A blocking flock has no time limit, so the lock is tried without waiting, about every 10
        // milliseconds, until the deadline. At least one try is made.
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;  // a file system without locks: go on unlocked
        if (steady_clock::now() >= deadline) {
            // Only a wait that ran out is counted. A folder that cannot be opened, or a file
            // system without locks, also leaves held_ false but adds nothing here.
            ++locksGivenUp;
            return;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
#else
    (void)folder;
#endif
}

FolderLock::~FolderLock() {
#if defined(QUORLAX_POSIX_FILES)
    if (descriptor_ >= 0)
        ::close(descriptor_);  // closing the last descriptor releases the lock
#endif
}

bool IsReplacementTemporaryName(const std::string& fileName) {
    const std::size_t mark = fileName.rfind(".tmp");
    if (mark == std::string::npos || mark == 0)
        return false;
    // For "report.tmp042" mark is 6 and the size 13, so 13 - 10 leaves 3 digits; "report.tmp"
    // leaves 0 and is turned down.
    const std::size_t digits = fileName.size() - (mark + 4);
    if (digits < 1 || digits > 6)
        return false;
    for (std::size_t i = mark + 4; i < fileName.size(); ++i) {
        if (fileName[i] < '0' || fileName[i] > '9')
            return false;
    }
    return true;
}

int RemoveStaleTemporaries(const std::string& folder, std::initializer_list<const char*> suffixes) {
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be read sets ec, which ends the loop with the count so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsReplacementTemporaryName(name))
            continue;
        const std::string stem = name.substr(0, name.rfind(".tmp"));
        bool ours = false;
        for (const char* suffix : suffixes) {
            const std::size_t length = std::strlen(suffix);
            // The stem must be longer than the suffix: for "_swchange", "ab_swchange.tmp17"
            // matches but "_swchange.tmp17" does not.
            ours = ours || (stem.size() > length &&
                            stem.compare(stem.size() - length, length, suffix) == 0);
        }
        // Only regular files: a link or a folder of that name is not ours.
        std::error_code kindError;
        // is_regular_file follows links, so is_symlink has to be asked as well.
        if (!ours || !it->is_regular_file(kindError) || it->is_symlink(kindError))
            continue;
        if (fs::remove(it->path(), kindError))
            ++removed;
    }
    return removed;
}

}  // namespace quorlax
