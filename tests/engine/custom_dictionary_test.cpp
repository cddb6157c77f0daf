#include "engine/lexicon/custom_dictionary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/trace.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;

class DictionaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("quorlax_dict_" + std::to_string(::getpid()) + "_" +
                                            info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string Folder() const { return dir_.string() + "/"; }
    std::string PathOf(const std::string& fileName) const { return (dir_ / fileName).string(); }

    void Write(const std::string& fileName, const std::string& content) const {
        std::ofstream out(dir_ / fileName, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }

    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Every entry text the reader produces until it says all is read; a
    // reader that never finishes fails the test instead of hanging it.
    static std::vector<std::string> ReadAll(const DictionaryList& list, DictionaryReader& reader,
                                            std::string* message = nullptr,
                                            std::size_t maxCalls = 100000) {
        std::vector<std::string> entries;
        std::string out;
        std::string text;
        for (std::size_t calls = 0; !reader.AllRead(); ++calls) {
            if (calls == maxCalls) {
                ADD_FAILURE() << "reader did not finish";
                break;
            }
            if (reader.NextDictionaryEntry(list, out, text)) {
                entries.push_back(out);
            } else {
                EXPECT_TRUE(out.empty());
            }
        }
        if (message)
            *message = text;
        return entries;
    }

    std::vector<std::string> ReadOne(const std::string& fileName, const std::string& content) {
        Write(fileName, content);
        DictionaryList list;
        PopulateDictionaryList(Folder(), list);
        for (auto& d : list.entries)
            d.selected = d.name + ".txt" == fileName;
        DictionaryReader reader;
        return ReadAll(list, reader);
    }

    fs::path dir_;
};

using Entries = std::vector<std::string>;

TEST_F(DictionaryTest, LinesToEntryTexts) {
    const std::string longWord(200, 'a');
    const std::string cutWord(177, 'A');
    struct Case {
        const char* name;
        std::string content;
        Entries expect;
    } cases[] = {
        {"capitalised word with code and rarity", "London,N,,3\n", {"LONDON3*D#N"}},
        {"uppercase word, missing fields", "CIA,N\n", {"CIA5*E#N"}},
        {"single small letter gets neither mark", "x\n", {"X5*#"}},
        {"single capital is uppercase", "A\n", {"A5*E#"}},
        {"second character decides",
         "McDonald\nO'Brien\nABC def\nnASA\n",
         {"MCDONALD5*D#", "O'BRIEN5*D#", "ABC DEF5*E#", "NASA5*#"}},
        {"indented comment line", "  ! a note\nword\n", {"WORD5*#"}},
        {"comment after dropped characters", "12 !note\nword\n", {"WORD5*#"}},
        {"mark after the word is dropped", "word!\n", {"WORD5*#"}},
        {"letter as rarity gives 5", "word,N,,x\n", {"WORD5*#N"}},
        {"spaces before the rarity", "word,N,, 7\n", {"WORD7*#N"}},
        {"rest of line after the rarity is the next entry",
         "alpha,N,,3 beta\n",
         {"ALPHA3*#N", "BETA5*#"}},
        {"attributes and rarity", "ugly,A,G,2\n", {"UGLY2*G#A"}},
        {"CR LF line ends", "one,N\r\ntwo,p\r\n", {"ONE5*#N", "TWO5*#p"}},
        {"CR only line ends", "one\rtwo\r", {"ONE5*#", "TWO5*#"}},
        {"LF CR line ends, no final line end", "one\n\rtwo", {"ONE5*#", "TWO5*#"}},
        {"blank lines", "\n\n\none\n\n\n", {"ONE5*#"}},
        {"other characters dropped, inner spaces kept",
         "   c3po's  x-ray\t   ,N\n",
         {"CPO'S  X-RAY5*#N"}},
        {"attribute string holds at most 10",
         "word,N,SGAFLNYUKV\nWord,N,SGAFLNYUKV\n",
         {"WORD5*SGAFLNYUK#N", "WORD5*DSGAFLNYU#N"}},
        {"# among attributes is dropped", "word,N,S#G,2\n", {"WORD2*SG#N"}},
        {"word cut after 177 characters", longWord + ",N,,2\n", {cutWord + "2*#N"}},
        {"line without a word still yields an entry", ",N,,3\nword\n", {"3*#N", "WORD5*#"}},
        {"a comma after the rarity starts an empty word",
         "word,N,,5,extra\n",
         {"WORD5*#N", "5*#extra"}},
        {"accented letters read as their base letters, UTF-8 and 8-bit alike",
         "Caf\xc3\xa9\n\xc3\x89lan,N\nCaf\xe9,N\nStra\xc3\x9f"
         "e\n",
         {"CAFE5*D#", "ELAN5*D#N", "CAFE5*D#N", "STRASSE5*D#"}},
        {"characters of other scripts are dropped", "\xce\xa9mega \xe6\x97\xa5\n", {"MEGA5*#"}},
        // A dropped character before a space leaves no space at the front.
        {"8-bit non-letters before a space",
         "\xaa vile,A,,0\n\xba vile\n\xa9 vile\n\x80 vile\n\xb5 vile\n\xa0vile\n",
         {"VILE0*#A", "VILE5*#", "VILE5*#", "VILE5*#", "VILE5*#", "VILE5*#"}},
        {"UTF-8 non-letters before a space",
         "\xc2\xaa Vile\n\xe2\x82\xac vile\n\xc2\xb5 vile\n\xc2\xa0vile\n",
         {"VILE5*D#", "VILE5*#", "VILE5*#", "VILE5*#"}},
        {"only comments", "! one\n!two\n", {}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadOne("mine.txt", c.content), c.expect);
    }
}

TEST_F(DictionaryTest, EntryTextLengthLimit) {
    // word + attributes + codes + 2 must stay below 256.
    const std::string fits = "ab," + std::string(250, 'N') + "\nnext\n";
    EXPECT_EQ(ReadOne("fits.txt", fits), (Entries{"AB5*#" + std::string(250, 'N'), "NEXT5*#"}));
    const std::string tooLong = "ab," + std::string(251, 'N') + "\nnext\n";
    EXPECT_EQ(ReadOne("long.txt", tooLong), Entries{"NEXT5*#"});
    const std::string cutCodes = "ab," + std::string(400, 'N') + ",S,1\nnext\n";
    EXPECT_EQ(ReadOne("cut.txt", cutCodes), Entries{"NEXT5*#"});
}

TEST_F(DictionaryTest, LexNamedDictionariesCarryNoCustomMark) {
    EXPECT_EQ(ReadOne("lexextra.txt", "London,N,,3\n"), Entries{"LONDON3D#N"});
    EXPECT_EQ(ReadOne("LeXicon2.txt", "tree\n"), Entries{"TREE5#"});
    EXPECT_EQ(ReadOne("extra.txt", "London,N,,3\n"), Entries{"LONDON3*D#N"});
    EXPECT_TRUE(IsLexiconNamed("LEX"));
    EXPECT_FALSE(IsLexiconNamed("le"));
    EXPECT_FALSE(IsLexiconNamed("alex"));
}

TEST_F(DictionaryTest, ReadsSelectedDictionariesInListOrder) {
    Write("a.txt", "alpha\n");
    Write("b.txt", "beta\n");
    Write("c.txt", "gamma\n");
    Write("lexd.txt", "delta");
    DictionaryList list;
    ASSERT_EQ(PopulateDictionaryList(Folder(), list), 4);
    list.entries[0].selected = true;
    list.entries[2].selected = true;
    list.entries[3].selected = true;

    DictionaryReader reader;
    EXPECT_FALSE(reader.FileOpen());
    EXPECT_EQ(reader.DictionaryIndex(), -1);
    std::string out;
    std::string message;
    ASSERT_TRUE(reader.NextDictionaryEntry(list, out, message));
    EXPECT_EQ(out, "ALPHA5*#");
    EXPECT_TRUE(reader.FileOpen());
    EXPECT_EQ(reader.DictionaryIndex(), 0);
    EXPECT_FALSE(reader.LexNamed());

    // The end of a file that is not the last gives an entry without letters,
    // which the scan discards; at the end of the last file it gives nothing.
    EXPECT_EQ(ReadAll(list, reader, &message), (Entries{"5*#", "GAMMA5*#", "5*#", "DELTA5#"}));
    EXPECT_TRUE(message.empty());
    EXPECT_FALSE(reader.FileOpen());
    EXPECT_EQ(reader.BytesRead(), list.SelectedBytes());
    EXPECT_FALSE(reader.NextDictionaryEntry(list, out, message));

    reader.Reset();
    EXPECT_FALSE(reader.AllRead());
    EXPECT_EQ(reader.BytesRead(), 0u);
    EXPECT_EQ(ReadAll(list, reader).size(), 5u);
}

TEST_F(DictionaryTest, NothingSelectedIsReadAtOnce) {
    Write("a.txt", "alpha\n");
    DictionaryList list;
    PopulateDictionaryList(Folder(), list);
    DictionaryReader reader;
    std::string out = "stale";
    std::string message;
    EXPECT_FALSE(reader.NextDictionaryEntry(list, out, message));
    EXPECT_TRUE(reader.AllRead());
    EXPECT_TRUE(out.empty());
}

TEST_F(DictionaryTest, UnopenableDictionaryIsReportedAndSkipped) {
    Write("a.txt", "alpha\n");
    Write("b.txt", "beta\n");
    DictionaryList list;
    PopulateDictionaryList(Folder(), list);
    for (auto& d : list.entries)
        d.selected = true;
    const std::string missing = list.entries[0].path;
    fs::remove(missing);

    DictionaryReader reader;
    std::string out;
    std::string message;
    EXPECT_FALSE(reader.NextDictionaryEntry(list, out, message));
    EXPECT_EQ(message, "Couldn't open " + missing + ": No such file or directory");
    EXPECT_FALSE(reader.AllRead());
    EXPECT_EQ(ReadAll(list, reader), Entries{"BETA5*#"});

    // A failure on the last dictionary ends the reading.
    fs::remove(list.entries[1].path);
    reader.Reset();
    ReadAll(list, reader, &message);
    EXPECT_EQ(message, "Couldn't open " + list.entries[1].path + ": No such file or directory");
}

TEST_F(DictionaryTest, ReadErrorCountsAsEndOfFile) {
    fs::create_directory(dir_ / "folder.txt");
    Write("z.txt", "zeta\n");
    DictionaryList list;
    PopulateDictionaryList(Folder(), list);
    ASSERT_EQ(list.entries.size(), 1u);  // folders are not dictionaries
    // A path that opens but cannot be read, as a folder on this system does.
    list.entries.insert(list.entries.begin(), {(dir_ / "folder.txt").string(), "folder", 0, true});
    list.entries[1].selected = true;
    DictionaryReader reader;
    const Entries entries = ReadAll(list, reader);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), "ZETA5*#");
}

