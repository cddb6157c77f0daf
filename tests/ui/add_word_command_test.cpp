// AddWord as the Word stage carries it out after the dialog: into the run,
// into the compulsory words it is made of, into a dictionary (created only
// with consent, never outside the dictionaries folder) and into the log.
#include <map>

#include "app/commands/word_commands.h"
#include "engine/words/scoring.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/lists/subword_list.h"
#include "ui/lists/subword_menu.h"
#include "ui/panels/compulsory_bar.h"

namespace quorlax::test {
namespace {

namespace fs = std::filesystem;

// Stands in for what the dialog would hand over. The part-of-speech code is fixed at N, and a call
// that names no dictionary passes an empty one, so the word goes only into the run.
AddWordResult Added(const char* term, bool isSubword, const std::string& dictionary = "",
                    const char* rarity = "5") {
    AddWordResult result;
    result.term = term;
    result.isSubword = isSubword;
    result.posCodes = "N";
    result.rarity = rarity;
    result.dictionary = dictionary;
    return result;
}

class AddWordCommandTest : public ProgramTest {
  protected:
    WordCommands& Commands() { return View().Screens().word->Commands(); }
    // Rates one word through the list's selection, so the selection is cleared first to keep a row
    // picked earlier from being rated too. The ASSERT needs a void function, and when it fails it
    // leaves this helper but not the calling test.
    void MakeCompulsory(const char* text) {
        const int row = Engine().FindSubword(text, true);
        ASSERT_GE(row, 0) << text;
        View().Subwords()->ClearSelection();
        View().Subwords()->SetSelected(static_cast<std::size_t>(row), true);
        Commands().ApplyRating(kCodeCompulsory);
    }
    // Every file under the program folder, with its contents.
    std::map<std::string, std::string> Files() const {
        // Keyed by path, so comparing two of these maps shows a file added or removed as well as
        // one whose contents changed. Directories get no entry.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
            // The symlink test comes first because is_regular_file follows a link and would report
            // on its target.
            if (!entry.is_symlink() && entry.is_regular_file())
                files[entry.path().string()] = FileText(entry.path());
        }
        return files;
    }
};

TEST_F(AddWordCommandTest, DictionariesAreCreatedOnlyWithConsentAndAppendedAfter) {
    ScanSubject("Big deal");
    const fs::path mine = folder_.Dictionaries() / "mine.txt";

    // No to the creation: no file, the run still gets the word.
    messages_.SetAnswer(wxNO);
    Commands().AddWord(Added("gild", true, "mine"));
    EXPECT_FALSE(fs::exists(mine));
    // FindSubword counts rows from 0, as the list does, while SubwordAt counts from 1. That is why
    // the rating is read at row + 1 and the selection at row.
    const int row = Engine().FindSubword("GILD", true);
    ASSERT_GE(row, 0);
    EXPECT_EQ(RatingName(*Engine().SubwordAt(row + 1)), "Superb");
    EXPECT_TRUE(View().Subwords()->IsSelected(static_cast<std::size_t>(row)));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "query");

    // Yes: the header, then the entry; a rarity of 12 is written as 5.
    messages_.SetAnswer(wxYES);
    // This adds gild a second time, so the checks below also cover a repeated word: one dictionary
    // entry and one change of value 1, not 2.
    Commands().AddWord(Added("gild", true, "mine", "12"));
    const std::string created = FileText(mine);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the file begins with this header.
    EXPECT_EQ(created.rfind("! Quorlax custom dictionary: mine\n!\n", 0), 0u);
    // The expected entry is exactly 10 characters with its newline, hence the 10 taken from the
    // end.
    EXPECT_EQ(created.substr(created.size() - 10), "gild,N,,5\n");
    ASSERT_EQ(Engine().dictionaries.entries.size(), 1u);

    // An existing dictionary is appended to without a question.
    messages_.Clear();
    // A rarity of 7 is written as given, unlike the 12 above. The word reaches the file although
    // the subject has no Z or R to spell it with.
    Commands().AddWord(Added("zebra", false, "mine", "7"));
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(FileText(mine), created + "zebra,N,,7\n");
    EXPECT_EQ(Engine().FindSubword("ZEBRA", true), -1) << "not spelt from the subject";
    // Three calls leave two lines: the one whose dictionary was declined is not logged. The name
    // comes first, then the entry as the dictionary has it, with the rarity already brought to 5.
    EXPECT_EQ(FileText(folder_.Dictionaries() / "addedwords.dat"),
              "mine,gild,N,,5\nmine,zebra,N,,7\n");

