#include "reports/replacing_file.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace quorlax {
namespace {

namespace fs = std::filesystem;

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

bool ReplacingFile::Open(const std::string& path) {
    Abandon();
    failed_ = false;
    if (path.empty())
        return false;
    std::error_code ec;
    destination_ = path;
    // Replace what a link points at, not the link itself.
    if (fs::is_symlink(path, ec)) {
        const fs::path target = fs::canonical(path, ec);
        if (!ec)
            destination_ = target.string();
    }
    const fs::file_status status = fs::status(destination_, ec);
    const bool exists = fs::exists(status);
    if (fs::is_directory(status))
        return false;
    if (exists) {
        // Opening for update truncates nothing and fails where the user may not write.
        std::FILE* probe = std::fopen(destination_.c_str(), "r+b");
        if (!probe)
            return false;
        std::fclose(probe);
    }
    for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
        temporary_ = TemporaryName(destination_);
        errno = 0;
        file_ = std::fopen(temporary_.c_str(), "wbx");
        if (!file_ && errno != EEXIST)
            break;
    }
    if (!file_) {
        temporary_.clear();
        return false;
    }
    if (exists)
        fs::permissions(temporary_, status.permissions(), ec);  // a best effort
    return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
    if (!file_ || failed_)
        return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool ReplacingFile::Commit() {
    if (!file_)
        return false;
    if (std::fflush(file_) != 0 || std::ferror(file_))
        failed_ = true;
    // Some file systems report a full disk or a lost connection only at close.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    if (!failed_) {
        std::error_code ec;
        fs::rename(temporary_, destination_, ec);
        if (!ec) {
            temporary_.clear();
            return true;
        }
        failed_ = true;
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

}  // namespace quorlax
