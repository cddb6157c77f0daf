/*
 * Exercises WeededList, a list of text entries in which an entry may hold a pointer to the Anagram
 * it was made from. Entries arrive by loading a file, by typing, by sending one anagram or by
 * dropping several, and a linked anagram carries the kWeeded mark. The tests therefore check three
 * pieces of state together: the texts in order, the links with their marks, and the Clean flag
 * that says whether there are unsaved changes. File tests write raw bytes into a scratch folder,
 * load them against a fixed subject and read the bytes back after a save.
 */
#include "engine/anagrams/weeded_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

using testing::ScratchFolder;

// Its 13 letters (a c d e i l n o o s t t w) are those of both "Old West action" and "Wild octet,
// Sona", so either text loads, whatever its capitals and punctuation. One letter too many, as in
// "Old West actions", makes a line invalid.
constexpr char kSubject[] = "Clint Eastwood";

// Binary mode keeps \r, \0 and 0xff as they are on disk. A file that can't be opened reads as an
// empty string, so a test for a deleted file has to ask the file system instead.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the texts in list order and leaves the links out, so tests that care about links check
// Entry(i).anagram separately.
std::vector<std::string> Texts(const WeededList& list) {
    std::vector<std::string> texts;
    for (const auto& entry : list.Entries())
        texts.push_back(entry.text);
    return texts;
}

// Sets nothing but the display text. The list stores the address of the anagram it is given, so a
// test must hold the result in a variable that outlives the link.
Anagram Kept(const std::string& text) {
    Anagram anagram;
    anagram.displayText = text;
    return anagram;
}

// Reads the mark on the anagram itself, which can differ from the link in the list: ClearLinks
// drops the link and leaves the mark.
bool Weeded(const Anagram& anagram) {
    return anagram.HasMark(anagram_mark::kWeeded);
}

// Repeats a piece of several bytes, which the count-and-character constructor of std::string can't
// do. It is needed for two-byte UTF-8 sequences such as "\xc2\xbd".
std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The folder must bring its own trailing slash: the parts are joined as they stand, with "_weed"
// at the end.
TEST(WeededListTest, FilePath) {
    EXPECT_EQ(WeedFilePath("/p/data/", "clint_eastwood"), "/p/data/clint_eastwood_weed");
}

