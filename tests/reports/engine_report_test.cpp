#include "reports/engine_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/lexicon/lexicon_writer.h"
#include "report_fixtures.h"
#include "reports/site_address.h"

namespace quorlax {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;

// An engine that has scanned a small lexicon for "Note stones" and holds two
// weeded and three kept anagrams.
class EngineReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LexiconWriter writer;
        for (const char* entry : {"NOTE5#N", "NOTES5#N", "O5#N", "ONSET5#N", "STONE5#N",
                                  "STONES5#N", "TENONS5N#N", "TO5#P", "XYLOPHONE5#N"}) {
            std::string error;
            ASSERT_TRUE(writer.Add(entry, &error)) << entry << ": " << error;
        }
        engine.saveSubjectFiles = false;
        engine.settings.shuffle = false;
        engine.settings.droppedH = false;
        engine.settings.includeWeeded = false;
        engine.settings.useSubwordChanges = false;
        engine.settings.includeArchive = false;
        engine.UseLexiconImage(writer.Finish());
        ASSERT_TRUE(engine.SetSubject("Note stones"));
        engine.targetStage = Stage::Word;
        StepResult result = StepResult::MoreWork;
        for (int steps = 0; steps < 1000 && result != StepResult::Done; ++steps) {
            result = engine.Step();
            ASSERT_NE(result, StepResult::Failed) << engine.messageText;
        }
        ASSERT_EQ(result, StepResult::Done);
        engine.keptAnagrams.Reset(10);
        engine.weededList.entries = {{"Stones, note!", nullptr}, {"Onset? Notes.", nullptr}};
    }

    void Keep(std::string text, std::int32_t score) {
        auto anagram = std::make_unique<Anagram>();
        anagram->displayText = std::move(text);
        anagram->score = score;
        ASSERT_EQ(engine.keptAnagrams.StoreAnagram(std::move(anagram), true).outcome,
                  StoreOutcome::Stored);
    }

    AnagramEngine engine;
    ScratchFolder folder;
};

TEST_F(EngineReportTest, TextReportFromTheEnginesLists) {
    const std::string path = folder.File("report.txt");
    ASSERT_EQ(WriteReport(engine, path, ReportKind::TextReport), 1) << engine.messageText;
    EXPECT_EQ(ReadBytes(path),
              WithLineEnds("Rearranging the letters of 'Note stones' gives:\n"
                           "\n"
                           "\"Stones, note!\"\n"
                           "\"Onset? Notes.\"\n"
                           "\n"
                           "These are the longest words/phrases that use some of the letters:\n"
                           "\"stones\", \"notes\", \"onset\", \"stone\", \"note\", \"to\"\n"
                           "\n"
                           "Generated using Quorlax(tm) version 9\n" +
                               ProductSite().withSlash + "\n",
                           kPlatformLineEnd));

    std::vector<std::string> longest;
    for (const LongestWord& word : LongestWords(engine))
        longest.push_back(word.displayForm);
    EXPECT_EQ(longest,
              (std::vector<std::string>{"stones", "notes", "onset", "stone", "note", "to"}));
}

TEST_F(EngineReportTest, ListsInStoreOrder) {
    Keep("onset stone", 40);
    Keep("notes onset", 20);
    Keep("stone notes", 30);
    const ReportSource source = ReportSourceOf(engine);
    EXPECT_EQ(source.subject, "Note stones");
    EXPECT_EQ(source.anagramTexts,
              (std::vector<std::string_view>{"notes onset", "stone notes", "onset stone"}));
    ASSERT_EQ(source.byRating.size(), static_cast<std::size_t>(engine.ByRating().Count()));
    ASSERT_EQ(source.alphabetical.size(), source.byRating.size());
    EXPECT_EQ(source.alphabetical.front()->text, "NOTE");
    EXPECT_EQ(source.alphabetical.back()->text, "TO");

    const std::string path = folder.File("raw.txt");
    ASSERT_EQ(WriteReport(engine, path, ReportKind::RawAnagramList), 1) << engine.messageText;
    EXPECT_EQ(ReadBytes(path), WithLineEnds("Unweeded anagrams of 'Note stones':\n"
                                            "notes onset\nstone notes\nonset stone\n"
                                            "\nGenerated using Quorlax(tm) version 9\n" +
                                                ProductSite().withSlash + "\n",
                                            kPlatformLineEnd));
}

TEST_F(EngineReportTest, FailuresLeaveTheirMessageInTheEngine) {
    EXPECT_EQ(WriteReport(engine, folder.File("raw.txt"), ReportKind::RawAnagramList), 0);
    EXPECT_EQ(engine.messageText, "There are no anagrams to save.");

    const std::string path = folder.File("missing/report.html");
    EXPECT_EQ(WriteReport(engine, path, ReportKind::HtmlReport), 0);
    EXPECT_EQ(engine.messageText, "Could not open " + path + ": No such file or directory.");
}

}  // namespace
}  // namespace quorlax
