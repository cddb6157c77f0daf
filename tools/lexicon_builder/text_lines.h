// Reading the builder's text sources line by line; the word lists and the
// WordNet files may come with either line end.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quorlax::lexicon_build {

// Calls `fn` with each line of the file at `path`, without its LF or CR LF.
// False when the file cannot be opened.
template <typename LineFn>
bool ForEachTextLine(const std::filesystem::path& path, LineFn&& fn) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        fn(std::string_view(line));
    }
    return true;
}

}  // namespace quorlax::lexicon_build
