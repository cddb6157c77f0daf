// The yak.dat this build wrote: it decodes to the builder's entry listing, its
// order keeps the scan's skip rule sound, its recorded size is right, and our
// curated lists are in it as they say.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "curated_lists.h"
#include "engine/lexicon/lexicon.h"
#include "lexicon_entry.h"
#include "quorlax/recorded_sizes.h"
#include "word_form.h"

namespace quorlax::lexicon_build {
namespace {

namespace fs = std::filesystem;

// The file is opened as binary so that no line-ending translation alters a byte. The braces still
// pick the vector's iterator-range constructor, since a stream iterator does not convert to a
// byte. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decoded once for the whole suite: every entry, in file order.
class BuiltLexicon : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // With no file the four pointers stay null, and SetUp decides whether that means a skip or
        // a failure.
        if (!fs::exists(QUORLAX_LEXICON_FILE)) {
            return;
        }
        image_ = new std::vector<std::uint8_t>(ReadBytes(QUORLAX_LEXICON_FILE));
        entries_ = new std::vector<std::string>();
        byWord_ = new std::map<std::string, LexiconEntry>();
        Lexicon lexicon;
        lexicon.LoadImage(*image_);
        std::string out;
        std::string messages;
        // kNoSkipLimit on every call makes the decoder give each entry in turn. The loop ends on
        // any result that is not positive, so DecodesToTheBuildersEntryList checks messages_ and
        // the entry count to tell an early stop from the real end.
        while (lexicon.NextLexiconEntry(out, kNoSkipLimit, messages) > 0) {
            entries_->push_back(out);
            std::string word;
            LexiconEntry entry;
            // An entry that does not parse stays in entries_ but gets no place in byWord_;
            // WordsAreUniqueSortedAndWellFormed parses each text again and reports it.
            if (ParseEntryText(out, &word, &entry)) {
                byWord_->emplace(word, entry);
            }
        }
        messages_ = new std::string(messages);
    }

    static void TearDownTestSuite() {
        delete image_;
        delete entries_;
        delete byWord_;
        delete messages_;
        // Cleared so that a repeated run of the suite in the same process finds null, not freed
        // memory, if the file is gone by then.
        image_ = nullptr;
        entries_ = nullptr;
        byWord_ = nullptr;
        messages_ = nullptr;
    }

    void SetUp() override {
        // A ready-made lexicon (QUORLAX_BUILD_DATA off) need not match our lists.
        if (!QUORLAX_LEXICON_BUILT) {
            GTEST_SKIP() << "the lexicon is not built from word data here";
        }
        // A fatal failure in SetUp keeps the test body from running, which is why the tests
        // dereference the shared pointers without a check.
        ASSERT_NE(image_, nullptr) << "the build did not write " << QUORLAX_LEXICON_FILE;
    }

    // Gives null for a word the file lacks; otherwise the pointer leads into byWord_ and holds
    // until TearDownTestSuite.
    static const LexiconEntry* Find(const std::string& word) {
        const auto it = byWord_->find(word);
        return it == byWord_->end() ? nullptr : &it->second;
    }

    static std::vector<CuratedList> Lists() {
        std::vector<CuratedList> lists;
        std::string error;
        // EXPECT rather than ASSERT because a fatal assertion needs a function returning void; on
        // a read error the test fails but goes on with whatever lists were filled in. The lists
        // are read from disk on each call.
        EXPECT_TRUE(ReadCuratedLists(QUORLAX_LEXICON_LISTS_DIR, &lists, &error)) << error;
        return lists;
    }

    static std::set<std::string> FunctionWords() { return ListedWords(ListRole::kFunctionWords); }

    static std::set<std::string> ListedWords(ListRole role) {
        std::set<std::string> words;
        for (const auto& list : Lists()) {
            if (list.role == role) {
                for (const auto& line : list.lines) {
                    words.insert(line.word);
                }
            }
        }
        return words;
    }

    // googletest makes a new fixture object for each test, so the decoded data has to be static to
    // be shared between them.
    static std::vector<std::uint8_t>* image_;
    static std::vector<std::string>* entries_;
    static std::map<std::string, LexiconEntry>* byWord_;
    static std::string* messages_;
};

std::vector<std::uint8_t>* BuiltLexicon::image_ = nullptr;
std::vector<std::string>* BuiltLexicon::entries_ = nullptr;
std::map<std::string, LexiconEntry>* BuiltLexicon::byWord_ = nullptr;
std::string* BuiltLexicon::messages_ = nullptr;

