// How quorlax-cli writes lines of results: through one buffer in large
// writes, since a dense run prints millions of them; and, for --stream, each
// anagram as the search finds it, held until the step that found it is over,
// so that a reader who is slow to take the output never stalls a step.
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/cli_options.h"
#include "engine/search/anagram_search.h"

namespace quorlax::cli {

// `object` led by a "subject" of `tag`, for a run among several (subjects
// from standard input); as it is for an empty tag.
nlohmann::ordered_json Tagged(const std::string& tag, const nlohmann::ordered_json& object);

class LineBuffer {
  public:
    // `flushAt`: the size at which a finished line writes the buffer out; 0
    // leaves every write to Flush.
    explicit LineBuffer(std::ostream& out, std::size_t flushAt = kFlushAt);
    ~LineBuffer() { Flush(); }
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    void Text(std::string_view text) {
        if (text.size() > text_.size() - used_)
            Grow(text.size());
        std::memcpy(text_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void EndLine() {
        Text("\n");
        if (flushAt_ != 0 && used_ >= flushAt_)
            Flush();
    }
    void Flush();

  private:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 16;
    void Grow(std::size_t more);

    std::ostream& out_;
    std::size_t flushAt_;
    // Sized ahead and filled up to used_: a line's parts are copied in
    // without the string's own bookkeeping, millions of times in a dense run.
    std::string text_;
    std::size_t used_ = 0;
};

// --stream: each anagram as a line, and forgotten. Found never writes; the
// caller flushes between steps, outside the time a step is measured by.
class StreamPrinter final : public AnagramSink {
  public:
    // `tag`: the subject JSON lines are tagged with (see Tagged).
    StreamPrinter(OutputFormat format, std::string tag, std::ostream& out)
        : format_(format), tag_(std::move(tag)), lines_(out, 0) {}
    void Found(const Anagram& anagram) override;
    void Flush() { lines_.Flush(); }

  private:
    OutputFormat format_;
    std::string tag_;
    LineBuffer lines_;
};

}  // namespace quorlax::cli
