// The word filters: which subwords each rule leaves out, and how the engine
// refilters its lists, counts and archived anagrams when they change.
#include "engine/words/word_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/anagram_engine.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

using testing::MakeLexicon;
using testing::PlainSettings;
using testing::RunSteps;
using testing::ScratchFolder;
using testing::Stored;

// Attributes default to none, which stands for a common word. The text is given in capitals, as
// the stored subwords have it.
Subword Word(std::string text, std::uint32_t attributes = 0) {
    Subword subword;
    subword.text = std::move(text);
    subword.attributes = attributes;
    return subword;
}

TEST(WordFilterTest, EachRuleLeavesOutItsWords) {
    RunSettings minimum;
    minimum.minWordLength = true;
    // Letters alone count towards the four: CAT'S has four and AT ALL five, so both stay, while
    // A-OK has three and goes, although it is four characters long.
    minimum.minWordLengthCount = 4;
    // Keeps the count of 4 and clears the switch, to show that the switch decides and a leftover
    // count has no effect.
    RunSettings minimumOff = minimum;
    minimumOff.minWordLength = false;
    RunSettings names;
    names.noNames = true;
    const RunSettings none;
    const std::vector<std::string> noWords;
    // Typed entries are trimmed and compared without regard to case. The blank one must not match
    // anything, and "Old" and "old" amount to one word.
    const std::vector<std::string> typed = {" west ", "Old", "", "old"};

    const struct {
        const char* name;
        RunSettings settings;
        std::vector<std::string> neverUse;
        Subword subword;
        bool kept;
    } cases[] = {
        {"short word", minimum, noWords, Word("CAT"), false},
        {"word of the length", minimum, noWords, Word("CATS"), true},
        {"apostrophe is no letter", minimum, noWords, Word("CAT'S"), true},
        {"letters of a phrase count together", minimum, noWords, Word("AT ALL"), true},
        {"hyphen is no letter", minimum, noWords, Word("A-OK"), false},
        {"minimum switched off", minimumOff, noWords, Word("A"), true},
        {"capitalised name", names, noWords, Word("LONDON", attr::kCapitalised), false},
        {"abbreviation", names, noWords, Word("CIA", attr::kUppercase), false},
        {"common word", names, noWords, Word("LONDONER"), true},
        {"pronoun I", names, noWords, Word("I", attr::kUppercase), true},
        {"I'd", names, noWords, Word("I'D", attr::kCapitalised), true},
        {"exclamation shown capitalised", names, noWords, Word("OH", attr::kExclamatory), true},
        {"names kept when off", none, noWords, Word("LONDON", attr::kCapitalised), true},
        {"never used, typed with spaces", none, typed, Word("WEST"), false},
        {"never used, typed in small letters", none, typed, Word("OLD"), false},
        {"longer word is another word", none, typed, Word("WESTERN"), true},
        {"no filter", none, noWords, Word("A"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WordFilter filter(c.settings, c.neverUse);
        EXPECT_EQ(filter.Keeps(c.subword), c.kept);
    }
    // A filter is active when it has a rule to apply. A count with its switch off, or a list
    // holding just a blank entry, leaves it inactive.
    EXPECT_FALSE(WordFilter(none, noWords).Active());
    EXPECT_FALSE(WordFilter(minimumOff, {""}).Active());
    EXPECT_TRUE(WordFilter(none, typed).Active());
    // Equality compares the cleaned-up word lists, so retyping the same words with other spacing,
    // capitals or repeats isn't a change of filter.
    EXPECT_EQ(WordFilter(none, {"old", "west"}), WordFilter(none, typed));
}

class WordFilterEngineTest : public ::testing::Test {
  protected:
    // A failed ASSERT leaves just this function, not the test that called it, so tests wrap the
    // call in ASSERT_NO_FATAL_FAILURE to stop there as well.
    void Scan(const std::string& subject) {
        engine.UseLexiconImage(MakeLexicon(kLexicon));
        ASSERT_TRUE(engine.SetSubject(subject));
        GoToWordStage();
    }
    // Goes back to the Input stage first, so that the engine compares the changed filters with the
    // last run and decides how much work to repeat.
    void GoToWordStage() {
        engine.SetStage(Stage::Input);
        engine.targetStage = Stage::Word;
        ASSERT_EQ(RunSteps(engine), StepResult::Done);
    }
    // SubwordAt counts from 1, hence the loop up to and including SubwordCount.
    std::vector<std::string> Listed() const {
        std::vector<std::string> texts;
        for (int i = 1; i <= engine.SubwordCount(); ++i)
            texts.push_back(engine.SubwordAt(i)->text);
        return texts;
    }
    // Adds up the counts kept for each rating. They are stored apart from subwordTotal, so
    // comparing the two shows whether both followed a filter change.
    int Counted() const {
        return std::accumulate(engine.CategoryCounts.begin(), engine.CategoryCounts.end(), 0);
    }

    // The digit after a word sets its place in the default order: SALT with 0 comes before the
    // words with 5, which follow alphabetically. LONDON can't be spelt from the subjects used
    // here.
    const std::vector<std::string> kLexicon = {"AT LAST5#s", "CAT5#N",  "CIA3E#N", "LAST5#N",
                                               "LONDON3D#N", "SALT0#N", "TA5#!"};
    AnagramEngine engine;
};

TEST_F(WordFilterEngineTest, FiltersFollowTheInputPassWithoutANewScan) {
    engine.settings = PlainSettings();
    engine.settings.minWordLength = true;
    engine.settings.minWordLengthCount = 4;
    ASSERT_NO_FATAL_FAILURE(Scan("a cat last cia"));
    // Left out while the scan stores them: CAT, CIA, TA.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"SALT", "AT LAST", "LAST"}));
    EXPECT_EQ(engine.subwordTotal, 3);
    EXPECT_EQ(Counted(), 3);
    // An excluded word stays in the store and is merely flagged. That is what lets the next filter
    // bring CAT back without another scan.
    EXPECT_TRUE(Stored(engine, "CAT")->Has(subword_state::kExcluded));

    // Another filter at the Input stage: refiltered from the stored subwords.
    engine.settings.minWordLength = false;
    engine.settings.noNames = true;
    // Assigned directly in small letters, without going through NeverUse; it still has to match
    // the stored SALT.
    engine.neverUse = {"salt"};
    ASSERT_NO_FATAL_FAILURE(GoToWordStage());
    // The subject and lexicon are unchanged, so the stored subwords are enough. Of the six, CIA
    // goes as a name and SALT as a word never to be used, which leaves four.
    EXPECT_NE(engine.LastInputDecision(), InputDecision::Rescan);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"AT LAST", "CAT", "LAST", "TA"}));
    EXPECT_EQ(engine.subwordTotal, 4);
    EXPECT_EQ(Counted(), 4);
    EXPECT_TRUE(engine.compulsoryChanged) << "the search must be prepared again";

    // All off: the whole store, as if no filter had ever been on.
    engine.settings.noNames = false;
    engine.neverUse.clear();
    ASSERT_NO_FATAL_FAILURE(GoToWordStage());
    // AT LAST, CAT, CIA, LAST, SALT and TA: the list now matches the by-rating store, with no
    // exclusion left over from either earlier filter.
    EXPECT_EQ(engine.SubwordCount(), 6);
    EXPECT_EQ(engine.ByRating().Count(), 6);
    EXPECT_EQ(engine.subwordTotal, 6);
    EXPECT_EQ(Counted(), 6);
}