TEST_F(DictionaryTest, SurvivesBinaryJunk) {
    std::mt19937 random(7);
    std::string junk;
    for (int i = 0; i < 1 << 20; ++i)
        junk += static_cast<char>(random() & 0xff);
    junk += std::string(10000, 'q') + "\n" + std::string(10000, ',') + "\n" +
            std::string(10000, '\xff') + std::string(3, '\0') + "\nlast\n";
    Write("junk.txt", junk);
    DictionaryList list;
    PopulateDictionaryList(Folder(), list);
    list.entries[0].selected = true;
    DictionaryReader reader;
    const Entries entries = ReadAll(list, reader, nullptr, 10'000'000);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), "LAST5*#");
    for (const auto& entry : entries) {
        ASSERT_LT(entry.size(), 256u);
        EXPECT_EQ(entry.find('\0'), std::string::npos);
        const std::size_t wordEnd = entry.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ'- ");
        ASSERT_NE(wordEnd, std::string::npos);
        ASSERT_TRUE(entry[wordEnd] >= '0' && entry[wordEnd] <= '9') << entry;
        EXPECT_LE(wordEnd, kMaxDictionaryWordLength);
        const std::size_t hash = entry.find('#', wordEnd);
        ASSERT_NE(hash, std::string::npos);
        EXPECT_LE(hash - wordEnd - 1, kMaxDictionaryAttributeLength);
    }
    EXPECT_EQ(reader.BytesRead(), junk.size());
}