TEST_F(BuiltLexicon, DecodesToTheBuildersEntryList) {
    std::ifstream in(QUORLAX_LEXICON_ENTRIES);
    ASSERT_TRUE(in) << QUORLAX_LEXICON_ENTRIES;
    std::vector<std::string> written;
    for (std::string line; std::getline(in, line);) {
        written.push_back(line);
    }
    EXPECT_EQ(*messages_, "");
    ASSERT_EQ(entries_->size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        ASSERT_EQ((*entries_)[i], written[i]) << "entry " << i;
    }
}

TEST_F(BuiltLexicon, SizeMatchesTheRecordedSize) {
    EXPECT_EQ(image_->size(), kRecordedLexiconSize);
}

TEST_F(BuiltLexicon, WordsAreUniqueSortedAndWellFormed) {
    std::string previous;
    for (const auto& text : *entries_) {
        std::string word;
        LexiconEntry entry;
        ASSERT_TRUE(ParseEntryText(text, &word, &entry)) << text;
        EXPECT_NE(entry.rarity, kNoRarity) << text;
        for (char c : word) {
            ASSERT_TRUE(IsKeyCharacter(c)) << text;
        }
        EXPECT_NE(word.front(), ' ') << text;
        EXPECT_NE(word.back(), ' ') << text;
        EXPECT_EQ(word.find("  "), std::string::npos) << text;
        // Strictly less, so a repeated word fails as well as a misplaced one. The words are
        // compared, not the entry texts: AT comes before AT LAST, although as texts "AT0#P" would
        // come after "AT LAST1#v".
        ASSERT_LT(previous, word) << "order broken at " << text;
        previous = word;
    }
}