TEST_F(WordFilterEngineTest, NeverUseRefusesACompulsoryWordAndRefiltersAtOnce) {
    engine.settings = PlainSettings();
    ASSERT_NO_FATAL_FAILURE(Scan("a cat last"));
    Subword* cat = Stored(engine, "CAT");
    Subword* salt = Stored(engine, "SALT");
    // Taking CAT uses the only C and one of the two T's. CAT therefore can't be listed again, and
    // AT LAST, which needs two T's, drops out as well.
    ASSERT_TRUE(engine.AddCompulsory(*cat));
    // One compulsory word is enough to refuse the whole request, even though SALT alone would be
    // allowed. The message shows the word trimmed and in small letters.
    const std::string both[] = {"salt", " Cat "};
    std::string message;
    EXPECT_FALSE(engine.CanNeverUse(both, &message));
    EXPECT_EQ(message,
              "\"cat\" is a compulsory word, so it cannot be excluded. Release it first and try "
              "again.");
    const std::string saltText[] = {"salt"};
    ASSERT_TRUE(engine.CanNeverUse(saltText));
    Subword* one[] = {salt};
    // Records the stored spelling, SALT, and refilters within the call, so the checks below run
    // without stepping the engine.
    engine.NeverUse(one);
    EXPECT_EQ(engine.neverUse, (std::vector<std::string>{"SALT"}));
    EXPECT_TRUE(engine.FilteredOut(*salt));
    // Left beside CAT: a l s t; SALT and LAST would fit, only LAST is shown.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"LAST", "TA"}));
    // Releasing CAT keeps SALT out.
    engine.ReleaseCompulsory(0);
    // Releasing builds the list again from the store, a point at which a forgotten filter would
    // let SALT back in. CAT must return exactly once.
    const auto listed = Listed();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "SALT"), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "CAT"), 1);
}