// How fast this goes is BM_DictionaryReadLarge's figure.
TEST_F(DictionaryTest, LargeDictionaryReadsEveryEntry) {
    std::string content;
    int lines = 0;
    while (content.size() < 10'000'000) {
        content += "wordnumber" + std::to_string(lines++) + " phrase,Np,SG,3\n";
    }
    Write("big.txt", content);
    DictionaryList list;
    PopulateDictionaryList(Folder(), list);
    list.entries[0].selected = true;
    DictionaryReader reader;
    const Entries entries = ReadAll(list, reader, nullptr, 10'000'000);
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(lines));
    EXPECT_EQ(entries.front(), "WORDNUMBER PHRASE3*SG#Np");
    EXPECT_EQ(entries.back(), entries.front());  // the digits are not letters
    EXPECT_EQ(reader.BytesRead(), content.size());
}

TEST_F(DictionaryTest, PopulateListsTxtFilesSortedAndUnselected) {
    Write("b.txt", "12345");
    Write("a.TXT", "");
    Write("c.dat", "x");
    Write("notes.txt.bak", "x");
    fs::create_directory(dir_ / "sub.txt");
    std::vector<std::string> traces;
    SetTraceSink(
        [&](std::string_view, int, std::string_view message) { traces.emplace_back(message); });

    DictionaryList list;
    list.entries.push_back({"old", "old", 1, true});
    EXPECT_EQ(PopulateDictionaryList(Folder(), list), 2);
    SetTraceSink({});

    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].name, "a");
    EXPECT_EQ(list.entries[0].path, PathOf("a.TXT"));
    EXPECT_EQ(list.entries[1].name, "b");
    EXPECT_EQ(list.entries[1].size, 5u);
    for (const auto& d : list.entries)
        EXPECT_FALSE(d.selected);
    EXPECT_EQ(traces,
              std::vector<std::string>{"populate_dictionary_list() end num_user_dictionaries=2"});

    EXPECT_EQ(PopulateDictionaryList(PathOf("missing"), list), 0);
    EXPECT_TRUE(list.entries.empty());
}