// The scan's letter check (the word's characters from the start, until one
// needs more of a letter than the subject has): -1 when the word fits, else
// the index of the character that failed.
int FirstMisfit(const std::string& text, const std::array<int, 26>& subject) {
    std::array<int, 26> used{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A digit or '#' ends the word, so the letters among the codes behind it do not count
        // against the subject.
        if (c == '#' || (c >= '0' && c <= '9')) {
            return -1;
        }
        // Spaces, apostrophes and hyphens cost nothing. Against Dormitory, ROOM uses one R, two Os
        // and one M and fits, while ROOST fails at its S and returns 4.
        if (c >= 'A' && c <= 'Z' && ++used[c - 'A'] > subject[c - 'A']) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST_F(BuiltLexicon, SkipLimitFindsExactlyTheFittingEntries) {
    const char* subjects[] = {
        "Clint Eastwood",
        "Margaret Thatcher",
        "William Shakespeare",
        "Britney Spears",
        "The Morse Code",
        "Dormitory",
        "Astronomer",
        "A decimal point",
        "Mother-in-law",
        "Eleven plus two",
        "Quiz",
        "Aaaaaaaaaaaaaaaa",
    };
    for (const char* subject : subjects) {
        SCOPED_TRACE(subject);
        std::array<int, 26> counts{};
        for (const char* p = subject; *p != '\0'; ++p) {
            const char c = static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
            if (c >= 'A' && c <= 'Z') {
                ++counts[c - 'A'];
            }
        }
        std::vector<std::string> expected;
        for (const auto& text : *entries_) {
            if (FirstMisfit(text, counts) < 0) {
                expected.push_back(text);
            }
        }
        Lexicon lexicon;
        lexicon.LoadImage(*image_);
        std::vector<std::string> found;
        std::size_t decoded = 0;
        int skipLimit = kNoSkipLimit;
        std::string out;
        std::string messages;
        while (lexicon.NextLexiconEntry(out, skipLimit, messages) > 0) {
            ++decoded;
            // After a fitting entry nothing may be skipped, since a longer word that begins with
            // it may fit too.
            skipLimit = kNoSkipLimit;
            const int misfit = FirstMisfit(out, counts);
            if (misfit < 0) {
                found.push_back(out);
            } else {
                // An entry sharing its first misfit + 1 characters with this one must fail at the
                // same place. After ROOST fails at 4, ROOSTER can be passed over without a check.
                skipLimit = misfit;
            }
        }
        EXPECT_EQ(messages, "");
        EXPECT_EQ(found, expected);
        // The point of the rule: most entries are never decoded.
        EXPECT_LT(decoded, entries_->size() / 2);
    }
}

TEST_F(BuiltLexicon, FunctionWordsCarryTheirListedCodes) {
    const std::set<std::string> excluded = ListedWords(ListRole::kExclusions);
    for (const auto& list : Lists()) {
        if (list.role != ListRole::kFunctionWords) {
            continue;
        }
        for (const auto& line : list.lines) {
            SCOPED_TRACE(list.name + ":" + std::to_string(line.lineNumber) + " " + line.word);
            const LexiconEntry* entry = Find(line.word);
            if (excluded.contains(line.word)) {
                EXPECT_EQ(entry, nullptr);  // the exclusions have the last word
                continue;
            }
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->rarity, line.rarity);
            const CodeSet listed(kPartOfSpeechOrder, line.partsOfSpeech);
            CodeSet together = entry->partsOfSpeech;
            // If adding the listed codes leaves the set unchanged, the entry already had them all.
            // A line with the add marker allows further readings from other sources; without it
            // the readings must match exactly.
            together.AddAll(listed);
            if (line.keepReadings) {
                EXPECT_EQ(together.Text(), entry->partsOfSpeech.Text());
            } else {
                EXPECT_EQ(entry->partsOfSpeech.Text(), listed.Text());
            }
            CodeSet attributes = entry->attributes;
            attributes.Add(line.attributes);
            EXPECT_EQ(attributes.Text(), entry->attributes.Text());
        }
    }
}

TEST_F(BuiltLexicon, CuratedEntriesAndAnnotationsAreInTheFile) {
    const std::set<std::string> excluded = ListedWords(ListRole::kExclusions);
    int checked = 0;
    for (const auto& list : Lists()) {
        for (const auto& line : list.lines) {
            SCOPED_TRACE(list.name + ":" + std::to_string(line.lineNumber) + " " + line.word);
            const LexiconEntry* entry = Find(line.word);
            // The exclusion list's own lines also come through here, so each excluded word is
            // checked to be absent.
            if (excluded.contains(line.word)) {
                EXPECT_EQ(entry, nullptr);
                continue;
            }
            if (list.role == ListRole::kSymbols) {
                // Symbols need not be words; held as symbols, they are rare.
                if (entry != nullptr &&
                    (entry->attributes.Has('D') || entry->attributes.Has('E')) &&
                    !FunctionWords().contains(line.word)) {
                    EXPECT_GE(entry->rarity, 7);
                }
                continue;
            }
            ASSERT_NE(entry, nullptr);
            if (list.role == ListRole::kSingularPlurals) {
                EXPECT_TRUE(entry->partsOfSpeech.Has('N'));
            }
            if (list.role == ListRole::kRarities) {
                EXPECT_EQ(entry->rarity, line.rarity);
            }
            CodeSet attributes = entry->attributes;
            attributes.Add(line.attributes);
            EXPECT_EQ(attributes.Text(), entry->attributes.Text());
            if (list.role == ListRole::kEntries) {
                // A reading from another source may turn B or b into V.
                CodeSet parts = entry->partsOfSpeech;
                parts.Add(line.partsOfSpeech);
                // With B listed and V in the entry, the union VB normalises back to V and still
                // matches.
                NormaliseTransitivity(parts);
                EXPECT_EQ(parts.Text(), entry->partsOfSpeech.Text());
                if (line.rarity != kNoRarity) {
                    EXPECT_EQ(entry->rarity, line.rarity);
                }
            }
            ++checked;
        }
    }
    // Guards against passing because the lists were empty or held nothing but symbols and
    // exclusions.
    EXPECT_GT(checked, 0);
}

// A plain TEST, so it also runs where BuiltLexicon skips because the lexicon came ready-made.
// Parsing the files one by one reports each list that fails to parse; only one that cannot be
// opened ends the test.
TEST(CuratedListsOnDisk, EveryListParses) {
    for (const auto& file : CuratedListFiles()) {
        SCOPED_TRACE(file.fileName);
        std::ifstream in(fs::path(QUORLAX_LEXICON_LISTS_DIR) / file.fileName, std::ios::binary);
        ASSERT_TRUE(in);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        CuratedList list;
        std::string error;
        EXPECT_TRUE(ParseCuratedList(text, file, &list, &error)) << error;
    }
}

}  // namespace
}  // namespace quorlax::lexicon_build
