/*
 * Decides where the program reads its data and where it may keep the user's files. Folders pass
 * through WithSeparator first, so the other functions can append names and compare endings
 * directly. Nothing here creates a folder; the answers come from the environment and the disk at
 * the time of the call.
 */
#include "engine/files/program_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace quorlax {

namespace fs = std::filesystem;

namespace {

constexpr char kLexiconFileName[] = "yak.dat";
// Repeats the name in kProgramFolderName, so the two must change together.
constexpr char kInstalledSuffix[] = "share/quorlax/";

bool HoldsData(const std::string& folder) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder) / kLexiconFileName, ec);
}

bool Absolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

std::string WithSeparator(std::string folder) {
    if (folder.empty())
        return "./";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string DataFolderFor(const std::string& ownFolder) {
    const std::string own = WithSeparator(ownFolder);
    if (HoldsData(own))
        return own;
    // From "/opt/q/bin/" this gives "/opt/q/share/quorlax/"; normalising removes the "bin/.."
    // step.
    const std::string installed = WithSeparator(
        (fs::path(own) / ".." / "share" / kProgramFolderName).lexically_normal().string());
    return HoldsData(installed) ? installed : own;
}

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value is passed over and HOME is tried instead.
    if (Absolute(xdg))
        return WithSeparator(xdg) + kProgramFolderName + "/";
    const char* home = std::getenv("HOME");
    if (Absolute(home))
        return WithSeparator(home) + ".local/share/" + kProgramFolderName + "/";
    return {};
}

bool KeepsUserFilesInside(const std::string& programFolder) {
    const std::string folder = WithSeparator(programFolder);
    const std::string suffix = kInstalledSuffix;
    // Tested before write access, so an installed folder is refused even to a user who could write
    // there.
    if (folder.size() >= suffix.size() &&
        folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return false;
    }
#if defined(__unix__) || defined(__APPLE__)
    return ::access(folder.c_str(), W_OK) == 0;
#else
    return true;
#endif
}

}  // namespace quorlax
