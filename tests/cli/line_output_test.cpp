#include "cli/line_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/anagrams/anagram.h"

namespace quorlax::cli {
namespace {

// Counts what reaches the stream, and when.
class CountingBuffer : public std::stringbuf {
  public:
    int writes = 0;

  protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        ++writes;
        return std::stringbuf::xsputn(text, count);
    }
};

// A streamed anagram is written only when the caller flushes, between steps:
// however much a step finds, nothing it does waits on the reader.
TEST(LineOutputTest, StreamPrinterWritesOnlyWhenFlushed) {
    for (const OutputFormat format : {OutputFormat::Text, OutputFormat::Json}) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        StreamPrinter printer(format, "", out);
        Anagram anagram;
        anagram.displayText = "Cat salt.";
        // Far more than one buffer's worth of lines.
        for (int i = 0; i < 20'000; ++i)
            printer.Found(anagram);
        EXPECT_EQ(buffer.writes, 0);
        printer.Flush();
        EXPECT_EQ(buffer.writes, 1);
        const std::string line =
            format == OutputFormat::Json ? "{\"text\":\"Cat salt.\"}\n" : "Cat salt.\n";
        EXPECT_EQ(buffer.str().size(), 20'000 * line.size());
        EXPECT_EQ(buffer.str().substr(0, line.size()), line);
        printer.Flush();
        EXPECT_EQ(buffer.writes, 2);  // an empty write: nothing was added
        EXPECT_EQ(buffer.str().size(), 20'000 * line.size());
    }
}

// The kept list's lines go out in large writes as they gather.
TEST(LineOutputTest, LineBufferWritesWhenFull) {
    CountingBuffer buffer;
    std::ostream out(&buffer);
    {
        LineBuffer lines(out, 100);
        for (int i = 0; i < 30; ++i) {
            lines.Text(std::to_string(i));
            lines.Text("\tword");
            lines.EndLine();
        }
        EXPECT_GT(buffer.writes, 0);
        EXPECT_LT(buffer.writes, 5);
    }
    EXPECT_EQ(buffer.str().substr(0, 14), "0\tword\n1\tword\n");
    EXPECT_EQ(buffer.str().size(), 10 * 7 + 20 * 8u);
}

// A part longer than the room left, or than the whole buffer, goes in whole.
TEST(LineOutputTest, LineBufferTakesPartsLongerThanItsRoom) {
    const std::string longPart(5000, 'x');
    for (const std::size_t flushAt : {std::size_t{0}, std::size_t{100}}) {
        std::ostringstream out;
        {
            LineBuffer lines(out, flushAt);
            lines.Text("a");
            lines.EndLine();
            lines.Text(longPart);
            lines.Text(longPart);
            lines.EndLine();
            lines.Text("b");
            lines.EndLine();
        }
        EXPECT_EQ(out.str(), "a\n" + longPart + longPart + "\nb\n") << flushAt;
    }
}

}  // namespace
}  // namespace quorlax::cli
