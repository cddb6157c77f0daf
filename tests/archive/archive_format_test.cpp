#include "engine/lexicon/archive_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quorlax {
namespace {

std::string Scrambled(std::string_view plain) {
    std::string bytes;
    for (char c : plain)
        bytes.push_back(ScrambleArchiveByte(c));
    return bytes;
}

std::string Encoded(const std::vector<std::string>& texts) {
    std::string image;
    std::string message;
    EXPECT_TRUE(EncodeArchive(texts, image, message)) << message;
    return image;
}

TEST(ArchiveFormatTest, RoundTripsTextsExactly) {
    struct {
        const char* name;
        std::vector<std::string> texts;
    } cases[] = {
        {"nothing", {}},
        {"one", {"Dirty room"}},
        {"punctuation and capitals",
         {"Seen alive? Sorry, pal!", "Mr Mojo Risin'", "Alas! No more Zs"}},
        // Bytes that are the key itself or scramble to the separator's value
        // must not be mistaken for structure.
        {"awkward bytes",
         {std::string(1, static_cast<char>(kArchiveScrambleKey)),
          std::string(1, kArchiveRecordSeparator) + "x" + std::string(1, kArchiveSkippedByte),
          "caf\xe9 \xff\x01\t"}},
        {"repeats kept", {"Listen", "Listen", "Silent"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string image = Encoded(c.texts);
        std::size_t expectedSize = 0;
        for (const auto& text : c.texts)
            expectedSize += text.size() + 1;
        EXPECT_EQ(image.size(), expectedSize);
        EXPECT_EQ(DecodeArchive(image), c.texts);
    }
}

TEST(ArchiveFormatTest, ImageIsScrambledTextEndedBySeparators) {
    std::string image = Encoded({"Dirty room", "Moon starer"});
    EXPECT_EQ(image.find("Dirty"), std::string::npos);
    EXPECT_EQ(image, Scrambled("Dirty room\nMoon starer\n"));
}

TEST(ArchiveFormatTest, EncoderRefusesTextsThatCannotBeRecords) {
    struct {
        const char* name;
        std::vector<std::string> texts;
        const char* message;
    } cases[] = {
        {"empty",
         {"Dirty room", ""},
         "Archive text 2 is empty or holds a line break, so it cannot be a record."},
        {"line feed",
         {"Dirty\nroom"},
         "Archive text 1 is empty or holds a line break, so it cannot be a record."},
        {"carriage return",
         {"a", "b", "Dirty room\r"},
         "Archive text 3 is empty or holds a line break, so it cannot be a record."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string image = "stale";
        std::string message;
        EXPECT_FALSE(EncodeArchive(c.texts, image, message));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(message, c.message);
    }
}

TEST(ArchiveFormatTest, ReaderSkipsCarriageReturnsAndEmptyRecords) {
    struct {
        const char* name;
        std::string plain;
        std::vector<std::string> texts;
    } cases[] = {
        {"line ends with carriage returns",
         "Dirty room\r\nMoon starer\r\n",
         {"Dirty room", "Moon starer"}},
        {"carriage return inside a record", "Dir\rty room\n", {"Dirty room"}},
        {"last record unended", "Dirty room\nMoon starer", {"Dirty room", "Moon starer"}},
        {"empty and return-only records", "\n\r\n\nDirty room\n\r\r\n", {"Dirty room"}},
        {"empty image", "", {}},
        {"separators only", "\n\n\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeArchive(Scrambled(c.plain)), c.texts);
    }
}

TEST(ArchiveFormatTest, CursorHandsOutScrambledRecordsInOrder) {
    std::string image = Scrambled("Dirty room\nMoon starer");
    ArchiveRecordCursor cursor(image);
    std::string_view record;
    ASSERT_TRUE(cursor.Next(record));
    EXPECT_EQ(record, Scrambled("Dirty room"));
    EXPECT_FALSE(cursor.AtEnd());
    ASSERT_TRUE(cursor.Next(record));
    EXPECT_EQ(UnscrambleArchiveRecord(record), "Moon starer");
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_FALSE(cursor.Next(record));
    EXPECT_FALSE(cursor.Next(record));
}

TEST(ArchiveFormatTest, RecordMatchesOnlyTheSubjectsExactLetters) {
    auto subject = LetterCounts::Of("Clint Eastwood");
    struct {
        const char* text;
        bool matches;
    } cases[] = {
        {"Old West action", true},
        {"OLD WEST, ACTION!", true},
        {"old-west  action.\r", true},
        {"Old West actions", false},  // one letter more
        {"Old West actin", false},    // one letter fewer
        {"Old East action", false},   // same length, a w given up for an a
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ArchiveRecordMatches(Scrambled(c.text), subject), c.matches);
    }
}

TEST(ArchiveFormatTest, ArbitraryBytesNeverBreakTheReader) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    auto subject = LetterCounts::Of("Clint Eastwood");
    for (int round = 0; round < 200; ++round) {
        std::string image(static_cast<std::size_t>(round * 7), '\0');
        for (auto& c : image)
            c = static_cast<char>(byte(random));
        ArchiveRecordCursor cursor(image);
        std::string_view record;
        std::size_t covered = 0;
        while (cursor.Next(record)) {
            ASSERT_GE(record.data(), image.data());
            ASSERT_LE(record.data() + record.size(), image.data() + image.size());
            ASSERT_EQ(record.find(kArchiveRecordSeparator), std::string_view::npos);
            ASSERT_FALSE(UnscrambleArchiveRecord(record).empty());
            ArchiveRecordMatches(record, subject);
            covered += record.size();
        }
        EXPECT_LE(covered, image.size());
    }
}

class ArchiveImageLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorlax_archive_load_" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(ArchiveImageLoadTest, ReadsAFileOfTheRecordedSizeWhole) {
    std::string bytes = Encoded({"Dirty room", "Moon starer"});
    std::string path = WriteFile("big.dat", bytes);
    std::string image;
    std::string message;
    ASSERT_TRUE(LoadArchiveImage(path, bytes.size(), image, message)) << message;
    EXPECT_EQ(image, bytes);
    EXPECT_EQ(DecodeArchive(image), (std::vector<std::string>{"Dirty room", "Moon starer"}));
}

TEST_F(ArchiveImageLoadTest, RefusesMissingAndWrongSizedFiles) {
    std::string bytes = Encoded({"Dirty room", "Moon starer"});  // 23 bytes
    std::string path = WriteFile("big.dat", bytes);
    std::string missing = (folder_ / "yuk.dat").string();
    struct {
        const char* name;
        std::string path;
        std::size_t recordedSize;
        std::string message;
    } cases[] = {
        {"missing file", missing, 23, "Couldn't open " + missing},
        {"file shorter than recorded", path, 30,
         "Read of archive was size 23, recorded size is 30"},
        {"file longer than recorded", path, 11, "Read of archive was size 23, recorded size is 11"},
        {"empty record size", path, 0, "Read of archive was size 23, recorded size is 0"},
        {"unallocatable size", path, std::numeric_limits<std::size_t>::max(),
         "Memory allocation failure to load archive."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string image = "a previous image";
        std::string message;
        EXPECT_FALSE(LoadArchiveImage(c.path, c.recordedSize, image, message));
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(image.empty());
    }
}

}  // namespace
}  // namespace quorlax
