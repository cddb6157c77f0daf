// Replacing a file so that it is never seen half written: the new contents go
// to a temporary file in the same folder, which is flushed to the disk and
// then renamed over the old file. A crash, a full disk or a kill at any moment
// leaves either the old file or the new one, whole. Standard library only,
// plus fsync where the platform has it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quorlax {

// One replacement of one file, written in pieces. Not copyable; single-threaded.
//
// Open creates a temporary file in the destination's folder; Write appends
// bytes; Commit flushes it to the disk, closes it and renames it over the
// destination. A replacement destroyed or abandoned before Commit succeeds
// removes its temporary file and leaves the destination as it was. A link is
// written through: what it points at is replaced, with its permissions kept.
class ReplacingFile {
  public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the destination cannot be written: its folder is missing or
    // unwritable, it is a folder, or it exists and cannot be opened for writing.
    bool Open(const std::string& path);

    // False once any write has failed; later writes are ignored.
    bool Write(std::string_view bytes);

    // False when a write, the flush, the close or the rename failed; the
    // destination is then untouched and the temporary file removed.
    bool Commit();

    // Removes the temporary file without touching the destination.
    void Abandon();

    // Why the last Open, Write or Commit failed.
    const std::string& Error() const { return error_; }

  private:
    bool Fail(std::string reason);

    std::FILE* file_ = nullptr;
    std::string destination_;
    std::string temporary_;
    std::string error_;
    bool failed_ = false;
};

// Makes `contents` the file at `path`. On failure the old file, if any, is
// left byte for byte as it was, no temporary file stays behind, and the
// reason is in *error (when given).
bool ReplaceFileContents(const std::string& path, std::string_view contents,
                         std::string* error = nullptr);

// Removes the file at `path`; a missing file is no error.
bool RemoveFileIfPresent(const std::string& path, std::string* error = nullptr);

// Creates `folder` and any missing parents; an existing folder is no error.
bool EnsureFolder(const std::string& folder, std::string* error = nullptr);

}  // namespace quorlax