TEST(WeededListTest, LoadsAnagramsOfTheSubjectOnly) {
    // "Old West action" has 15 characters, so 231 dots bring the line to exactly 246, the longest
    // that fits.
    const std::string anagram246 = "Old West action" + std::string(231, '.');
    struct Case {
        const char* name;
        // Raw file bytes. A case holding a zero byte must give its length, since a plain literal
        // would end there: 18 bytes up to the first newline and 17 for the second line make 35.
        std::string bytes;
        // Texts expected after loading, as UTF-8. For the Latin-1 cases that is 12 + 2 x 127 + 3 =
        // 269 bytes, over the limit of 246, against 12 + 2 x 100 + 3 = 215, which fits.
        std::vector<std::string> expect;
    } cases[] = {
        {"plain", "Old West action.\nOld west action!\n", {"Old West action.", "Old west action!"}},
        {"not an anagram", "Old West actions.\nOld West action.\n", {"Old West action."}},
        {"exact repeats dropped", "Old West action.\nOld West action.\n", {"Old West action."}},
        {"CR only and mixed",
         "Old West action.\rWild octet, Sona\r\n\n",
         {"Old West action.", "Wild octet, Sona"}},
        {"byte 255 ends a line",
         "Old West action.\xffWild octet, Sona",
         {"Old West action.", "Wild octet, Sona"}},
        {"byte 0 spoils only its line",
         std::string("Old West\0 action.\nWild octet, Sona\n", 35),
         {"Wild octet, Sona"}},
        {"246 characters fit", anagram246 + "\n", {anagram246}},
        // The 247th character ends the line and is lost; the rest is a line of its own.
        {"long line split",
         anagram246 + "X" + "Old West action\n",
         {anagram246, "Old West action"}},
        {"300 characters, first part not an anagram",
         std::string(246, '.') + "X" + std::string(53, '.') + "\n",
         {}},
        {"10,000-byte line", std::string(10000, 'a') + "\nOld West action\n", {"Old West action"}},
        // The limit counts the line's text as UTF-8: 8-bit bytes grow as they
        // become it, and what is loaded must read back the same after a save.
        {"Latin-1 line that grows past the limit",
         "Old West act" + std::string(127, '\xbd') + "ion\n",
         {}},
        {"Latin-1 line within the limit",
         "Old West act" + std::string(100, '\xbd') + "ion\n",
         {"Old West act" + Repeated("\xc2\xbd", 100) + "ion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.Write("data/clint_eastwood_weed", c.bytes);
        WeededList list;
        // An entry from before the load, missing from every expected result: a successful Load
        // replaces the contents instead of adding to them.
        list.AddEntry("left over");
        ASSERT_TRUE(list.Load(path, kSubject));
        EXPECT_EQ(Texts(list), c.expect);
        // The entry typed before the load was an unsaved change. After the load the list matches
        // what was read, so it counts as clean, even where lines were rejected.
        EXPECT_TRUE(list.Clean());
        // The file holds text alone, so a loaded entry has no anagram to point to.
        for (const auto& entry : list.Entries())
            EXPECT_EQ(entry.anagram, nullptr);
    }
}

// A failed Load must return false before it touches the list. If it cleared first, a missing file
// would cost the user the unsaved entries, and a clean flag would hide the loss.
TEST(WeededListTest, MissingFileChangesNothing) {
    WeededList list;
    list.AddEntry("Old West action.");
    EXPECT_FALSE(list.Load("/nonexistent/folder/x_weed", kSubject));
    EXPECT_EQ(Texts(list), std::vector<std::string>{"Old West action."});
    EXPECT_FALSE(list.Clean());
}

TEST(WeededListTest, SaveKeepsOnlyValidLinesAndEmptyDeletes) {
    ScratchFolder folder;
    // Four lines with three different endings: \r\n, \n and a final 0xff. One is no anagram and
    // one is a repeat, so two entries load, and the save writes each with a plain \n.
    const std::string path = folder.Write("data/clint_eastwood_weed",
                                          "Old West action.\r\nNot this one\nOld West action.\n"
                                          "Wild octet, Sona\xff");
    WeededList list;
    ASSERT_TRUE(list.Load(path, kSubject));
    ASSERT_TRUE(list.Save(path));
    EXPECT_EQ(ReadAll(path), "Old West action.\nWild octet, Sona\n");

    WeededList again;
    ASSERT_TRUE(again.Load(path, kSubject));
    EXPECT_EQ(Texts(again), Texts(list));

    // Both loaded entries, which leaves the list empty but with a change still to save.
    const int all[] = {0, 1};
    again.EraseEntries(all);
    EXPECT_FALSE(again.Clean());
    // Saving an empty list removes the file and still reports success, after which the list is
    // clean. No empty file is left behind.
    ASSERT_TRUE(again.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(again.Clean());
}

TEST(WeededListTest, FailedSaveKeepsFileAndUnsavedState) {
    ScratchFolder folder;
    const std::string path = folder.Write("data/clint_eastwood_weed", "Old West action.\n");
    WeededList list;
    list.AddEntry("Wild octet, Sona");
    // The folder "missing" is never created, so the file can't be written. Save must report that
    // and leave the list unsaved, or the entry would be lost without a warning on closing.
    EXPECT_FALSE(list.Save(folder.Path() + "missing/clint_eastwood_weed"));
    EXPECT_FALSE(list.Clean());
    EXPECT_EQ(ReadAll(path), "Old West action.\n");
}

TEST(WeededListTest, AdditionsRefuseExactRepeatsOnly) {
    WeededList list;
    Anagram anagram = Kept("Old West action.");
    // SendStraight takes the display text as it is, links the new entry to the anagram and marks
    // the anagram as weeded.
    EXPECT_TRUE(list.SendStraight(anagram));
    EXPECT_TRUE(Weeded(anagram));
    EXPECT_EQ(list.Entry(0).anagram, &anagram);
    EXPECT_FALSE(list.Clean());

    // Resetting the flag here makes the next checks meaningful: a refused addition must not turn a
    // clean list into an unsaved one.
    list.MarkClean();
    EXPECT_FALSE(list.SendStraight(anagram));
    EXPECT_FALSE(list.AddEntry("Old West action."));
    EXPECT_TRUE(list.Clean());
    // Repeats are compared byte for byte, so another capital or punctuation mark makes a new
    // entry. FindEntry below is just as strict and gives -1 for a text that differs in one
    // capital.
    EXPECT_TRUE(list.AddEntry("Old west action!"));
    EXPECT_EQ(list.Entry(1).anagram, nullptr);
    EXPECT_EQ(list.FindEntry("Old west action!"), 1);
    EXPECT_EQ(list.FindEntry("old west action!"), -1);

    // Bytes that would end a line of the file cannot enter an entry.
    EXPECT_TRUE(list.AddEntry("Wild\noctet\r,\xff Sona"));
    // Each of \n, \r and 0xff becomes one space and the spaces already there stay, hence one space
    // before the comma and two after it.
    EXPECT_EQ(list.Entry(2).text, "Wild octet ,  Sona");

    // An overlong text is accepted, not refused, and what is stored is exactly kMaxWeededText
    // bytes long.
    Anagram longOne = Kept(std::string(259, 'a'));
    EXPECT_TRUE(list.SendStraight(longOne));
    EXPECT_EQ(list.Entry(3).text.size(), kMaxWeededText);
}

TEST(WeededListTest, ReplaceEntryTextCanMakeRepeats) {
    WeededList list;
    Anagram anagram = Kept("Old West action.");
    list.SendStraight(anagram);
    list.AddEntry("Wild octet, Sona");
    list.MarkClean();
    // Unlike an addition, an edit isn't checked against the other entries, so two equal texts can
    // stand side by side. Code that looks an entry up by its text can't assume that it is unique.
    EXPECT_TRUE(list.ReplaceEntryText(1, "Old West action."));
    EXPECT_FALSE(list.Clean());
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Old West action.", "Old West action."}));
    // Edits have a limit of their own, kMaxEditedWeededText, and a longer text is cut to it while
    // the call still succeeds.
    EXPECT_TRUE(list.ReplaceEntryText(0, std::string(300, 'b')));
    EXPECT_EQ(list.Entry(0).text.size(), kMaxEditedWeededText);
    EXPECT_EQ(list.Entry(0).anagram, &anagram);  // the link stays
    // Two entries make 0 and 1 the valid indices. One past the end and a negative index are both
    // refused with false.
    EXPECT_FALSE(list.ReplaceEntryText(2, "x"));
    EXPECT_FALSE(list.ReplaceEntryText(-1, "x"));
}

TEST(WeededListTest, EraseShiftsIndicesAndFollowsMarks) {
    WeededList list;
    Anagram shared = Kept("Old West action.");
    for (const char* text : {"e0", "e1", "e2", "e3", "e4", "e5", "e6"})
        list.AddEntry(text);
    // The seven typed entries take indices 0 to 6, so this one gets 7.
    list.SendStraight(shared);                   // 7
    list.AddEntry("Old west action!", &shared);  // 8: a second entry on one anagram
    list.MarkClean();

    // The indices refer to the list as it was before the call. Erasing one at a time in this order
    // without correcting for the shift would remove e1, e3 and the first linked entry instead of
    // e1, e2 and e5.
    const int some[] = {1, 2, 5};
    EXPECT_FALSE(list.EraseEntries(some));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"e0", "e3", "e4", "e6", "Old West action.",
                                                     "Old west action!"}));
    EXPECT_FALSE(list.Clean());

    // With three entries gone, the linked ones have moved from 7 and 8 to 4 and 5. An anagram
    // keeps its mark while another entry still points to it, and the call returns false because no
    // mark was taken off.
    const int first[] = {4};
    EXPECT_FALSE(list.EraseEntries(first));  // the other entry keeps it red
    EXPECT_TRUE(Weeded(shared));
    // The last linked entry has moved from 5 to 4. Naming it twice must not erase a neighbour that
    // shifts into its place, and the result is true because this call unmarks the anagram.
    const int other[] = {4, 4, 99, -1};  // repeats and strays are passed over
    EXPECT_TRUE(list.EraseEntries(other));
    EXPECT_FALSE(Weeded(shared));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"e0", "e3", "e4", "e6"}));
}

