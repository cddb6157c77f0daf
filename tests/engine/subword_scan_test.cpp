/*
 * Checks how the engine scans a lexicon and custom dictionaries for words that can be spelled from
 * a subject's letters. The tests set up an engine, give it a lexicon image and a subject, choose
 * the stage to stop at, and step it until it is done or fails. Generated lexicons are compared
 * with a direct check of every entry, while small handmade ones pin down scores, dropped-H
 * variants, merged duplicates and messages. A manual clock decides how many steps a scan is cut
 * into. The last tests cover a lexicon that cannot be loaded and the passage to the search stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "engine/anagram_engine.h"
#include "engine/lexicon/custom_dictionary.h"
#include "engine/words/scoring.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

using testing::MakeLexicon;
using testing::PlainSettings;
using testing::RunSteps;
using testing::ScratchFolder;
using testing::Stored;
using testing::StoredTexts;

// One lexicon entry as the generator made it.
struct Entry {
    // Generated words are capitals, with a space, apostrophe or hyphen possible between two
    // letters.
    std::string word;
    int rarity;
    std::string attributes;
    std::string pos;
    // Gives the lexicon's text form: CAT with rarity 5, attribute V and part of speech N becomes
    // "CAT5V#N".
    std::string Text() const { return word + std::to_string(rarity) + attributes + "#" + pos; }
};

// Sorted entries over a few letters, so that neighbours share long prefixes
// and the skip limit has runs to skip.
std::vector<Entry> GeneratedEntries(unsigned seed, int count) {
    // The raw generator output is used with % because the standard fixes that sequence for a seed,
    // whereas the library's distributions may differ between implementations.
    std::mt19937 random(seed);
    const std::string letters = "AEHLRSTO";
    // The map both sorts the words and drops repeats, so the loop below runs until there are count
    // different words rather than count draws.
    std::map<std::string, Entry> byWord;
    while (static_cast<int>(byWord.size()) < count) {
        std::string word;
        // Gives 2 to 8 letters; separators come on top of that.
        const int length = 2 + static_cast<int>(random() % 7);
        for (int i = 0; i < length; ++i) {
            word.push_back(letters[random() % letters.size()]);
            if (i + 1 < length && random() % 12 == 0)
                word.push_back(" '-"[random() % 3]);
        }
        // Rarity stays within 0 to 9, so it takes a single digit in the entry's text.
        Entry entry{word, static_cast<int>(random() % 10), "", ""};
        if (random() % 6 == 0)
            entry.attributes += 'V';
        if (random() % 6 == 0)
            entry.attributes += 'K';
        if (random() % 5 == 0)
            entry.attributes += 'S';
        if (random() % 3 == 0)
            entry.pos += 'N';
        if (random() % 4 == 0)
            entry.pos += 'A';
        // When a word comes up again, emplace keeps the first entry and the new draw is lost.
        byWord.emplace(word, entry);
    }
    std::vector<Entry> entries;
    for (auto& [word, entry] : byWord)
        entries.push_back(entry);
    return entries;
}

// A text with no letters at all would be covered by any subject, hence the second condition.
bool Fits(const std::string& word, const LetterCounts& subject) {
    return subject.Covers(LetterCounts::Of(word)) && LetterCounts::Of(word).Total() > 0;
}

// What the scan must find, worked out directly from the entries.
std::set<std::string> BruteForce(const std::vector<Entry>& entries, const std::string& subject,
                                 const RunSettings& settings) {
    const auto counts = LetterCounts::Of(subject);
    std::set<std::string> expected;
    for (const auto& entry : entries) {
        if (!Fits(entry.word, counts))
            continue;
        // V makes an entry offensive in any case, K only when the second tier is switched on.
        const bool offensive =
            entry.attributes.find('V') != std::string::npos ||
            (settings.offensiveSecondTier && entry.attributes.find('K') != std::string::npos);
        // Leaving here also skips the variant below, so an offensive word is not let in by way of
        // its dropped-H form.
        if (offensive && !settings.vulgar)
            continue;
        expected.insert(entry.word);
        // HEART also gives 'EART. An H with no other letter behind it gives no variant, as only an
        // apostrophe would be left.
        if (settings.droppedH && entry.word[0] == 'H' &&
            LetterCounts::Of(entry.word.substr(1)).Total() > 0) {
            expected.insert("'" + entry.word.substr(1));
        }
    }
    return expected;
}

std::vector<std::string> LexiconTexts(const std::vector<Entry>& entries) {
    std::vector<std::string> texts;
    for (const auto& entry : entries)
        texts.push_back(entry.Text());
    return texts;
}

struct ScanRun {
    std::vector<std::string> byRating;
    // Text, score, rarity, attributes, parts of speech and store order, in the order of the rating
    // list. Comparing two of these vectors therefore compares the sorting as well as the words.
    std::vector<std::tuple<std::string, int, int, std::uint32_t, std::uint32_t, int>> records;
    std::array<std::int32_t, kRatingCount> counts{};
    int total = 0;
    int steps = 0;
};

ScanRun Scan(const std::vector<Entry>& entries, const std::string& subject,
             const RunSettings& settings, std::int64_t clockStep) {
    // clockStep is how far each reading moves the clock. With 0 no time passes, so a scan is not
    // cut off by its time slice.
    ManualClock clock(clockStep);
    AnagramEngine engine(clock);
    engine.settings = settings;
    engine.UseLexiconImage(MakeLexicon(LexiconTexts(entries)));
    EXPECT_TRUE(engine.SetSubject(subject));
    // Stopping at the Word stage keeps the search for anagrams out of the run.
    engine.targetStage = Stage::Word;
    ScanRun run;
    EXPECT_EQ(RunSteps(engine, &run.steps), StepResult::Done);
    run.byRating = StoredTexts(engine);
    for (auto* e = engine.ByRating().First(); e; e = SubwordStore::Next(e)) {
        const Subword& s = *e->Payload();
        run.records.emplace_back(s.text, s.score, s.rarity, s.attributes, s.partsOfSpeech,
                                 s.storeOrder);
    }
    run.counts = engine.CategoryCounts;
    run.total = engine.subwordTotal;
    EXPECT_EQ(engine.wordProgress, 100);
    return run;
}

TEST(SubwordScanTest, FindsExactlyTheEntriesThatFit) {
    struct Case {
        const char* name;
        unsigned seed;
        std::string subject;
        // With vulgar off and secondTier on, entries marked K have to disappear along with those
        // marked V.
        bool vulgar, droppedH, secondTier;
    } cases[] = {
        {"plain", 1, "The other seal rests", false, false, false},
        {"dropped H", 2, "Harold's three hats", false, true, false},
        {"vulgar", 3, "Earth's last hero", true, true, false},
        {"second tier", 4, "Hotel store", false, true, true},
        {"one E", 5, "she trolls a lot", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = GeneratedEntries(c.seed, 3000);
        RunSettings settings = PlainSettings();
        settings.vulgar = c.vulgar;
        settings.droppedH = c.droppedH;
        settings.offensiveSecondTier = c.secondTier;
        const auto run = Scan(entries, c.subject, settings, 0);
        const auto expected = BruteForce(entries, c.subject, settings);
        EXPECT_EQ(std::set<std::string>(run.byRating.begin(), run.byRating.end()), expected);
        // The sets compared above would hide a text stored twice; the plain sizes do not.
        EXPECT_EQ(run.byRating.size(), expected.size()) << "a text was stored twice";
        EXPECT_EQ(run.total, static_cast<int>(expected.size()));
        // Each stored word must be counted under exactly one rating, so the counters have to add
        // up to the total.
        int counted = 0;
        for (int n : run.counts)
            counted += n;
        EXPECT_EQ(counted, run.total);
        // Guards against a case that passes because hardly anything fits its subject.
        EXPECT_GT(expected.size(), 20u) << "the case should find something";
    }
}

TEST(SubwordScanTest, SliceBoundariesDoNotChangeTheResult) {
    const auto entries = GeneratedEntries(7, 2000);
    RunSettings settings = PlainSettings();
    settings.droppedH = true;
    settings.shuffle = true;
    // Every reading of this clock is a whole slice later: one batch per slice.
    const auto sliced = Scan(entries, "Heather's old rose", settings, 20);
    const auto whole = Scan(entries, "Heather's old rose", settings, 0);
    // The records hold the store order too, so with shuffling on, the order must not depend on
    // where the slices end.
    EXPECT_EQ(sliced.records, whole.records);
    EXPECT_EQ(sliced.counts, whole.counts);
    // At most 50 decoded entries per slice (a word and its variant count as
    // one; entries passed over by the skip limit are not counted), plus the
    // Input pass and the final Done.
    EXPECT_GT(sliced.steps, 20);
    // With batches of 50 the bound is 1 + 40 + 2 = 43 steps, 2002 / 50 being cut down to 40.
    EXPECT_LE(sliced.steps, 1 + 2002 / kScanBatch + 2);
    // One step for the Input pass, one for the whole scan and one that reports Done.
    EXPECT_EQ(whole.steps, 3);
}

TEST(SubwordScanTest, ABatchIsFiftyEntriesAndMarksTheEarliestInsertions) {
    std::vector<std::string> lexicon;
    for (int i = 0; i < 120; ++i) {
        std::string word = "A";
        // Writes i in base 3 with B, C and D as digits, lowest first: 5 gives "ADC". The results
        // all differ, and 119 needs five digits, so the six of each letter in the subject always
        // suffice.
        for (int n = i; n > 0; n /= 3)
            word.push_back("BCD"[n % 3]);
        lexicon.push_back(word + "5#N");
    }
    // The loop does not produce the words in alphabetical order. Sorting them with "5#N" attached
    // gives the same order as the bare words, as the digit 5 comes before the letters.
    std::sort(lexicon.begin(), lexicon.end());
    ManualClock clock(20);
    AnagramEngine engine(clock);
    engine.settings = PlainSettings();
    engine.UseLexiconImage(MakeLexicon(lexicon));
    ASSERT_TRUE(engine.SetSubject("a bbbbbb cccccc dddddd"));
    engine.targetStage = Stage::Word;
    ASSERT_EQ(engine.Step(), StepResult::StageChanged);
    // The first step was the Input pass; this one scans the first batch and has to stop there, as
    // each clock reading uses up a slice.
    ASSERT_EQ(engine.Step(), StepResult::MoreWork);
    EXPECT_EQ(engine.subwordTotal, 50);
    EXPECT_GT(engine.wordProgress, 0);
    EXPECT_LT(engine.wordProgress, 100);
    ASSERT_NE(engine.earliestAlphabetical, nullptr);
    // Cuts the three characters "5#N" off the entry to get the bare word.
    EXPECT_EQ(engine.earliestAlphabetical->text, lexicon[0].substr(0, lexicon[0].size() - 3));

    ASSERT_EQ(engine.Step(), StepResult::MoreWork);
    EXPECT_EQ(engine.subwordTotal, 100);
    // The mark is the earliest of this slice, not of the whole scan.
    EXPECT_EQ(engine.earliestAlphabetical->text, lexicon[50].substr(0, lexicon[50].size() - 3));
    // Store order counts from 0, so the first word of the second batch has 50.
    EXPECT_EQ(engine.earliestAlphabetical->storeOrder, 50);
}

TEST(SubwordScanTest, DroppedHVariantFollowsEvenTheLastEntry) {
    RunSettings settings = PlainSettings();
    settings.droppedH = true;
    AnagramEngine engine;
    engine.settings = settings;
    // HEART is last on purpose: its variant is still due when no further entry is left to read.
    engine.UseLexiconImage(MakeLexicon({"ARRY5#N", "HARRY5#N", "HE5#r", "HEART5#N"}));
    ASSERT_TRUE(engine.SetSubject("Harry the heart"));
    engine.targetStage = Stage::Word;
    ASSERT_EQ(RunSteps(engine), StepResult::Done);
    for (const char* text : {"HARRY", "'ARRY", "HE", "'E", "HEART", "'EART"}) {
        EXPECT_NE(Stored(engine, text), nullptr) << text;
    }
    // The variant scores with the dropped-H penalty: 5-letter word, rarity 5.
    EXPECT_EQ(Stored(engine, "HARRY")->score, 66);
    // Higher scores are worse, so the variant ranks behind HARRY. Its part of speech comes from
    // the entry of HARRY.
    EXPECT_EQ(Stored(engine, "'ARRY")->score, 101);
    EXPECT_EQ(Stored(engine, "'ARRY")->partsOfSpeech, pos::kNoun);
    // Four entries and three variants; ARRY and 'ARRY are stored as separate words.
    EXPECT_EQ(engine.subwordTotal, 7);

    // Without the setting no variant appears.
    engine.settings.droppedH = false;
    // Going back to Input makes the engine scan again under the changed setting. The total of 4
    // below shows that the first scan's words were cleared.
    engine.SetStage(Stage::Input);
    ASSERT_EQ(RunSteps(engine), StepResult::Done);
    EXPECT_EQ(Stored(engine, "'ARRY"), nullptr);
    EXPECT_EQ(engine.subwordTotal, 4);
}

TEST(SubwordScanTest, VulgarEntriesAndTheirVariantsNeedTheSetting) {
    RunSettings settings = PlainSettings();
    settings.droppedH = true;
    AnagramEngine engine;
    engine.settings = settings;
    engine.UseLexiconImage(MakeLexicon({"HELL5V#N", "HELLO5#!", "HOLE5K#N"}));
    ASSERT_TRUE(engine.SetSubject("hello hole"));
    engine.targetStage = Stage::Word;
    ASSERT_EQ(RunSteps(engine), StepResult::Done);
    EXPECT_EQ(Stored(engine, "HELL"), nullptr);
    EXPECT_EQ(Stored(engine, "'ELL"), nullptr);
    EXPECT_NE(Stored(engine, "HOLE"), nullptr);  // K is offensive only in the second tier
    EXPECT_NE(Stored(engine, "'ELLO"), nullptr);

    engine.settings.vulgar = true;
    engine.SetStage(Stage::Input);
    ASSERT_EQ(RunSteps(engine), StepResult::Done);
    EXPECT_NE(Stored(engine, "HELL"), nullptr);
    EXPECT_NE(Stored(engine, "'ELL"), nullptr);
    // The variant carries the offensive attribute of the entry it was made from.
    EXPECT_TRUE(Stored(engine, "'ELL")->attributes & attr::kOffensive);
}

class DictionaryScanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.settings = PlainSettings();
        engine.SetProgramDirectory(folder.Path());
        engine.UseLexiconImage(MakeLexicon({"AT LAST5#s", "CAT5#N", "SALT5#N"}));
    }
    // The list is filled from the directory, so the file has to be written first. Selection comes
    // last because it is set on the entries just listed.
    void AddDictionary(const std::string& name, const std::string& text) {
        folder.Write("dictionaries/" + name + ".txt", text);
        PopulateDictionaryList(engine.dictionaryDirectory, engine.dictionaries);
        for (auto& d : engine.dictionaries.entries)
            d.selected = true;
    }
    StepResult ScanFor(const std::string& subject) {
        EXPECT_TRUE(engine.SetSubject(subject));
        engine.targetStage = Stage::Word;
        return RunSteps(engine);
    }
    // Declared before the engine, so it is destroyed after it and the files outlast the engine
    // that reads them.
    ScratchFolder folder;
    AnagramEngine engine;
};

TEST_F(DictionaryScanTest, DuplicateIsMergedIntoTheLexiconWord) {
    // CAT is in the lexicon as a noun, and here it is an adjective with a satire mark. The merged
    // word has both parts of speech and the mark.
    AddDictionary("mine", "cat,A,S,5\nlast,N\n");
    ASSERT_EQ(ScanFor("a cat last"), StepResult::Done);
    const Subword* cat = Stored(engine, "CAT");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(engine.subwordTotal, 4);  // AT LAST, CAT, SALT, LAST
    // The dictionary's copy scores 70 / 3 = 23; the lexicon copy kept its place.
    EXPECT_EQ(cat->score, 23);
    // The scan score keeps the undivided 70, while the score used for the rating is 70 / 3, cut
    // down to 23.
    EXPECT_EQ(cat->scanScore, 70);
    EXPECT_TRUE(cat->Has(subword_state::kFromCustomDictionary));
    EXPECT_EQ(cat->partsOfSpeech, pos::kNoun | pos::kAdjective);
    EXPECT_EQ(cat->attributes, attr::kMildSatire);
    // The counters count the merged score: CAT is Excellent now, not Average.
    EXPECT_EQ(engine.CategoryCounts[RatingIndex(Rating::Excellent)], 2);  // CAT, LAST (67/3)
    EXPECT_EQ(engine.CategoryCounts[RatingIndex(Rating::Average)], 2);    // AT LAST, SALT
    EXPECT_EQ(engine.wordProgress, 100);
}

TEST_F(DictionaryScanTest, LexNamedDictionaryHasNoCustomMark) {
    AddDictionary("lexextra", "tacs,N\n");
    ASSERT_EQ(ScanFor("a cat last"), StepResult::Done);
    ASSERT_NE(Stored(engine, "TACS"), nullptr);
    EXPECT_FALSE(Stored(engine, "TACS")->Has(subword_state::kFromCustomDictionary));
}

TEST_F(DictionaryScanTest, CustomOnlyReadsNoLexiconWord) {
    AddDictionary("mine", "cat,N\nlast,N\n");
    engine.settings.customOnly = true;
    ASSERT_EQ(ScanFor("a cat last"), StepResult::Done);
    // AT LAST and SALT fit the subject too, but they are in the lexicon alone and so must be
    // missing.
    EXPECT_EQ(StoredTexts(engine), (std::vector<std::string>{"CAT", "LAST"}));
    EXPECT_EQ(engine.wordProgress, 100);
}

TEST_F(DictionaryScanTest, UnreadableDictionaryLeavesItsMessageAndTheScanGoesOn) {
    AddDictionary("gone", "cat,N\n");
    // Removed after it was listed and selected, so the scan itself meets the failure to open it.
    std::filesystem::remove(engine.dictionaries.entries[0].path);
    ASSERT_EQ(ScanFor("a cat last"), StepResult::Done);
    EXPECT_EQ(engine.subwordTotal, 3);
    const std::string note =
        "Couldn't open " + engine.dictionaries.entries[0].path + ": No such file or directory";
    EXPECT_EQ(engine.messageText, note);
    // The front ends show it once: it waits among the run's notices too.
    EXPECT_EQ(engine.notices, std::vector<std::string>{note});
}

TEST(EngineLexiconLoadTest, FailuresSendTheRunBackToInput) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        bool writeFile;
        // The size the lexicon file should have: 1000 is more than the image holds and 3 is less,
        // so the file is too short in one case and too long in the other.
        std::size_t recorded;
    } cases[] = {{"missing", false, 0}, {"short", true, 1000}, {"long", true, 3}};
    const auto image = MakeLexicon({"CAT5#N", "SALT5#N"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the previous case. The first time there is nothing to remove, which
        // is not an error.
        std::filesystem::remove(folder.Path() + "yak.dat");
        if (c.writeFile)
            folder.Write("yak.dat", image);
        AnagramEngine engine;
        engine.SetProgramDirectory(folder.Path());
        engine.recordedSizes.lexicon = c.recorded;
        ASSERT_TRUE(engine.SetSubject("a cat last"));
        engine.targetStage = Stage::Search;
        // The Input pass succeeds even without a usable lexicon; the file is first needed in the
        // step after it.
        EXPECT_EQ(engine.Step(), StepResult::StageChanged);
        EXPECT_EQ(engine.Step(), StepResult::Failed);
        EXPECT_EQ(engine.stage, Stage::Input);
        // The target is set back as well as the stage, so the failed run does not keep heading for
        // Search.
        EXPECT_EQ(engine.targetStage, Stage::Input);
        const std::string expected =
            c.writeFile ? "Read of dictionary was size " + std::to_string(image.size()) +
                              ", recorded size is " + std::to_string(c.recorded)
                        : "Couldn't open " + folder.Path() + "yak.dat";
        EXPECT_EQ(engine.messageText, expected);
    }

    // The right size loads, and the scan runs.
    folder.Write("yak.dat", image);
    AnagramEngine engine;
    engine.SetProgramDirectory(folder.Path());
    engine.recordedSizes.lexicon = image.size();
    engine.settings = PlainSettings();
    ASSERT_TRUE(engine.SetSubject("a cat last"));
    engine.targetStage = Stage::Word;
    EXPECT_EQ(RunSteps(engine), StepResult::Done);
    EXPECT_EQ(engine.subwordTotal, 2);
}

TEST(WordPassTest, HandsOverToTheSearchStage) {
    AnagramEngine engine;
    engine.settings = PlainSettings();
    engine.UseLexiconImage(MakeLexicon({"CAT5#N", "SALT5#N"}));
    ASSERT_TRUE(engine.SetSubject("a cat last"));
    engine.targetStage = Stage::Search;
    // Set beforehand to show that the handover to Search clears it.
    engine.abortRequested = true;
    EXPECT_EQ(engine.Step(), StepResult::StageChanged);  // Input pass
    // Reports more work although both words are found, because the change of stage takes a step of
    // its own.
    EXPECT_EQ(engine.Step(), StepResult::MoreWork);      // the whole scan
    EXPECT_EQ(engine.Step(), StepResult::StageChanged);  // on to Search
    EXPECT_EQ(engine.stage, Stage::Search);
    EXPECT_FALSE(engine.abortRequested);
    EXPECT_FALSE(engine.rescanDone);
    // CAT and SALT leave an A over: the search runs out with nothing kept.
    EXPECT_EQ(RunSteps(engine), StepResult::Failed);
    EXPECT_EQ(engine.messageText,
              "This text is so short or has such obscure letters that no anagrams have been "
              "found at all. Please try again with something else.");
    EXPECT_EQ(engine.targetStage, Stage::Input);
    // The failed search leaves the words found by the scan in place.
    EXPECT_EQ(engine.subwordTotal, 2);
}

}  // namespace
}  // namespace quorlax
