/*
 * Runs a real engine over a nine-word lexicon and checks the reports, lists and filter texts made
 * from it. The fixture steps the engine just far enough to have subwords, then fills the anagram
 * lists by hand, so the expected texts don't depend on an anagram search. WriteReport returns 1 on
 * success, or 0 with the reason in engine.messageText, which is why the success checks print that
 * field. Files are read back as raw bytes, so their line ends are compared too.
 */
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
    // The order matters: options and lexicon are in place before the subject is set, and the
    // engine has finished stepping before the lists are filled. A fatal failure in here keeps the
    // test body from running.
    void SetUp() override {
        LexiconWriter writer;
        // The subject holds two each of N, O, T, E and S. That spells every entry except
        // XYLOPHONE; TENONS needs both Ns.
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
        // The bound turns an engine that never finishes into a failure at the check after the loop
        // instead of a hang.
        for (int steps = 0; steps < 1000 && result != StepResult::Done; ++steps) {
            result = engine.Step();
            ASSERT_NE(result, StepResult::Failed) << engine.messageText;
        }
        ASSERT_EQ(result, StepResult::Done);
        engine.keptAnagrams.Reset(10);
        engine.weededList.entries = {{"Stones, note!", nullptr}, {"Onset? Notes.", nullptr}};
    }

    // Hands the anagram over to the engine's store, which must accept it. A failed check here
    // returns from this helper only, so the calling test carries on.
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

// Only the weeded list is filled here, so the quoted lines must come from it and not from the kept
// anagrams.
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

    // The same words straight from the engine, without the quotes the report adds: longest first,
    // and alphabetical among equals, as with notes, onset and stone. TENONS is a subword too but
    // is not expected here.
    std::vector<std::string> longest;
    for (const LongestWord& word : LongestWords(engine))
        longest.push_back(word.displayForm);
    EXPECT_EQ(longest,
              (std::vector<std::string>{"stones", "notes", "onset", "stone", "note", "to"}));
}

// With word filters on, the heading says which, and the longest words and the
// subword list leave out what the filters leave out.
TEST_F(EngineReportTest, WordFiltersInTheHeadingAndTheLists) {
    engine.settings.minWordLength = true;
    engine.settings.minWordLengthCount = 5;
    // The padded entry must come out trimmed in both headings, and its angle brackets must be
    // escaped in HTML but left alone in plain text.
    engine.neverUse = {"stones", " <b> "};
    // The fixture has already finished the Word stage, so the engine is sent back to Input and
    // stepped again to rebuild the subwords under the new filters.
    engine.SetStage(Stage::Input);
    engine.targetStage = Stage::Word;
    for (int steps = 0; steps < 100 && engine.Step() != StepResult::Done; ++steps) {
    }
    const std::string path = folder.File("report.txt");
    ASSERT_EQ(WriteReport(engine, path, ReportKind::TextReport), 1) << engine.messageText;
    const std::string text = ReadBytes(path);
    // Matching from the first byte through the blank line puts the filter line directly under the
    // heading, with nothing between them.
    EXPECT_TRUE(text.starts_with(
        WithLineEnds("Rearranging the letters of 'Note stones' gives:\n"
                     "Word filters: words of at least 5 letters; never: stones, <b>.\n\n",
                     kPlatformLineEnd)))
        << text;
    // The tail of the list's heading and the closing line end pin both ends of the list. NOTE and
    // TO fall to the minimum of 5, STONES to the never list.
    EXPECT_NE(
        text.find(WithLineEnds("letters:\n\"notes\", \"onset\", \"stone\"\n", kPlatformLineEnd)),
        std::string::npos)
        << text;
    const std::string html = folder.File("report.html");
    ASSERT_EQ(WriteReport(engine, html, ReportKind::HtmlReport), 1) << engine.messageText;
    EXPECT_NE(ReadBytes(html).find("<p><i>Word filters: words of at least 5 letters; never: "
                                   "stones, &lt;b&gt;.</i></p>"),
              std::string::npos);
    // TENONS has six letters and is not on the never list, so it stays in the subword list
    // although the longest words omit it.
    std::vector<std::string> listed;
    for (const Subword* subword : ReportSourceOf(engine).alphabetical)
        listed.push_back(subword->text);
    EXPECT_EQ(listed, (std::vector<std::string>{"NOTES", "ONSET", "STONE", "TENONS"}));

    // A letter count has no effect while its switch is off, and a never list of blanks counts as
    // empty. One letter takes the singular, and the parts keep a fixed order, joined by
    // semicolons.
    const struct {
        const char* name;
        bool minimum;
        int letters;
        bool names;
        std::vector<std::string> never;
        const char* text;
    } cases[] = {
        {"none", false, 5, false, {}, ""},
        {"blank words only", false, 5, false, {" "}, ""},
        {"one letter", true, 1, false, {}, "Word filters: words of at least 1 letter."},
        {"names", false, 5, true, {}, "Word filters: no names."},
        {"all three",
         true,
         3,
         true,
         {"old", "west"},
         "Word filters: words of at least 3 letters; no names; never: old, west."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings settings;
        settings.minWordLength = c.minimum;
        settings.minWordLengthCount = c.letters;
        settings.noNames = c.names;
        EXPECT_EQ(WordFiltersText(settings, c.never), c.text);
    }
}

// Anagrams are kept with scores 40, 20 and 30 and must be listed as 20, 30, 40, so the order
// follows the score and not the order of storing.
TEST_F(EngineReportTest, ListsInStoreOrder) {
    Keep("onset stone", 40);
    Keep("notes onset", 20);
    Keep("stone notes", 30);
    const ReportSource source = ReportSourceOf(engine);
    EXPECT_EQ(source.subject, "Note stones");
    EXPECT_EQ(source.anagramTexts,
              (std::vector<std::string_view>{"notes onset", "stone notes", "onset stone"}));
    // Both subword lists must hold as many entries as the engine's own; they differ in order.
    ASSERT_EQ(source.byRating.size(), static_cast<std::size_t>(engine.ByRating().Count()));
    ASSERT_EQ(source.alphabetical.size(), source.byRating.size());
    EXPECT_EQ(source.alphabetical.front()->text, "NOTE");
    // XYLOPHONE would sort after TO, so this also shows that it was left out.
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
    // The fixture leaves the kept list empty, and its two weeded entries don't count for a raw
    // list.
    EXPECT_EQ(WriteReport(engine, folder.File("raw.txt"), ReportKind::RawAnagramList), 0);
    EXPECT_EQ(engine.messageText, "There are no anagrams to save.");

    // The folder is never created, so opening fails, and the new message must replace the one from
    // the failure above.
    const std::string path = folder.File("missing/report.html");
    EXPECT_EQ(WriteReport(engine, path, ReportKind::HtmlReport), 0);
    EXPECT_EQ(engine.messageText, "Could not open " + path + ": No such file or directory.");
}

}  // namespace
}  // namespace quorlax