TEST(WeededListTest, UnlinkForgetsOneAnagram) {
    WeededList list;
    Anagram first = Kept("Old West action.");
    Anagram second = Kept("Wild octet, Sona");
    list.SendStraight(first);
    list.AddEntry("Old west action!", &first);
    list.SendStraight(second);
    // Has to clear every entry that points to this anagram, not just the first one found, or a
    // stale pointer would remain. The entries themselves stay in the list.
    list.Unlink(first);
    EXPECT_EQ(list.Entry(0).anagram, nullptr);
    EXPECT_EQ(list.Entry(1).anagram, nullptr);
    EXPECT_EQ(list.Entry(2).anagram, &second);
    EXPECT_FALSE(list.IsLinked(first));
    EXPECT_TRUE(list.IsLinked(second));
}

TEST(WeededListTest, ReleaseAndClearLinks) {
    WeededList list;
    Anagram anagram = Kept("Old West action.");
    list.SendStraight(anagram);
    list.ClearLinks();
    EXPECT_EQ(list.Entry(0).anagram, nullptr);
    EXPECT_TRUE(Weeded(anagram));  // the anagram may be gone: it is not touched

    // The link is put back by hand so that Release has an anagram to unmark. In contrast to
    // ClearLinks, Release writes to the linked anagrams, so they must still exist when it is
    // called.
    list.Entry(0).anagram = &anagram;
    list.Release();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Clean());
    EXPECT_FALSE(Weeded(anagram));
}

