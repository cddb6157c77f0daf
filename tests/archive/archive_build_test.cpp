// The archive builder as the build runs it, and the files it built into the
// program folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/base/letter_counts.h"
#include "engine/lexicon/archive_format.h"

#if defined(QUORLAX_ARCHIVE_BUILT)
#include "quorlax/archive_sizes.h"
#endif

namespace quorlax {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteWhole(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> SourceFiles() {
    std::vector<std::string> files;
    for (const auto& item : fs::directory_iterator(QUORLAX_ARCHIVE_SOURCE_DIR)) {
        if (item.path().extension() == ".txt" && item.path().filename() != "CMakeLists.txt") {
            files.push_back(item.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct BuilderRun {
    int status;
    std::string output;
};

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

BuilderRun RunBuilder(const fs::path& outFolder, const std::vector<std::string>& sources) {
    fs::path log = outFolder / "builder.log";
    std::string command = Quoted(QUORLAX_ARCHIVE_BUILDER) + " --big " +
                          Quoted((outFolder / "big.dat").string()) + " --yuk " +
                          Quoted((outFolder / "yuk.dat").string()) + " --header " +
                          Quoted((outFolder / "archive_sizes.h").string());
    for (const auto& source : sources)
        command += " " + Quoted(source);
    command += " > " + Quoted(log.string()) + " 2>&1";
    int raw = std::system(command.c_str());
    int status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, ReadWhole(log)};
}

class ArchiveBuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("quorlax_archive_build_" + std::to_string(seed()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path NewFolder(const std::string& name) {
        fs::create_directories(folder_ / name);
        return folder_ / name;
    }

    fs::path folder_;
};

TEST_F(ArchiveBuildTest, WrongLinesFailTheBuildNamingEachLine) {
    fs::path source = folder_ / "bad.txt";
    WriteWhole(source,
               "# a comment\n"
               "Dormitory\tDirty room\n"
               "Astronomer Moon starer\n"
               "Funeral\tReal funs\n"
               "Schoolmaster\t\n"
               "\tThe classroom\n");
    fs::path out = NewFolder("out");
    WriteWhole(out / "big.dat", "previous archive");

    BuilderRun run = RunBuilder(out, {source.string()});
    EXPECT_EQ(run.status, 1) << run.output;
    std::string name = source.string();
    for (std::string expected : {
             name + ":3: no TAB between subject and anagram\n",
             name + ":4: anagram does not use exactly the subject's letters (has extra s)\n",
             name + ":5: empty anagram\n",
             name + ":6: empty subject\n",
         }) {
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << run.output;
    }
    EXPECT_EQ(run.output.find(":2:"), std::string::npos) << run.output;
    // Nothing is written, so the build never carries on with a half-checked archive.
    EXPECT_EQ(ReadWhole(out / "big.dat"), "previous archive");
    EXPECT_FALSE(fs::exists(out / "yuk.dat"));
    EXPECT_FALSE(fs::exists(out / "archive_sizes.h"));
}

TEST_F(ArchiveBuildTest, OneWrongLineAmongGoodFilesIsEnough) {
    fs::path bad = folder_ / "zz_bad.txt";
    WriteWhole(bad, "# one more file\nDebit card\tBad credits\n");
    std::vector<std::string> sources = SourceFiles();
    sources.push_back(bad.string());
    BuilderRun run = RunBuilder(NewFolder("out"), sources);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(bad.string() + ":2: anagram does not use exactly"), std::string::npos)
        << run.output;
}

TEST_F(ArchiveBuildTest, BadUsageIsRefused) {
    fs::path out = NewFolder("out");
    EXPECT_EQ(RunBuilder(out, {}).status, 2);
    EXPECT_EQ(RunBuilder(out, {(folder_ / "missing.txt").string()}).status, 1);
}

#if defined(QUORLAX_ARCHIVE_BUILT)

struct SourceLine {
    std::string subject;
    std::string anagram;
    bool vulgar;
};

// A plain reading of the source format, kept apart from the builder's own.
std::vector<SourceLine> ReadSources() {
    auto trim = [](std::string text) {
        text.erase(0, text.find_first_not_of(" \t"));
        text.erase(text.find_last_not_of(" \t") + 1);
        return text;
    };
    std::vector<SourceLine> lines;
    for (const auto& file : SourceFiles()) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::string content = trim(line);
            if (content.empty() || content[0] == '#')
                continue;
            std::vector<std::string> fields;
            std::size_t start = 0;
            for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos;
                 start = tab + 1) {
                fields.push_back(trim(line.substr(start, tab - start)));
            }
            fields.push_back(trim(line.substr(start)));
            lines.push_back({fields.at(0), fields.at(1), fields.size() == 3});
        }
    }
    return lines;
}

TEST_F(ArchiveBuildTest, BuiltFilesHoldExactlyTheSourceAnagrams) {
    std::vector<std::string> all;
    std::vector<std::string> clean;
    for (const auto& line : ReadSources()) {
        all.push_back(line.anagram);
        if (!line.vulgar)
            clean.push_back(line.anagram);
    }
    ASSERT_GE(all.size(), 300u);
    ASSERT_LT(clean.size(), all.size());

    fs::path programDir = QUORLAX_ARCHIVE_PROGRAM_DIR;
    std::string big;
    std::string yuk;
    std::string message;
    ASSERT_TRUE(
        LoadArchiveImage((programDir / "big.dat").string(), kRecordedBigArchiveSize, big, message))
        << message;
    ASSERT_TRUE(
        LoadArchiveImage((programDir / "yuk.dat").string(), kRecordedYukArchiveSize, yuk, message))
        << message;
    EXPECT_EQ(DecodeArchive(big), all);
    EXPECT_EQ(DecodeArchive(yuk), clean);
}

// What the archive step will do: walk the records and keep those matching the
// subject. Every archived anagram must turn up for its own subject, and the
// vulgar ones only in big.dat.
TEST_F(ArchiveBuildTest, EveryAnagramIsFoundForItsSubject) {
    fs::path programDir = QUORLAX_ARCHIVE_PROGRAM_DIR;
    std::string big = ReadWhole(programDir / "big.dat");
    std::string yuk = ReadWhole(programDir / "yuk.dat");
    auto matches = [](const std::string& image, const std::string& subject) {
        std::vector<std::string> found;
        ArchiveRecordCursor cursor(image);
        std::string_view record;
        auto counts = LetterCounts::Of(subject);
        while (cursor.Next(record)) {
            if (ArchiveRecordMatches(record, counts))
                found.push_back(UnscrambleArchiveRecord(record));
        }
        return found;
    };
    for (const auto& line : ReadSources()) {
        SCOPED_TRACE(line.subject + " / " + line.anagram);
        auto inBig = matches(big, line.subject);
        auto inYuk = matches(yuk, line.subject);
        EXPECT_NE(std::find(inBig.begin(), inBig.end(), line.anagram), inBig.end());
        EXPECT_EQ(std::find(inYuk.begin(), inYuk.end(), line.anagram) != inYuk.end(), !line.vulgar);
    }
}

TEST_F(ArchiveBuildTest, OutputIsByteIdenticalFromRunToRun) {
    fs::path first = NewFolder("first");
    fs::path second = NewFolder("second");
    ASSERT_EQ(RunBuilder(first, SourceFiles()).status, 0);
    ASSERT_EQ(RunBuilder(second, SourceFiles()).status, 0);
    fs::path programDir = QUORLAX_ARCHIVE_PROGRAM_DIR;
    for (const char* name : {"big.dat", "yuk.dat"}) {
        SCOPED_TRACE(name);
        std::string bytes = ReadWhole(first / name);
        EXPECT_EQ(bytes, ReadWhole(second / name));
        EXPECT_EQ(bytes, ReadWhole(programDir / name));
    }
    EXPECT_EQ(ReadWhole(first / "archive_sizes.h"), ReadWhole(second / "archive_sizes.h"));
    EXPECT_NE(
        ReadWhole(first / "archive_sizes.h")
            .find("kRecordedBigArchiveSize = " + std::to_string(kRecordedBigArchiveSize) + ";"),
        std::string::npos);
}

#else

TEST_F(ArchiveBuildTest, BuiltFiles) {
    GTEST_SKIP() << "archive files are not built (QUORLAX_BUILD_DATA is off)";
}

#endif

}  // namespace
}  // namespace quorlax
