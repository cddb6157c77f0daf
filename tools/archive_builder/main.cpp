// quorlax_archive_builder: checks the archive source files and writes big.dat,
// yuk.dat and the header recording their sizes. Nothing is written unless
// every line passes, so a bad line can never leave a half-built archive.
//
//   quorlax_archive_builder --big FILE --yuk FILE --header FILE SOURCE...
//
// Exit status: 0 built, 1 a source line or file is wrong, 2 bad usage or a
// file could not be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/archive_builder/archive_source.h"

namespace {

constexpr const char* kUsage =
    "usage: quorlax_archive_builder --big FILE --yuk FILE --header FILE SOURCE...\n";

// Writes beside the target and renames, so a reader sees the old file or the
// whole new one.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << path << ": cannot write the file\n";
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::cerr << path << ": cannot replace the file: " << error.message() << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bigPath;
    std::string yukPath;
    std::string headerPath;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string* option = arg == "--big"      ? &bigPath
                              : arg == "--yuk"    ? &yukPath
                              : arg == "--header" ? &headerPath
                                                  : nullptr;
        if (option != nullptr) {
            if (i + 1 == argc) {
                std::cerr << arg << " needs a file name\n" << kUsage;
                return 2;
            }
            *option = argv[++i];
        } else if (arg.starts_with("--")) {
            std::cerr << "unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            sources.emplace_back(arg);
        }
    }
    if (bigPath.empty() || yukPath.empty() || headerPath.empty() || sources.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    quorlax::ArchiveSource source;
    for (const auto& path : sources)
        quorlax::AddArchiveSourceFile(path, source);
    if (source.errors.empty() && source.entries.empty()) {
        source.errors.push_back("the source files hold no anagram");
    }
    if (!source.errors.empty()) {
        for (const auto& error : source.errors)
            std::cerr << error << "\n";
        std::cerr << source.errors.size()
                  << " problem(s) in the archive sources; nothing written\n";
        return 1;
    }

    quorlax::ArchiveImages images;
    std::string message;
    if (!quorlax::BuildArchiveImages(source.entries, images, message)) {
        std::cerr << message << "\n";
        return 1;
    }
    if (!WriteWhole(bigPath, images.big) || !WriteWhole(yukPath, images.yuk) ||
        !WriteWhole(headerPath,
                    quorlax::ArchiveSizesHeader(images.big.size(), images.yuk.size()))) {
        return 2;
    }

    std::size_t clean = 0;
    for (const auto& entry : source.entries)
        clean += !entry.vulgar;
    std::cout << "archive: " << source.entries.size() << " anagrams, " << clean
              << " without vulgar words; big.dat " << images.big.size() << " bytes, yuk.dat "
              << images.yuk.size() << " bytes\n";
    return 0;
}
