/*
 * Checks a list of subword texts and scores from its file form, one "text#score" line per entry,
 * to its effect on a store of subwords. Most tests write a file into a scratch folder or fill the
 * list with Record, then compare the entries in order and the Clean flag, which tells whether the
 * list holds changes not yet saved. MarkClean is called before a step whose effect on that flag
 * matters, so that earlier calls cannot account for the result. The ApplyTo tests use a small
 * in-memory store that counts its words by rating as they are re-rated or added.
 */
#include "engine/files/subword_change_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace quorlax {
namespace {

using testing::ScratchFolder;

std::string ReadAll(const std::string& path) {
    // Binary mode keeps carriage returns and bytes such as 255 as they are on disk. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using ChangePairs = std::vector<std::pair<std::string, int>>;

// Keeps the list's own order, so comparing two results checks the positions of the entries as well
// as their values.
ChangePairs Pairs(const SubwordChangeList& list) {
    ChangePairs pairs;
    for (const auto& entry : list.Entries())
        pairs.emplace_back(entry.text, entry.value);
    return pairs;
}

TEST(SubwordChangeListTest, FilePath) {
    EXPECT_EQ(SubwordChangeFilePath("/p/data/", "night_sky"), "/p/data/night_sky_swchange");
}

TEST(SubwordChangeListTest, LoadsOnlyWellFormedLines) {
    struct Case {
        const char* name;
        // A std::string with an explicit length, since the case with a zero byte inside would be
        // cut short as a plain C string.
        std::string bytes;
        ChangePairs expect;
    } cases[] = {
        {"plain", "EVIL#13\nLIVE#40\n", {{"EVIL", 13}, {"LIVE", 40}}},
        {"no final line feed", "EVIL#13", {{"EVIL", 13}}},
        {"CR only", "EVIL#13\rLIVE#40\r", {{"EVIL", 13}, {"LIVE", 40}}},
        {"mixed ends",
         "EVIL#13\r\nLIVE#40\n\rVEIL#26\n",
         {{"EVIL", 13}, {"LIVE", 40}, {"VEIL", 26}}},
        {"byte 255 ends a line", "EVIL#13\xffLIVE#40", {{"EVIL", 13}, {"LIVE", 40}}},
        {"byte 0 spoils only its line", std::string("EV\0IL#13\nLIVE#40\n", 17), {{"LIVE", 40}}},
        {"out of range", "EVIL#300\nLIVE#-1\nVEIL#256\nVILE#255\n", {{"VILE", 255}}},
        {"leading digits",
         "EVIL#12abc\nLIVE# 7\nVEIL#+9\n",
         {{"EVIL", 12}, {"LIVE", 7}, {"VEIL", 9}}},
        {"no digits gives 0", "EVIL#abc\n", {{"EVIL", 0}}},
        {"huge number is out of range", "EVIL#99999999999999999999999\n", {}},
        {"empty parts or no mark", "EVIL#\n#13\nEVIL 13\n\n#\n", {}},
        {"first mark splits", "EVIL#13#9\n", {{"EVIL", 13}}},
        {"later duplicate wins", "EVIL#13\nLIVE#40\nEVIL#70\n", {{"EVIL", 70}, {"LIVE", 40}}},
        {"case matters", "EVIL#13\nevil#40\n", {{"EVIL", 13}, {"evil", 40}}},
        {"added word", "ZEBRA$N$#26\n", {{"ZEBRA$N$", 26}}},
        {"longest text", std::string(255, 'A') + "#1\n", {{std::string(255, 'A'), 1}}},
        {"text too long", std::string(256, 'A') + "#1\nEVIL#13\n", {{"EVIL", 13}}},
        {"10,000-byte line", std::string(10000, 'Q') + "#5\nEVIL#13\n", {{"EVIL", 13}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.Write("data/k_swchange", c.bytes);
        SubwordChangeList list;
        // This entry must be gone after the load: with false as second argument, Load replaces
        // what the list held. It also leaves the list unsaved, so Clean turning true below is the
        // work of Load.
        list.Record("OLD", 1);
        ASSERT_TRUE(list.Load(path, false));
        EXPECT_EQ(Pairs(list), c.expect);
        EXPECT_TRUE(list.Clean());
    }
}

TEST(SubwordChangeListTest, MissingFileChangesNothing) {
    SubwordChangeList list;
    // Had the load succeeded it would have replaced this entry, so its survival and the unsaved
    // state show that a failed open leaves the list alone.
    list.Record("EVIL", 13);
    EXPECT_FALSE(list.Load("/nonexistent/folder/k_swchange", false));
    EXPECT_EQ(Pairs(list), (ChangePairs{{"EVIL", 13}}));
    EXPECT_FALSE(list.Clean());
}

TEST(SubwordChangeListTest, MergingKeepsEntriesAndMarksChanged) {
    ScratchFolder folder;
    const std::string other = folder.Write("data/other_swchange", "LIVE#40\nEVIL#26\n");
    SubwordChangeList list;
    list.Record("EVIL", 13);
    list.Record("VEIL", 90);
    // From here only the merging load can make the list unsaved again. The value from the file
    // wins for EVIL, 26 over 13, but EVIL keeps its first place; LIVE is new and goes to the end.
    list.MarkClean();
    ASSERT_TRUE(list.Load(other, true));
    EXPECT_EQ(Pairs(list), (ChangePairs{{"EVIL", 26}, {"VEIL", 90}, {"LIVE", 40}}));
    EXPECT_FALSE(list.Clean());  // they must be saved under this subject's key

    // Merging nothing new still hands the list to this subject.
    SubwordChangeList same;
    ASSERT_TRUE(same.Load(other, true));
    EXPECT_FALSE(same.Clean());
}

TEST(SubwordChangeListTest, RoundTripKeepsOnlyValidLines) {
    ScratchFolder folder;
    // The literal is broken after \xff because the E of EVIL is a hex digit and would otherwise be
    // read as part of the escape. EVIL occurs twice, so the saved file has one line for it, in the
    // first place with the later value 40.
    const std::string path = folder.Write("data/k_swchange", "EVIL#13\r\nbad line\nLIVE#300\n" +
                                                                 std::string(10000, 'x') +
                                                                 "\nZEBRA$N$#26\xff"
                                                                 "EVIL#40\n");
    SubwordChangeList list;
    ASSERT_TRUE(list.Load(path, false));
    list.Record("VEIL", 90);
    ASSERT_TRUE(list.Save(path));
    EXPECT_TRUE(list.Clean());
    EXPECT_EQ(ReadAll(path), "EVIL#40\nZEBRA$N$#26\nVEIL#90\n");

    SubwordChangeList again;
    ASSERT_TRUE(again.Load(path, false));
    EXPECT_EQ(Pairs(again), Pairs(list));
}

// A save merges with the file it replaces: entries the run did not change
// keep the file's value, whatever this list held for them, and a released
// list deletes nothing. Only a file left with no entries at all goes.
TEST(SubwordChangeListTest, SaveMergesWithTheFileItReplaces) {
    ScratchFolder folder;
    const std::string path = folder.Write("data/k_swchange", "EVIL#13\nVEIL#20\n");
    SubwordChangeList list;
    ASSERT_TRUE(list.Load(path, false));
    folder.Write("data/k_swchange", "EVIL#14\nVEIL#20\nVILE#30\n");  // another run saved
    list.Record("VEIL", 99);
    list.Record("LIVE", 40);
    // EVIL was not recorded here, so the file's 14 beats the loaded 13. VEIL was recorded, so 99
    // beats the file's 20. The list's own entries come first in their order, and VILE, known only
    // to the file, follows.
    ASSERT_TRUE(list.Save(path));
    EXPECT_EQ(ReadAll(path), "EVIL#14\nVEIL#99\nLIVE#40\nVILE#30\n");
    EXPECT_TRUE(list.Clean());
    // The list takes over the merged result too, including VILE, so memory and disk agree after a
    // save.
    EXPECT_EQ(list.FileContents(), ReadAll(path));

    list.Release();
    ASSERT_TRUE(list.Save(path));
    EXPECT_EQ(ReadAll(path), "EVIL#14\nVEIL#99\nLIVE#40\nVILE#30\n");

    // The file now has no line that can be read as an entry and the released list adds none, so
    // the merge is empty and the save removes the file.
    folder.Write("data/k_swchange", "no entry here\n");
    list.Release();
    ASSERT_TRUE(list.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(list.Save(path));  // already gone
}

TEST(SubwordChangeListTest, FailedSaveKeepsFileAndUnsavedState) {
    ScratchFolder folder;
    const std::string path = folder.Write("data/k_swchange", "EVIL#13\n");
    SubwordChangeList list;
    list.Record("LIVE", 40);
    std::string error;
    // The folder named here does not exist, so the file cannot be created. The entry has to stay
    // unsaved, or a later save would have no sign that LIVE is still to be written.
    EXPECT_FALSE(list.Save(folder.Path() + "missing/k_swchange", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(list.Clean());
    EXPECT_EQ(ReadAll(path), "EVIL#13\n");
}

TEST(SubwordChangeListTest, RecordUpdatesInPlaceAndRefusesUnstorableTexts) {
    SubwordChangeList list;
    EXPECT_TRUE(list.Clean());
    EXPECT_TRUE(list.Record("EVIL", 13));
    EXPECT_TRUE(list.Record("LIVE", 40));
    list.MarkClean();
    EXPECT_FALSE(list.Record("EVIL", 13));  // same value: nothing changes
    EXPECT_TRUE(list.Clean());
    // Record returns true when it changed something. A new value for a known text is written into
    // the existing entry, so EVIL stays ahead of LIVE.
    EXPECT_TRUE(list.Record("EVIL", 1));
    EXPECT_FALSE(list.Clean());
    EXPECT_EQ(Pairs(list), (ChangePairs{{"EVIL", 1}, {"LIVE", 40}}));

    // Each of these texts would not survive a trip through the file: a # would split the line
    // early, line feed, carriage return and byte 255 end a line, a zero byte spoils it, and the
    // longest text that loads has 255 characters.
    for (std::string bad :
         {std::string(), std::string("A#B"), std::string("A\nB"), std::string("A\rB"),
          std::string("A\xff"), std::string("A\0B", 3), std::string(256, 'A')}) {
        EXPECT_FALSE(list.Record(bad, 5));
    }
    EXPECT_EQ(list.Entries().size(), 2u);
}

// A store of subwords by text, with the rating counters ApplyTo must keep.
class FakeStores : public SubwordChangeTarget {
  public:
    // Counts each starting word under its rating, so the counters agree with the scores before the
    // first change.
    explicit FakeStores(std::map<std::string, int> scores) {
        for (const auto& [text, score] : scores) {
            auto subword = std::make_unique<Subword>();
            subword->text = text;
            subword->score = subword->scanScore = subword->groupScore =
                static_cast<std::uint8_t>(score);
            ++counts[RatingIndex(RatingOf(score))];
            words[text] = std::move(subword);
        }
    }
    Subword* FindExact(std::string_view text) override {
        // The map compares std::string keys, so the view has to be copied into one for the lookup.
        auto it = words.find(std::string(text));
        return it == words.end() ? nullptr : it->second.get();
    }
    // The old rating is counted down before the score is overwritten; afterwards it could no
    // longer be worked out and the counters would drift.
    void SetUserScore(Subword& subword, std::uint8_t score) override {
        --counts[RatingIndex(RatingOf(subword.score))];
        ++counts[RatingIndex(RatingOf(score))];
        subword.score = score;
        subword.state |= subword_state::kUserRated;
    }
    // Takes ownership of the word. The std::move below is only a cast, and the pointer changes
    // hands in the assignment itself, after its text has been read as the key.
    bool AddUserWord(std::unique_ptr<Subword> subword) override {
        ++counts[RatingIndex(RatingOf(subword->score))];
        added.push_back(subword->text);
        words[subword->text] = std::move(subword);
        return true;
    }

    std::map<std::string, std::unique_ptr<Subword>> words;
    std::array<int, kRatingCount> counts{};
    std::vector<std::string> added;
};

TEST(SubwordChangeListTest, ApplyReRatesAndAddsWords) {
    SubwordChangeList list;
    list.Record("EVIL", 1);           // Good (40) to Superb
    list.Record("ZEBRA$N$", 26);      // added word, letters available
    list.Record("QUIZ$N$", 13);       // added word, no Q in the subject
    list.Record("ABSENT", 70);        // re-rating of a word this run does not have
    list.Record("$N$", 5);            // no word at all
    list.Record("zebu$N$", 5);        // not a subword text: small letters
    list.Record("LIVE$N$", 90);       // an added word that the scan found: re-rated
    list.Record("SLEEPS$it$GA", 40);  // codes after each mark

    // Both words start as Good, so that counter begins at 2. It loses both and gains SLEEPS,
    // ending at 1, and all counters together end at 4: two starting words and two added ones.
    FakeStores stores({{"EVIL", 40}, {"LIVE", 30}});
    const LetterCounts subject = LetterCounts::Of("zebra evil sleeps");
    const ApplyOutcome outcome = list.ApplyTo(stores, subject, false);

    EXPECT_TRUE(outcome.reRated);
    // LIVE$N$ does not count as added, although it has the form of an added word, because LIVE was
    // already in the store.
    EXPECT_EQ(outcome.added, 2);
    EXPECT_FALSE(outcome.outOfMemory);
    EXPECT_EQ(stores.added, (std::vector<std::string>{"ZEBRA", "SLEEPS"}));

    const Subword& evil = *stores.words["EVIL"];
    EXPECT_EQ(evil.score, 1);
    EXPECT_TRUE(evil.Has(subword_state::kUserRated));
    EXPECT_EQ(RatingName(evil), "Superb");
    EXPECT_EQ(stores.words["LIVE"]->score, 90);
    // Good lost EVIL and LIVE; Superb, Poor, Excellent (ZEBRA) and Good (SLEEPS) gained.
    EXPECT_EQ(stores.counts, (std::array<int, kRatingCount>{1, 0, 1, 1, 0, 1, 0}));

    const Subword& zebra = *stores.words["ZEBRA"];
    EXPECT_EQ(zebra.score, 26);
    EXPECT_EQ(zebra.scanScore, 26);
    EXPECT_EQ(zebra.groupScore, 26);
    // The entry carries no rarity, so an added word gets 5. All three of its scores come from the
    // recorded value.
    EXPECT_EQ(zebra.rarity, 5);
    EXPECT_EQ(zebra.state, subword_state::kUserRated);
    EXPECT_EQ(zebra.partsOfSpeech, pos::kNoun);
    EXPECT_EQ(zebra.attributes, 0u);

    const Subword& sleeps = *stores.words["SLEEPS"];
    EXPECT_EQ(sleeps.partsOfSpeech, pos::kVerbThird);
    EXPECT_EQ(sleeps.attributes, attr::kStrongSatire | attr::kFlattering);
}

TEST(SubwordChangeListTest, ApplyWithOnlyAddedWordsReportsNoReRating) {
    SubwordChangeList list;
    list.Record("ZEBRA$N$", 26);
    FakeStores stores({});
    EXPECT_FALSE(list.ApplyTo(stores, LetterCounts::Of("zebra"), false).reRated);
    EXPECT_EQ(stores.added, std::vector<std::string>{"ZEBRA"});

    // Without the letters of ZEBRA nothing is added.
    FakeStores none({});
    // The subject has E, B, R and A but no Z, and one missing letter is enough to keep the word
    // out.
    EXPECT_EQ(list.ApplyTo(none, LetterCounts::Of("a bear"), false).added, 0);
}

TEST(SubwordChangeListTest, AddedWordCodes) {
    auto cia = MakeAddedWord("CIA$N$E", 13, false);
    ASSERT_TRUE(cia);
    EXPECT_EQ(cia->text, "CIA");
    EXPECT_EQ(cia->attributes, attr::kUppercase);
    // The third argument decides whether K counts as offensive: with true the attribute is set,
    // with false the same text gives a word without attributes.
    auto rude = MakeAddedWord("RUDE$A$K", 40, true);
    ASSERT_TRUE(rude);
    EXPECT_EQ(rude->attributes, attr::kOffensive);
    EXPECT_EQ(MakeAddedWord("RUDE$A$K", 40, false)->attributes, 0u);
    // The second mark may be missing; the word then has its part of speech and no attributes.
    auto noAttributes = MakeAddedWord("BIG DEAL$N", 26, false);
    ASSERT_TRUE(noAttributes);
    EXPECT_EQ(noAttributes->text, "BIG DEAL");
    EXPECT_EQ(noAttributes->partsOfSpeech, pos::kNoun);
    // No word is made without a mark, from a text with no letter before the mark, or from one with
    // a character such as a full stop.
    EXPECT_FALSE(MakeAddedWord("NO MARK", 5, false));
    EXPECT_FALSE(MakeAddedWord("- '$N$", 5, false));
    EXPECT_FALSE(MakeAddedWord("A.B$N$", 5, false));
}

}  // namespace
}  // namespace quorlax
