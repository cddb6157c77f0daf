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

// What Open may write to.
enum class Destination {
    // A file the user named (a report): a link is resolved and what it points
    // at is replaced in its own folder, with its permissions kept; a device,
    // a FIFO or one of the process's own descriptors (/dev/stdout) is written
    // straight through, not replaced; a folder is refused.
    Named,
    // One of the program's own files (the per-subject files): anything but a
    // regular file or a missing one, a link included, is refused and never
    // written.
    OwnFile,
};

// One replacement of one file, written in pieces. Not copyable; single-threaded.
//
// Open creates a temporary file in the destination's folder; Write appends
// bytes; Commit flushes it to the disk, closes it and renames it over the
// destination. A replacement destroyed or abandoned before Commit succeeds
// removes its temporary file and leaves the destination as it was. A
// destination written straight through (see Destination::Named) has no
// temporary file: what was written before a failure stays written.
class ReplacingFile {
  public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the destination cannot be written: its folder is missing or
    // unwritable, it is a folder, it is refused as above, or it exists and
    // cannot be opened for writing.
    bool Open(const std::string& path, Destination destination = Destination::Named);

    // False once any write has failed; later writes are ignored.
    bool Write(std::string_view bytes);

    // False when a write, the flush, the close or the rename failed; the
    // destination is then untouched and the temporary file removed.
    bool Commit();

    // Removes the temporary file without touching the destination.
    void Abandon();

    // Why the last Open, Write or Commit failed: "<what> <path>: <reason>".
    const std::string& Error() const { return error_; }
    // The reason alone, as a sentence after a path takes it.
    std::string_view Reason() const;

  private:
    bool Fail(std::string reason);

    bool OpenStraightThrough(const std::string& path);

    std::FILE* file_ = nullptr;
    bool straightThrough_ = false;
    std::string destination_;
    std::string temporary_;
    std::string error_;
    bool failed_ = false;
};

// Makes `contents` the file at `path`. On failure the old file, if any, is
// left byte for byte as it was, no temporary file stays behind, and the
// reason is in *error (when given).
bool ReplaceFileContents(const std::string& path, std::string_view contents,
                         std::string* error = nullptr,
                         Destination destination = Destination::Named);

// Removes the file at `path`; a missing file is no error. A folder is never
// removed, nor, for Destination::OwnFile, anything but a regular file.
bool RemoveFileIfPresent(const std::string& path, std::string* error = nullptr,
                         Destination destination = Destination::Named);

// Creates `folder` and any missing parents; an existing folder is no error.
bool EnsureFolder(const std::string& folder, std::string* error = nullptr);

}  // namespace quorlax