// What the subword list shows, as the Word stage reads it.
struct ListState {
    std::vector<std::string> listed;
    std::vector<std::string> excluded;  // by-rating order
    std::array<std::int32_t, kRatingCount> counts{};
    std::int32_t total = 0;
};

// Takes a copy from two sources: the visible list through SubwordAt, and the flagged words by
// walking the by-rating store, since excluded words don't appear in the list.
ListState ListStateOf(const AnagramEngine& engine) {
    ListState state;
    for (int i = 1; i <= engine.SubwordCount(); ++i)
        state.listed.push_back(engine.SubwordAt(i)->text);
    for (auto* entry = engine.ByRating().First(); entry; entry = SubwordStore::Next(entry)) {
        if (entry->Payload()->Has(subword_state::kExcluded))
            state.excluded.push_back(entry->Payload()->text);
    }
    state.counts = engine.CategoryCounts;
    state.total = engine.subwordTotal;
    return state;
}

// The vectors are compared element by element, so a word filed in the wrong place fails just as a
// missing one does.
void ExpectSameLists(const ListState& scanned, const ListState& refiltered) {
    EXPECT_EQ(scanned.listed, refiltered.listed);
    EXPECT_EQ(scanned.excluded, refiltered.excluded);
    EXPECT_EQ(scanned.counts, refiltered.counts);
    EXPECT_EQ(scanned.total, refiltered.total);
}

// Some hundreds of words of two to six letters, sorted; every fifth is a
// name, every thirteenth an abbreviation.
std::vector<std::string> GeneratedLexicon(std::vector<std::string>& words) {
    // A fixed seed gives the same words on each run, so a failure can be reproduced. The unsigned
    // 32-bit arithmetic wraps by definition, without undefined behaviour.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Uses bits 16 to 30, because the low bits of such a generator repeat after short periods
        // and would make poor letters.
        return (seed >> 16) & 0x7fff;
    };
    // The set drops repeated words and keeps the rest sorted. The loop runs until 400 distinct
    // words exist, however many draws that takes.
    std::set<std::string> unique;
    while (unique.size() < 400) {
        std::string word(2 + next() % 5, 'A');
        for (char& c : word)
            c = static_cast<char>('A' + next() % 26);
        unique.insert(word);
    }
    words.assign(unique.begin(), unique.end());
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The test for five comes first, so index 65, divisible by both, becomes a name. Index 13
        // gives the word followed by "3E#N".
        const char* codes = i % 5 == 0 ? "D" : i % 13 == 0 ? "E" : "";
        entries.push_back(words[i] + std::to_string(i % 10) + codes + "#N");
    }
    return entries;
}