// A path over 255 characters stays whole, so that the dictionary it names is
// the one read; past the first 1000 the files are named as left out.
TEST_F(DictionaryTest, PopulateKeepsLongPathsWholeAndNamesWhatPasses1000) {
    const fs::path deep = dir_ / std::string(200, 'd');
    fs::create_directory(deep);
    std::ofstream(deep / (std::string(100, 'n') + ".txt")) << "cat,N\n";
    DictionaryList list;
    PopulateDictionaryList(deep.string(), list);
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_GT(list.entries[0].path.size(), kMaxDictionaryPathLength);
    EXPECT_EQ(list.entries[0].name, std::string(100, 'n'));
    list.entries[0].selected = true;
    DictionaryReader reader;
    std::string message;
    EXPECT_EQ(ReadAll(list, reader, &message), Entries{"CAT5*#N"});
    EXPECT_EQ(message, "");

    for (int i = 0; i < 1005; ++i)
        std::ofstream(dir_ / (std::to_string(10000 + i) + ".txt"));
    PopulateDictionaryList(Folder(), list);
    ASSERT_EQ(list.entries.size(), 1000u);
    EXPECT_EQ(list.entries.back().name, "10999");
    EXPECT_EQ(list.leftOut,
              (std::vector<std::string>{"11000", "11001", "11002", "11003", "11004"}));
}

TEST(DictionaryListTest, SelectionSignatureAndBytes) {
    DictionaryList list;
    list.entries = {{"ab", "ab", 10, true}, {"c", "c", 20, false}, {"d", "d", 30, true}};
    EXPECT_EQ(list.SelectionSignature(), (1 + 'a' + 'b') + (1 + 'd'));
    EXPECT_EQ(list.SelectedBytes(), 40u);
    list.entries[1].selected = true;
    EXPECT_EQ(list.SelectionSignature(), (1 + 'a' + 'b') + (1 + 'c') + (1 + 'd'));
    list.entries = {{"\xff", "x", 0, true}};
    EXPECT_EQ(list.SelectionSignature(), 1 + 255);
}

TEST_F(DictionaryTest, HeaderIsWrittenExactly) {
    const std::string path = PathOf("mine.txt");
    ASSERT_TRUE(CreateDictionaryFile(path, "mine"));
    const std::string text = Slurp(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);

    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 86u);
    EXPECT_EQ(lines, DictionaryHeaderLines("mine"));

    const std::vector<std::string> head = {
        "! Quorlax custom dictionary: mine",
        "!",
        "! Key: ",
        "! Basic format is:",
        "! <word>,<part of speech>,<other attributes>,<rarity>",
        "!",
        "! There is one entry per line. Alphabetical or other ordering of",
        "! entries is not necessary.",
        "!",
        "! Comment lines (like these) must start with a \"!\" and they will be",
        "! ignored by Quorlax. Keep comments to a single block at the ",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), head);
    EXPECT_EQ(lines[26], "! character. N.B. Case is important. \"N\" *is different* from \"n\"");
    EXPECT_EQ(lines[27], "! ");
    EXPECT_EQ(lines[53], "");
    EXPECT_EQ(lines[67], "! A - flattering. e.g. \"lovely\", \"virtuoso\"...");
    EXPECT_EQ(lines[70], "! D - Capitalised. e.g. \"John\", \"New York\"... ");
    const std::vector<std::string> tail = {
        "! F - Female-related. e.g. \"lady\", \"enchantress\", \"baby girl\"...",
        "! L - Male-related. e.g. \"virile\", \"boy\", \"himself\"...",
        "!",
        "! N - Not familiar. Ignore for the long words section of the report.",
        "!",
        "! Other attributes and POS codes exist but are deprecated. Use the above.",
        "!",
    };
    EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()), tail);
}

