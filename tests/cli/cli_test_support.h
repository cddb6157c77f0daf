// What the tests that run quorlax-cli itself share: a folder of their own, a
// fixture lexicon file, shell quoting for the command line and reading back
// what the program wrote.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/lexicon/lexicon_writer.h"

namespace quorlax::testing {

// What one run of the program left: its exit status and both outputs.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A fresh, empty folder under the system's temporary folder, named after
// the process and the running test so that parallel runs never meet.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir =
        fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Writes the lexicon of `entries` to `file`; its size goes to `size`.
inline void WriteLexiconFile(const std::filesystem::path& file,
                             const std::vector<std::string>& entries, std::size_t* size) {
    LexiconWriter writer;
    for (const auto& entry : entries)
        ASSERT_TRUE(writer.Add(entry));
    const auto image = writer.Finish();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    *size = image.size();
}

// `text` as one word for the shell.
inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quorlax::testing