TEST(WeededListTest, DropTakesAtMostTwoHundred) {
    struct Case {
        const char* name;
        std::size_t dropped;
        bool tooMany;
    } cases[] = {
        {"one", 1, false},
        {"two hundred", kMaxDroppedAnagrams, false},
        {"two hundred and one", kMaxDroppedAnagrams + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sized once before any address is taken. Growing the vector later could move the anagrams
        // and leave the pointers in dropped dangling.
        std::vector<Anagram> kept(c.dropped);
        std::vector<Anagram*> dropped;
        for (std::size_t i = 0; i < c.dropped; ++i) {
            // Distinct texts, so that no anagram is passed over as a repeat and the count tests
            // the limit alone.
            kept[i].displayText = "anagram " + std::to_string(i);
            dropped.push_back(&kept[i]);
        }
        WeededList list;
        const DropOutcome outcome = list.Drop(dropped);
        EXPECT_EQ(outcome.tooMany, c.tooMany);
        // Too many anagrams refuse the whole drop instead of taking the first 200: no entry is
        // added, no mark is set and the list stays clean.
        EXPECT_EQ(list.Count(), c.tooMany ? 0 : static_cast<int>(c.dropped));
        EXPECT_EQ(list.Clean(), c.tooMany);
        EXPECT_EQ(Weeded(kept.back()), !c.tooMany);
    }
}

TEST(WeededListTest, DropPassesOverEntriesAlreadyThere) {
    Anagram first = Kept("Old West action.");
    Anagram second = Kept("Wild octet, Sona");
    Anagram third = Kept("Old west action!");
    WeededList list;
    list.AddEntry("Wild octet, Sona");  // typed, so not linked
    Anagram* dropped[] = {&first, &second, &third, &first};
    const DropOutcome outcome = list.Drop(dropped);
    // One flag for each dropped anagram, in the order given. The second matches the typed entry,
    // and the fourth repeats the first, which this same drop has just added.
    EXPECT_EQ(outcome.added, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Wild octet, Sona", "Old West action.",
                                                     "Old west action!"}));
    EXPECT_EQ(list.Entry(0).anagram, nullptr);
    EXPECT_FALSE(Weeded(second));  // the entry was not made from it
    EXPECT_TRUE(Weeded(first));
    EXPECT_TRUE(Weeded(third));
}

