#include "tools/archive_builder/archive_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lexicon/archive_format.h"

namespace quorlax {
namespace {

TEST(ArchiveSourceTest, AcceptsAndIgnoresLines) {
    struct {
        const char* name;
        std::string line;
        ArchiveLineKind kind;
        const char* subject;
        const char* anagram;
        bool vulgar;
    } cases[] = {
        {"plain", "Dormitory\tDirty room", ArchiveLineKind::Anagram, "Dormitory", "Dirty room",
         false},
        {"vulgar mark", "Spiro Agnew\tGrow a penis\tvulgar", ArchiveLineKind::Anagram,
         "Spiro Agnew", "Grow a penis", true},
        {"blanks around fields and a carriage return", "  Dormitory \t Dirty room  \r",
         ArchiveLineKind::Anagram, "Dormitory", "Dirty room", false},
        {"punctuation ignored in the check", "Elvis Aaron Presley\tSeen alive? Sorry, pal!",
         ArchiveLineKind::Anagram, "Elvis Aaron Presley", "Seen alive? Sorry, pal!", false},
        {"empty", "", ArchiveLineKind::Ignored, "", "", false},
        {"blanks only", " \t \r", ArchiveLineKind::Ignored, "", "", false},
        {"comment", "# Dormitory\tDirty rooms", ArchiveLineKind::Ignored, "", "", false},
        {"indented comment", "   # notes", ArchiveLineKind::Ignored, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveEntry entry;
        std::string problem;
        ASSERT_EQ(ParseArchiveLine(c.line, entry, problem), c.kind) << problem;
        if (c.kind != ArchiveLineKind::Anagram)
            continue;
        EXPECT_EQ(entry.subject, c.subject);
        EXPECT_EQ(entry.anagram, c.anagram);
        EXPECT_EQ(entry.vulgar, c.vulgar);
    }
}

TEST(ArchiveSourceTest, RejectsBadLinesSayingWhy) {
    struct {
        const char* name;
        std::string line;
        std::string problem;
    } cases[] = {
        {"no tab", "Dormitory Dirty room", "no TAB between subject and anagram"},
        {"empty subject", "\tDirty room", "empty subject"},
        {"blank subject", "   \tDirty room", "empty subject"},
        {"empty anagram", "Dormitory\t", "empty anagram"},
        {"empty anagram before the mark", "Dormitory\t \tvulgar", "empty anagram"},
        {"unknown mark", "Dormitory\tDirty room\trude",
         "third column must be \"vulgar\", not \"rude\""},
        {"extra letter", "Dormitory\tDirty rooms",
         "anagram does not use exactly the subject's letters (has extra s)"},
        {"missing letter", "Dormitory\tDirty rom",
         "anagram does not use exactly the subject's letters (lacks o)"},
        {"letter swapped", "Clint Eastwood\tOld East action",
         "anagram does not use exactly the subject's letters (lacks w; has extra a)"},
        {"subject repeated", "Dormitory\tDORM-ITORY!",
         "anagram has the subject's letters in the subject's order"},
        {"too few letters", "Ab!\tBa!", "subject has fewer than 3 letters"},
        {"non-ASCII byte", "Caf\xe9 noir\tFac\xe9 iron",
         "subject holds byte 0xE9, which is not printable ASCII"},
        {"control byte", "Dormitory\tDirty\x01room",
         "anagram holds byte 0x01, which is not printable ASCII"},
        {"subject too long", std::string(201, 'a') + "\tb",
         "subject is longer than 200 characters"},
        {"anagram too long", "abc\t" + std::string(256, 'c'),
         "anagram is longer than 255 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveEntry entry;
        std::string problem;
        EXPECT_EQ(ParseArchiveLine(c.line, entry, problem), ArchiveLineKind::Bad);
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(ArchiveSourceTest, ErrorsNameTheFileAndLine) {
    ArchiveSource source;
    AddArchiveSourceText("a.txt",
                         "# header\r\n"
                         "Dormitory\tDirty room\r\n"
                         "\r\n"
                         "Astronomer\tMoon stare\r\n"
                         "Funeral\tReal fun",
                         source);
    AddArchiveSourceText("b.txt", "Slot machines Cash lost in me\n", source);
    EXPECT_EQ(source.errors,
              (std::vector<std::string>{
                  "a.txt:4: anagram does not use exactly the subject's letters (lacks r)",
                  "b.txt:1: no TAB between subject and anagram",
              }));
    ASSERT_EQ(source.entries.size(), 2u);
    EXPECT_EQ(source.entries[0].anagram, "Dirty room");
    EXPECT_EQ(source.entries[1].anagram, "Real fun");
}

TEST(ArchiveSourceTest, RefusesRecordsThatRepeatOrEchoASubject) {
    ArchiveSource source;
    AddArchiveSourceText("a.txt",
                         "Listen\tSilent\n"
                         "Enlist\tSilent\n"  // the same record twice
                         "Inlets\tListen\n"  // offered for Listen as itself
                         "Silent\tTinsel\n"  // Silent is already a record
                         "Dormitory\tDirty room\n",
                         source);
    EXPECT_EQ(source.errors,
              (std::vector<std::string>{
                  "a.txt:2: anagram \"Silent\" is already archived at a.txt:1",
                  "a.txt:3: anagram \"Listen\" only repeats the subject of a.txt:1",
                  "a.txt:4: subject \"Silent\" is archived as an anagram at a.txt:1, which would "
                  "be offered as its own anagram",
              }));
    EXPECT_EQ(source.entries.size(), 2u);
}

TEST(ArchiveSourceTest, UnreadableFileIsAnError) {
    ArchiveSource source;
    AddArchiveSourceFile("/nonexistent/quorlax/archive.txt", source);
    EXPECT_EQ(source.errors,
              (std::vector<std::string>{"/nonexistent/quorlax/archive.txt: cannot open the file"}));
}

TEST(ArchiveSourceTest, YukLeavesOutOnlyTheVulgarAnagrams) {
    std::vector<ArchiveEntry> entries = {
        {"Dormitory", "Dirty room", false},
        {"Spiro Agnew", "Grow a penis", true},
        {"Astronomer", "Moon starer", false},
        {"Axl Rose", "Oral sex", true},
    };
    ArchiveImages images;
    std::string message;
    ASSERT_TRUE(BuildArchiveImages(entries, images, message)) << message;
    EXPECT_EQ(DecodeArchive(images.big),
              (std::vector<std::string>{"Dirty room", "Grow a penis", "Moon starer", "Oral sex"}));
    EXPECT_EQ(DecodeArchive(images.yuk), (std::vector<std::string>{"Dirty room", "Moon starer"}));
}

}  // namespace
}  // namespace quorlax