// The scan files each subword under the filters once, as it stores it; after
// every slice the list, its counts and the Excluded marks are what a refilter
// of the whole store would make of them. Later slices merge dictionary copies
// that lower scores and add a capital, and the saved changes add words.
TEST(WordFilterScanTest, EverySliceListsWhatAWholeRefilterWould) {
    ScratchFolder folder;
    // The test never moves this clock forward. Together with a time slice of 0, this makes the
    // slices independent of the speed of the machine.
    ManualClock still;
    AnagramEngine engine(still);
    engine.timeSlice = 0;  // one batch of entries a slice
    engine.SetProgramDirectory(folder.Path());
    engine.settings = PlainSettings();
    engine.settings.droppedH = true;
    engine.settings.minWordLength = true;
    engine.settings.minWordLengthCount = 3;
    engine.settings.noNames = true;
    engine.settings.useSubwordChanges = true;

    std::vector<std::string> words;
    engine.UseLexiconImage(MakeLexicon(GeneratedLexicon(words)));
    std::string dictionary;
    // Starts at index 1, whose lexicon entry is no name. The dictionary copy makes it one, so a
    // word already filed as visible has to be taken out when the copies merge.
    for (std::size_t i = 1; i < words.size(); i += 9)
        dictionary += words[i] + ",N,D,0\n";  // a better score, and a name
    dictionary += "quorum,N,,1\nzephyr,N,,2\n";
    folder.Write("dictionaries/extra.txt", dictionary);
    PopulateDictionaryList(engine.dictionaryDirectory, engine.dictionaries);
    // at() throws if the dictionary written above wasn't found, instead of letting the test go on
    // without its merge part.
    engine.dictionaries.entries.at(0).selected = true;
    // Covers words from both sources: the first two are in the lexicon, while zephyr comes from
    // the dictionary alone.
    engine.neverUse = {words[3], words[40], "zephyr"};

    // Three pangrams give each letter at least three times, so a generated word fails to fit only
    // when it uses some letter more often than that.
    const std::string subject =
        "the quick brown fox jumps over the lazy dog the quick brown fox jumps over the lazy dog "
        "the quick brown fox jumps over the lazy dog";
    // The file name must carry the key of this very subject for the changes to be picked up. The
    // first line rates an existing word anew, and the other two add words, OSLO as a name.
    folder.Write("data/" + AnagramEngine::SubjectKey(subject) + "_swchange",
                 words[2] + "#1\nPIXEL$N$#20\nOSLO$N$D#20\n");
    ASSERT_TRUE(engine.SetSubject(subject));
    engine.targetStage = Stage::Word;

    int slices = 0;
    StepResult result;
    do {
        result = engine.Step();
        ASSERT_NE(result, StepResult::Failed) << engine.messageText.View();
        if (++slices == 4)
            engine.SetOrder(1);  // the rows filed from here on go in alphabetical order
        SCOPED_TRACE("after slice " + std::to_string(slices));
        // Must be copied before the recomputation below, which rebuilds the same lists and counts
        // in the engine. Afterwards there would be nothing left to compare it with.
        const ListState scanned = ListStateOf(engine);
        engine.RecomputeCompulsory();
        ASSERT_NO_FATAL_FAILURE(ExpectSameLists(scanned, ListStateOf(engine)));
    } while (result != StepResult::Done);

    // The run went through what the comparison is about.
    EXPECT_GT(slices, 8);
    // Guards against an empty success: more than eight slices means that filing went on after the
    // change of order at slice 4, and a long list means that there was something to compare.
    const ListState final = ListStateOf(engine);
    EXPECT_GT(final.listed.size(), 100u);
    EXPECT_TRUE(std::is_sorted(final.listed.begin(), final.listed.end()));
    EXPECT_TRUE(Stored(engine, words[1])->Has(subword_state::kExcluded)) << "merged name";
    EXPECT_TRUE(Stored(engine, words[3])->Has(subword_state::kExcluded)) << "never used";
    // QUORUM and ZEPHYR come from the same dictionary and neither is a name, so the never-use list
    // accounts for the difference between them.
    EXPECT_FALSE(Stored(engine, "QUORUM")->Has(subword_state::kExcluded));
    EXPECT_TRUE(Stored(engine, "ZEPHYR")->Has(subword_state::kExcluded));
    EXPECT_FALSE(Stored(engine, "PIXEL")->Has(subword_state::kExcluded)) << "saved added word";
    EXPECT_TRUE(Stored(engine, "OSLO")->Has(subword_state::kExcluded)) << "saved added name";
    EXPECT_TRUE(Stored(engine, words[2])->Has(subword_state::kUserRated));
    // Checks the final figures against each other. The comparison in the loop would miss an error
    // made in the same way by the scan and the refilter.
    EXPECT_EQ(final.total, static_cast<std::int32_t>(final.listed.size()));
    EXPECT_EQ(std::accumulate(final.counts.begin(), final.counts.end(), 0), final.total);
}

}  // namespace
}  // namespace quorlax