TEST(WeededListTest, SendPreparedLinksOnlyTheAnagramsOwnWords) {
    struct Case {
        const char* name;
        std::string text;
        bool linked;
        // Display text expected on the anagram afterwards. When the sent text has the same words,
        // ignoring order, capitals and punctuation, the anagram takes it over; otherwise its own
        // text stays.
        std::string displayAfter;
    } cases[] = {
        {"unchanged", "Old West action.", true, "Old West action."},
        {"punctuation and capitals", "Old west action!", true, "Old west action!"},
        {"words reordered", "Action: old west.", true, "Action: old west."},
        {"other words of the same letters", "Wild octet, Sona", false, "Old West action."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Anagram anagram = Kept("Old West action.");
        WeededList list;
        const PreparedSend send = list.SendPrepared(anagram, c.text);
        EXPECT_EQ(send.linked, c.linked);
        EXPECT_TRUE(send.added);
        EXPECT_EQ(anagram.displayText, c.displayAfter);
        EXPECT_EQ(Weeded(anagram), c.linked);
        ASSERT_EQ(Texts(list), std::vector<std::string>{c.text});
        // An entry made of other words is still added, but it doesn't belong to this anagram, so
        // it gets neither link nor mark.
        EXPECT_EQ(list.Entry(0).anagram, c.linked ? &anagram : nullptr);

        // Sent again: nothing is added, and the anagram keeps its mark.
        list.MarkClean();
        const PreparedSend again = list.SendPrepared(anagram, c.text);
        EXPECT_FALSE(again.added);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(Weeded(anagram), c.linked);
        EXPECT_TRUE(list.Clean());
    }
}

TEST(WeededListTest, SendPreparedMarksAnAnagramWhoseTextIsThereAlready) {
    // The entry came from the file, so it has no link; the anagram is still
    // marked, as the list holds its words.
    Anagram anagram = Kept("Old West action.");
    WeededList list;
    list.AddEntry("Old west action!");
    // linked and added are independent answers. Nothing is added here, yet the words match, so the
    // anagram is marked and takes the sent text as its display text.
    const PreparedSend send = list.SendPrepared(anagram, "Old west action!");
    EXPECT_TRUE(send.linked);
    EXPECT_FALSE(send.added);
    EXPECT_TRUE(Weeded(anagram));
    EXPECT_EQ(anagram.displayText, "Old west action!");
}

TEST(WeededListTest, DamagedLinesAreKeptAsideAndSurviveTheNextSave) {
    ScratchFolder folder;
    // 15 + 285 makes 300 characters, 54 more than an entry can hold.
    const std::string long300 = "Old West action" + std::string(285, '.');
    const std::string bytes = "Old West action.\nOld West actions?\n" +
                              std::string("Wild\0octet, Sona\n", 17) + long300 +
                              "\nWild octet, Sona\n";
    const std::string path = folder.Write("data/clint_eastwood_weed", bytes);
    const std::string aside = WeedAsidePath(path);

    WeededList list;
    ASSERT_TRUE(list.Load(path, kSubject));
    // Everything that is an anagram loads (the long line's first 246
    // characters included); the rest is kept aside whole.
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Old West action.", long300.substr(0, 246),
                                                     "Wild octet, Sona"}));
    EXPECT_TRUE(list.Clean());
    // In file order. The long line is here as well as in the list, because its characters after
    // the 246th would otherwise vanish with the next save.
    const std::string keptAside =
        "Old West actions?\n" + std::string("Wild\0octet, Sona\n", 17) + long300 + "\n";
    EXPECT_EQ(ReadAll(aside), keptAside);

    // The next save rewrites the weed file; what was kept aside stays.
    list.AddEntry("Old west action!");
    ASSERT_TRUE(list.Save(path));
    EXPECT_EQ(ReadAll(aside), keptAside);

    // Reading the same damaged lines again adds nothing to the aside file;
    // new ones are added after the old.
    folder.Write("data/clint_eastwood_weed", bytes + "Not this one\n");
    // The three damaged lines are in the weed file again, but lines already kept aside are
    // recognised, so repeated loads don't make the aside file grow.
    ASSERT_TRUE(list.Load(path, kSubject));
    EXPECT_EQ(ReadAll(aside), keptAside + "Not this one\n");

    // An aside file that is a link is neither read nor written through.
    ScratchFolder linked;
    const std::string linkedPath = linked.Write("data/x_weed", "Not this one\n");
    const std::string elsewhere = linked.Write("elsewhere", "kept\n");
    // The aside path now leads to a file outside the weed file's folder. Load still succeeds, the
    // target keeps its content and the link isn't replaced by a regular file.
    std::filesystem::create_symlink(elsewhere, WeedAsidePath(linkedPath));
    ASSERT_TRUE(list.Load(linkedPath, kSubject));
    EXPECT_EQ(ReadAll(elsewhere), "kept\n");
    EXPECT_TRUE(std::filesystem::is_symlink(WeedAsidePath(linkedPath)));

    // A clean file sets nothing aside.
    ScratchFolder clean;
    // A blank line holds nothing worth keeping, so it doesn't count as damage and no aside file is
    // created.
    const std::string cleanPath = clean.Write("data/x_weed", "Old West action.\n\n");
    ASSERT_TRUE(list.Load(cleanPath, kSubject));
    EXPECT_FALSE(std::filesystem::exists(WeedAsidePath(cleanPath)));
}

}  // namespace
}  // namespace quorlax
