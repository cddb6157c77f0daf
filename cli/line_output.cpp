/*
 * Builds result lines in a reused memory block and hands them to the stream in bulk; JSON lines
 * gain their leading subject before they enter it.
 */
#include "cli/line_output.h"

#include <algorithm>

#include "engine/anagrams/anagram.h"
#include "engine/base/letter_fold.h"

namespace quorlax::cli {

LineBuffer::LineBuffer(std::ostream& out, std::size_t flushAt) : out_(out), flushAt_(flushAt) {
    // The 512 spare bytes let a line that starts just below flushAt finish, if short enough,
    // without a Grow.
    text_.resize(flushAt != 0 ? flushAt + 512 : 512);
}

void LineBuffer::Grow(std::size_t more) {
    // Doubling alone may not fit a long text: with 512 bytes, 500 used and 2000 more, the size
    // becomes 2500.
    text_.resize(std::max(2 * text_.size(), used_ + more));
}

void LineBuffer::Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(used_));
    // The string keeps its size, so the next lines overwrite the old bytes without allocating.
    used_ = 0;
}

nlohmann::ordered_json Tagged(const std::string& tag, const nlohmann::ordered_json& object) {
    if (tag.empty())
        return object;
    // Ordered JSON keeps insertion order, so the subject has to go in before the other keys.
    nlohmann::ordered_json line{{"subject", tag}};
    for (const auto& [key, value] : object.items())
        line[key] = value;
    return line;
}

void StreamPrinter::Found(const Anagram& anagram) {
    if (format_ == OutputFormat::Json) {
        lines_.Text(Tagged(tag_, {{"text", AsUtf8(anagram.displayText)}}).dump(-1, ' ', false));
    } else {
        lines_.Text(anagram.displayText);
    }
    lines_.EndLine();
}

}  // namespace quorlax::cli