TEST_F(DictionaryTest, CreateRefusesToReplaceAFile) {
    const std::string path = PathOf("mine.txt");
    Write("mine.txt", "precious,N\n");
    const WriteResult result = CreateDictionaryFile(path, "mine");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, EEXIST);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(Slurp(path), "precious,N\n");

    const WriteResult noFolder = CreateDictionaryFile(PathOf("nowhere/mine.txt"), "mine");
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(noFolder.error, ENOENT);
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

TEST(DictionaryEntryLineTest, NormalisesWordAndRarity) {
    struct Case {
        const char* word;
        const char* rarity;
        const char* expect;
    } cases[] = {
        {"  Big Deal \t", "7", "big deal,N,S,7\n"},
        {"dog", "", "dog,N,S,5\n"},
        {"dog", "12", "dog,N,S,5\n"},
        {"dog", "x", "dog,N,S,5\n"},
        {"dog", "0", "dog,N,S,0\n"},
    };
    for (const auto& c : cases) {
        const auto entry = MakeDictionaryEntryLine(c.word, "N", "S", c.rarity);
        EXPECT_EQ(FormatDictionaryEntry(entry), c.expect) << c.word << "/" << c.rarity;
    }
    EXPECT_EQ(FormatAddedWordsLogLine("mine", MakeDictionaryEntryLine("Wow", "!", "", "3")),
              "mine,wow,!,,3\n");
}

TEST_F(DictionaryTest, AppendedEntriesReadBackAfterTheHeader) {
    const std::string path = PathOf("mine.txt");
    ASSERT_TRUE(CreateDictionaryFile(path, "mine"));
    ASSERT_TRUE(AppendDictionaryEntry(path, MakeDictionaryEntryLine(" Big Deal", "N", "S", "2")));
    ASSERT_TRUE(AppendDictionaryEntry(path, MakeDictionaryEntryLine("sleeps", "it", "", "")));

    DictionaryList list;
    PopulateDictionaryList(Folder(), list);
    list.entries[0].selected = true;
    DictionaryReader reader;
    EXPECT_EQ(ReadAll(list, reader), (Entries{"BIG DEAL2*S#N", "SLEEPS5*#it"}));
}

TEST_F(DictionaryTest, AppendRefusesFieldsThatWouldBreakTheLine) {
    const std::string path = PathOf("mine.txt");
    Write("mine.txt", "dog\n");
    for (const char* word : {"two\nlines", "a,b", "cr\rhere"}) {
        const WriteResult result =
            AppendDictionaryEntry(path, MakeDictionaryEntryLine(word, "N", "", "5"));
        EXPECT_FALSE(result) << word;
        EXPECT_EQ(result.error, 0);
    }
    EXPECT_FALSE(AppendDictionaryEntry(path, MakeDictionaryEntryLine("cat", "N,p", "", "5")));
    EXPECT_EQ(Slurp(path), "dog\n");
}

TEST_F(DictionaryTest, LogIsCreatedThenAppended) {
    const std::string log = PathOf(kAddedWordsFileName);
    const auto entry = MakeDictionaryEntryLine("Wow", "!", "C", "");
    ASSERT_TRUE(AppendAddedWordsLog(log, "my, words", entry));
    ASSERT_TRUE(AppendAddedWordsLog(log, "mine", entry));
    EXPECT_EQ(Slurp(log), "my, words,wow,!,C,5\nmine,wow,!,C,5\n");
    EXPECT_FALSE(AppendAddedWordsLog(log, "bad\nname", entry));

    const WriteResult failed = AppendAddedWordsLog(PathOf("nowhere/addedwords.dat"), "m", entry);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error, ENOENT);
}

}  // namespace
}  // namespace quorlax
