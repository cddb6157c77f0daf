#include "engine/files/atomic_file.h"

#include "engine/files/file_checks.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define QUORLAX_POSIX_SYNC 1
#elif defined(_WIN32)
#include <io.h>
#endif

namespace quorlax {

namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    return false;
}

std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Pushes the file's data past the operating system's cache, so that the
// rename below can never be on the disk before the contents it names.
bool SyncToDisk(std::FILE* file) {
#if defined(QUORLAX_POSIX_SYNC)
    return ::fsync(::fileno(file)) == 0;
#elif defined(_WIN32)
    return ::_commit(::_fileno(file)) == 0;
#else
    (void)file;
    return true;
#endif
}

// Makes the rename itself durable; a failure here cannot undo the rename,
// so it is not reported.
void SyncFolder(const fs::path& folder) {
#if defined(QUORLAX_POSIX_SYNC)
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int descriptor = ::open(name.c_str(), O_RDONLY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
#else
    (void)folder;
#endif
}

// Temporary names differ between processes (the random start) and between
// replacements in one process (the counter).
std::string TemporaryName(const std::string& destination) {
    static std::atomic<unsigned> next{std::random_device{}()};
    return destination + ".tmp" + std::to_string(next.fetch_add(1) % 1000000u);
}

}  // namespace

ReplacingFile::~ReplacingFile() {
    Abandon();
}

bool ReplacingFile::Fail(std::string reason) {
    failed_ = true;
    error_ = std::move(reason);
    return false;
}

namespace {

// A path inside /proc names an open descriptor or a kernel object
// (/dev/stdout leads there): replacing it would cut the process off from
// what the descriptor refers to.
bool InProcessTable(const fs::path& path) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec);
    const std::string text = folder.generic_string();
    return !ec && (text == "/proc" || text.rfind("/proc/", 0) == 0);
}

struct Resolved {
    std::string path;  // the file that would be replaced
    bool straightThrough = false;
};

// Follows a chain of links to the file at its end, noting on the way whether
// it leads into the process table.
Resolved ResolveNamed(const std::string& path) {
    Resolved resolved{path, false};
    std::error_code ec;
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        if (InProcessTable(current)) {
            resolved.straightThrough = true;
            return resolved;
        }
        if (!fs::is_symlink(current, ec))
            break;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    resolved.path = current.lexically_normal().string();
    return resolved;
}

// Opening for update truncates nothing and fails where the user may not
// write. Never follows a last link and never waits on a FIFO.
bool CanWriteExisting(const std::string& path) {
#if defined(QUORLAX_POSIX_SYNC)
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
#else
    std::FILE* probe = std::fopen(path.c_str(), "r+b");
    if (probe)
        std::fclose(probe);
    return probe != nullptr;
#endif
}

}  // namespace

std::string_view ReplacingFile::Reason() const {
    // Reasons hold no ": " of their own; paths may.
    const std::size_t cut = error_.rfind(": ");
    return cut == std::string::npos ? std::string_view(error_)
                                    : std::string_view(error_).substr(cut + 2);
}

bool ReplacingFile::OpenStraightThrough(const std::string& path) {
    straightThrough_ = true;
#if defined(QUORLAX_POSIX_SYNC)
    // Appending keeps what a shell redirection already wrote to the same
    // file; O_NONBLOCK makes a FIFO nobody reads fail at once (ENXIO)
    // instead of waiting for ever.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENXIO)
            return Fail("cannot write " + path + ": nothing is reading from it");
        return Fail(ErrnoText("cannot write", path));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    file_ = ::fdopen(descriptor, "ab");
    if (!file_) {
        ::close(descriptor);
        return Fail(ErrnoText("cannot write", path));
    }
    return true;
#else
    return Fail("cannot write " + path + ": it is not a regular file");
#endif
}

