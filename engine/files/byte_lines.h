// Line-by-line reading of the per-subject files, as bytes and without any
// translation of line ends. A line ends at a line feed, a carriage return, a
// byte 255 or the end of the file, so files written on any platform, or cut
// short, read the same way. Standard library only.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace quorlax::internal {

// How a line longer than the limit is handled.
enum class LongLine {
    Split,  // the byte after the limit ends the line and is lost; the rest is a new line
    Mark,   // the bytes after the limit are passed over and the line is marked too long
};

struct ByteLine {
    std::string bytes;     // without its end; at most the limit
    bool tooLong = false;  // LongLine::Mark only
    bool hasZero = false;  // a byte 0 occurred on the line (kept in bytes)
};

// Owns the open file; closes it when destroyed. A read error counts as the end
// of the file.
class ByteLineReader {
  public:
    ByteLineReader(std::size_t limit, LongLine longLine) : limit_(limit), longLine_(longLine) {}
    ~ByteLineReader();
    ByteLineReader(const ByteLineReader&) = delete;
    ByteLineReader& operator=(const ByteLineReader&) = delete;

    // False when the file cannot be opened for reading. A link, a FIFO, a
    // device or a folder is not opened (nor waited on); *refusal (when
    // given) then says why, and stays empty for a missing file.
    bool Open(const std::string& path, std::string* refusal = nullptr);

    // The next line, empty ones included; false once the file is used up.
    bool Next(ByteLine& line);

  private:
    std::FILE* file_ = nullptr;
    std::size_t limit_;
    LongLine longLine_;
    bool ended_ = false;
};

}  // namespace quorlax::internal
