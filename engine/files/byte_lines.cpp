/*
 * Reads a file one byte at a time into a line buffer the caller supplies. Open must succeed before
 * Next yields anything; Next then hands out lines until ended_ is set.
 */
#include "engine/files/byte_lines.h"

#include "engine/files/file_checks.h"

namespace quorlax::internal {

namespace {

bool EndsLine(int c) {
    // getc returns bytes as 0 to 255, so 0xFF stays distinct from EOF.
    return c == '\n' || c == '\r' || c == 0xFF;
}

}  // namespace

ByteLineReader::~ByteLineReader() {
    if (file_)
        std::fclose(file_);
}

bool ByteLineReader::Open(const std::string& path, std::string* refusal) {
    if (file_)
        std::fclose(file_);
    std::string reason;
    file_ = OpenOwnFileForReading(path, &reason);
    if (refusal)
        *refusal = std::move(reason);
    ended_ = file_ == nullptr;
    return file_ != nullptr;
}

bool ByteLineReader::Next(ByteLine& line) {
    line.bytes.clear();
    line.tooLong = false;
    line.hasZero = false;
    if (ended_)
        return false;
    bool any = false;  // a line holding only its end still counts as a line
    for (;;) {
        const int c = std::getc(file_);
        if (c == EOF) {
            ended_ = true;
            return any;
        }
        any = true;
        if (EndsLine(c))
            return true;
        // Line ends were tested first, so a line of exactly the limit stays whole. With limit 3,
        // Split turns "abcdef" into "abc" and "ef".
        if (line.bytes.size() >= limit_) {
            if (longLine_ == LongLine::Split)
                return true;
            line.tooLong = true;
            continue;
        }
        if (c == 0)
            line.hasZero = true;
        line.bytes.push_back(static_cast<char>(c));
    }
}

}  // namespace quorlax::internal
