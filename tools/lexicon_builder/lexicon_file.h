// Writing the builder's outputs: the lexicon file, its recorded-size header
// and the plain EntryText listing used for inspection.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax::lexicon_build {

// Encodes the entries, which must be in byte order of their words, and
// writes them to path. bytes receives the file's size.
bool WriteLexiconFile(const std::vector<std::string>& entryTexts, const std::filesystem::path& path,
                      std::size_t* bytes, std::string* error);

// Writes "inline constexpr std::size_t <name> = <bytes>;" in a header of its
// own. The file is left untouched when it already says the same, so that an
// unchanged lexicon does not make everything that includes it recompile.
bool WriteSizeHeader(const std::filesystem::path& path, std::string_view name, std::size_t bytes,
                     std::string* error);

// One EntryText a line.
bool WriteEntryTexts(const std::vector<std::string>& entryTexts, const std::filesystem::path& path,
                     std::string* error);

// Replaces path with content unless it already holds exactly that.
bool WriteIfChanged(const std::filesystem::path& path, std::string_view content,
                    std::string* error);

}  // namespace quorlax::lexicon_build