    // The change list holds the added word once, with its codes.
    const SubwordChange* change = Engine().subwordChanges.Find("GILD$N$");
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->value, 1);
}

TEST_F(AddWordCommandTest, HostileDictionaryNamesWriteNothing) {
    ScanSubject("Big deal");
    // With Yes as the standing answer, a missing file cannot be put down to refused consent.
    messages_.SetAnswer(wxYES);
    // A directory takes the path that the name "folder" leads to, so the last case fails on what
    // is on disk and not on its spelling.
    fs::create_directories(folder_.Dictionaries() / "folder.txt");
    const auto before = Files();
    // The explicit length of 3 keeps the null character inside the name; built from the bare
    // literal, the string would end after the a.
    const std::string names[] = {
        "../x",  "/tmp/quorlax-absolute", "a/b", "a\\b", std::string("a\0b", 3), "a\nb", ".hidden",
        "folder"};
    for (const std::string& name : names) {
        messages_.Clear();
        Commands().AddWord(Added("bald", true, name));
        ASSERT_EQ(messages_.Messages().size(), 1u) << name;
        EXPECT_EQ(messages_.Messages()[0].caption, "Error") << name;
        EXPECT_EQ(Files(), before) << name;
    }
    // This path lies outside the program folder, where the comparison of Files() cannot see it.
    EXPECT_FALSE(fs::exists("/tmp/quorlax-absolute.txt"));
    // The run still has the word.
    EXPECT_GE(Engine().FindSubword("BALD", true), 0);
}

TEST_F(AddWordCommandTest, APhraseTakesThePlaceOfTheCompulsoryWordsItIsMadeOf) {
    ScanSubject("Big deal");
    MakeCompulsory("BIG");
    MakeCompulsory("DEAL");
    ASSERT_EQ(View().Compulsory()->ButtonCount(), 2);

    Commands().AddWord(Added("big deal", true));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Your word has been incorporated into the compulsory word list.");
    // The phrase needs the letters of both words, so it can only stand in place of them: two
    // entries become one. The engine keeps the text in upper case while the button shows it in
    // lower case.
    ASSERT_EQ(Engine().compulsoryWords.size(), 1u);
    EXPECT_EQ(Engine().compulsoryWords[0]->text, "BIG DEAL");
    ASSERT_EQ(View().Compulsory()->ButtonCount(), 1);
    EXPECT_EQ(View().Compulsory()->ButtonAt(0)->GetLabel(), "big deal");
    // The list must follow the engine after the exchange, or its rows would no longer match the
    // engine's words.
    EXPECT_EQ(static_cast<int>(View().Subwords()->GetRowCount()), Engine().SubwordCount());
}

TEST_F(AddWordCommandTest, AWordBesideOneCompulsoryWordWaitsForItsRelease) {
    ScanSubject("Big deal");
    MakeCompulsory("BIG");
    Commands().AddWord(Added("gild", true));  // needs the G that BIG holds
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Your word has been added but cannot be displayed or used until the compulsory "
              "word is released.");
    Commands().ReleaseCompulsory(0);
    EXPECT_GE(Engine().FindSubword("GILD", true), 0);
}

TEST_F(AddWordCommandTest, AWordTheFiltersLeaveOutSaysSo) {
    // The click gives the field the keyboard focus for the simulated typing. Both come before the
    // scan, so that the run is made with the filter in force.
    Click(View().Input()->FindWindow(IDC_MIN_WORD_LENGTH));
    wxUIActionSimulator().Text("5");
    ScanSubject("Big deal");
    // Stops here if the typed length did not reach the settings, since the message below depends
    // on it: gild has 4 letters and the minimum is 5.
    ASSERT_TRUE(Engine().settings.minWordLength);
    Commands().AddWord(Added("gild", true));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Your word has been added but cannot be displayed or used while the word filters "
              "set at the Input stage leave it out.");
    EXPECT_LT(Engine().FindSubword("GILD", true), 0);
}

}  // namespace
}  // namespace quorlax::test
