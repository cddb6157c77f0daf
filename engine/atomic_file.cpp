#include "engine/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

// Opens a temporary file beside `path` that did not exist before, so that two
// writers of the same file never share one.
std::FILE* OpenTemporary(const std::string& path, std::string& temporary) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".tmp" + std::to_string(++serial);
        if (std::FILE* file = std::fopen(temporary.c_str(), "wbx"))
            return file;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view contents, std::string* error) {
    std::string temporary;
    std::FILE* file = OpenTemporary(path, temporary);
    if (!file)
        return Fail(error, ErrnoText("cannot create", temporary));

    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    written = written && std::fflush(file) == 0 && SyncToDisk(file);
    std::string reason = written ? std::string() : ErrnoText("cannot write", temporary);
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = ErrnoText("cannot close", temporary);
    }
    std::error_code code;
    if (written) {
        fs::rename(temporary, path, code);
        if (!code) {
            SyncFolder(fs::path(path).parent_path());
            return true;
        }
        reason = "cannot rename " + temporary + " to " + path + ": " + code.message();
    }
    fs::remove(temporary, code);
    return Fail(error, std::move(reason));
}

bool RemoveFileIfPresent(const std::string& path, std::string* error) {
    std::error_code code;
    // A folder of that name is not ours to delete.
    if (fs::is_directory(fs::symlink_status(path, code))) {
        return Fail(error, "cannot remove " + path + ": it is a folder");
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
