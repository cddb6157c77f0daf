// A file written beside its destination and moved over it only once every
// byte has been written and the file closed without error, so a failed write
// never leaves a truncated file in place of an older one. No wx.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quorlax {

// One replacement of one file. Not copyable; single-threaded.
//
// Open creates a temporary file in the destination's folder; Write appends
// bytes; Commit flushes, closes and renames it over the destination. A
// replacement that is destroyed or abandoned before Commit succeeds removes
// its temporary file and leaves the destination as it was.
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

  private:
    std::FILE* file_ = nullptr;
    std::string destination_;
    std::string temporary_;
    bool failed_ = false;
};

}  // namespace quorlax
