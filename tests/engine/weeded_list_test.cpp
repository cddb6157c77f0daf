#include "engine/files/weeded_list.h"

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

constexpr char kSubject[] = "Clint Eastwood";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Texts(const WeededList& list) {
    std::vector<std::string> texts;
    for (const auto& entry : list.Entries())
        texts.push_back(entry.text);
    return texts;
}

Anagram Kept(const std::string& text) {
    Anagram anagram;
    anagram.displayText = text;
    return anagram;
}

bool Weeded(const Anagram& anagram) {
    return anagram.HasMark(anagram_mark::kWeeded);
}

TEST(WeededListTest, FilePath) {
    EXPECT_EQ(WeedFilePath("/p/data/", "clint_eastwood"), "/p/data/clint_eastwood_weed");
}

TEST(WeededListTest, LoadsAnagramsOfTheSubjectOnly) {
    const std::string anagram246 = "Old West action" + std::string(231, '.');
    struct Case {
        const char* name;
        std::string bytes;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.Write("data/clint_eastwood_weed", c.bytes);
        WeededList list;
        list.AddEntry("left over");
        ASSERT_TRUE(list.Load(path, kSubject));
        EXPECT_EQ(Texts(list), c.expect);
        EXPECT_TRUE(list.Clean());
        for (const auto& entry : list.Entries())
            EXPECT_EQ(entry.anagram, nullptr);
    }
}

TEST(WeededListTest, MissingFileChangesNothing) {
    WeededList list;
    list.AddEntry("Old West action.");
    EXPECT_FALSE(list.Load("/nonexistent/folder/x_weed", kSubject));
    EXPECT_EQ(Texts(list), std::vector<std::string>{"Old West action."});
    EXPECT_FALSE(list.Clean());
}

TEST(WeededListTest, SaveKeepsOnlyValidLinesAndEmptyDeletes) {
    ScratchFolder folder;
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

    const int all[] = {0, 1};
    again.EraseEntries(all);
    EXPECT_FALSE(again.Clean());
    ASSERT_TRUE(again.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(again.Clean());
}

TEST(WeededListTest, FailedSaveKeepsFileAndUnsavedState) {
    ScratchFolder folder;
    const std::string path = folder.Write("data/clint_eastwood_weed", "Old West action.\n");
    WeededList list;
    list.AddEntry("Wild octet, Sona");
    EXPECT_FALSE(list.Save(folder.Path() + "missing/clint_eastwood_weed"));
    EXPECT_FALSE(list.Clean());
    EXPECT_EQ(ReadAll(path), "Old West action.\n");
}

TEST(WeededListTest, AdditionsRefuseExactRepeatsOnly) {
    WeededList list;
    Anagram anagram = Kept("Old West action.");
    EXPECT_TRUE(list.SendStraight(anagram));
    EXPECT_TRUE(Weeded(anagram));
    EXPECT_EQ(list.Entry(0).anagram, &anagram);
    EXPECT_FALSE(list.Clean());

    list.MarkClean();
    EXPECT_FALSE(list.SendStraight(anagram));
    EXPECT_FALSE(list.AddEntry("Old West action."));
    EXPECT_TRUE(list.Clean());
    EXPECT_TRUE(list.AddEntry("Old west action!"));
    EXPECT_EQ(list.Entry(1).anagram, nullptr);
    EXPECT_EQ(list.FindEntry("Old west action!"), 1);
    EXPECT_EQ(list.FindEntry("old west action!"), -1);

    // Bytes that would end a line of the file cannot enter an entry.
    EXPECT_TRUE(list.AddEntry("Wild\noctet\r,\xff Sona"));
    EXPECT_EQ(list.Entry(2).text, "Wild octet ,  Sona");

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
    EXPECT_TRUE(list.ReplaceEntryText(1, "Old West action."));
    EXPECT_FALSE(list.Clean());
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Old West action.", "Old West action."}));
    EXPECT_TRUE(list.ReplaceEntryText(0, std::string(300, 'b')));
    EXPECT_EQ(list.Entry(0).text.size(), kMaxEditedWeededText);
    EXPECT_EQ(list.Entry(0).anagram, &anagram);  // the link stays
    EXPECT_FALSE(list.ReplaceEntryText(2, "x"));
    EXPECT_FALSE(list.ReplaceEntryText(-1, "x"));
}

TEST(WeededListTest, EraseShiftsIndicesAndFollowsMarks) {
    WeededList list;
    Anagram shared = Kept("Old West action.");
    for (const char* text : {"e0", "e1", "e2", "e3", "e4", "e5", "e6"})
        list.AddEntry(text);
    list.SendStraight(shared);                   // 7
    list.AddEntry("Old west action!", &shared);  // 8: a second entry on one anagram
    list.MarkClean();

    const int some[] = {1, 2, 5};
    EXPECT_FALSE(list.EraseEntries(some));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"e0", "e3", "e4", "e6", "Old West action.",
                                                     "Old west action!"}));
    EXPECT_FALSE(list.Clean());

    const int first[] = {4};
    EXPECT_FALSE(list.EraseEntries(first));  // the other entry keeps it red
    EXPECT_TRUE(Weeded(shared));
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

    list.Entry(0).anagram = &anagram;
    list.Release();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Clean());
    EXPECT_FALSE(Weeded(anagram));
}

}  // namespace
}  // namespace quorlax