bool ReplacingFile::Open(const std::string& path, Destination destination) {
    Abandon();
    failed_ = false;
    straightThrough_ = false;
    error_.clear();
    if (path.empty())
        return Fail("cannot create a file: it has no name");
    std::error_code ec;
    destination_ = path;
    if (destination == Destination::OwnFile) {
        const std::string refusal = RefusalFor(EntryKindOf(path));
        if (!refusal.empty())
            return Fail("cannot write " + path + ": " + refusal);
    } else {
        const Resolved resolved = ResolveNamed(path);
        if (resolved.straightThrough)
            return OpenStraightThrough(path);
        destination_ = resolved.path;
    }
    const fs::file_status status = fs::status(destination_, ec);
    const bool exists = fs::exists(status);
    if (fs::is_directory(status))
        return Fail("cannot create " + destination_ + ": it is a folder");
    if (exists && !fs::is_regular_file(status))
        return OpenStraightThrough(destination_);
    if (exists && !CanWriteExisting(destination_))
        return Fail(ErrnoText("cannot write", destination_));
    for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
        temporary_ = TemporaryName(destination_);
        errno = 0;
        file_ = std::fopen(temporary_.c_str(), "wbx");
        if (!file_ && errno != EEXIST)
            break;
    }
    if (!file_) {
        std::string reason = ErrnoText("cannot create", temporary_);
        temporary_.clear();
        return Fail(std::move(reason));
    }
    if (exists)
        fs::permissions(temporary_, status.permissions(), ec);  // a best effort
    return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
    if (!file_ || failed_)
        return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        return Fail(ErrnoText("cannot write", temporary_));
    return true;
}

bool ReplacingFile::Commit() {
    if (!file_)
        return false;
    const std::string& written = straightThrough_ ? destination_ : temporary_;
    // A device or a pipe has nothing to sync.
    if (!failed_ && (std::fflush(file_) != 0 || std::ferror(file_) ||
                     (!straightThrough_ && !SyncToDisk(file_)))) {
        Fail(ErrnoText("cannot write", written));
    }
    // Some file systems report a full disk or a lost connection only at close.
    if (std::fclose(file_) != 0 && !failed_)
        Fail(ErrnoText("cannot close", written));
    file_ = nullptr;
    if (straightThrough_)
        return !failed_;
    if (!failed_) {
        std::error_code ec;
        fs::rename(temporary_, destination_, ec);
        if (!ec) {
            temporary_.clear();
            SyncFolder(fs::path(destination_).parent_path());
            return true;
        }
        Fail("cannot rename " + temporary_ + " to " + destination_ + ": " + ec.message());
    }
    Abandon();
    return false;
}

void ReplacingFile::Abandon() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::error_code ec;
        fs::remove(temporary_, ec);
        temporary_.clear();
    }
}

bool ReplaceFileContents(const std::string& path, std::string_view contents, std::string* error,
                         Destination destination) {
    ReplacingFile file;
    if (file.Open(path, destination) && file.Write(contents) && file.Commit())
        return true;
    return Fail(error, file.Error());
}

bool RemoveFileIfPresent(const std::string& path, std::string* error, Destination destination) {
    std::error_code code;
    // A folder of that name is not ours to delete.
    const EntryKind kind = EntryKindOf(path);
    if (kind == EntryKind::Folder || (destination == Destination::OwnFile &&
                                      kind != EntryKind::Regular && kind != EntryKind::Missing)) {
        return Fail(error, "cannot remove " + path + ": " + RefusalFor(kind));
    }
    fs::remove(path, code);
    if (code && code != std::errc::no_such_file_or_directory) {
        return Fail(error, "cannot remove " + path + ": " + code.message());
    }
    return true;
}

bool EnsureFolder(const std::string& folder, std::string* error) {
    std::error_code code;
    if (fs::is_directory(folder, code))
        return true;
    fs::create_directories(folder, code);
    if (code || !fs::is_directory(folder, code)) {
        return Fail(error, "cannot create folder " + folder + (code ? ": " + code.message() : ""));
    }
    return true;
}

}  // namespace quorlax
