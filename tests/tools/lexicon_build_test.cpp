// The lexicon builder's parts on small inputs: word keys, inflection rules,
// entry texts, curated list parsing, the readers' failures, and the whole
// assembly on a miniature SCOWL and WordNet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "curated_lists.h"
#include "derived_readings.h"
#include "engine/lexicon/lexicon.h"
#include "lexicon_assembly.h"
#include "lexicon_entry.h"
#include "lexicon_file.h"
#include "morphology.h"
#include "scowl_reader.h"
#include "usage_reader.h"
#include "word_form.h"
#include "wordnet_reader.h"

namespace quorlax::lexicon_build {
namespace {

namespace fs = std::filesystem;

// LexiconKey turns a source spelling into the form the entries are kept under. Accents drop to the
// plain letter and the ligature opens up, underscores and runs of blanks become one space, and the
// ends are trimmed, while apostrophes and hyphens stay. A digit, a full stop, a symbol, broken
// UTF-8 or a text without a letter gives no key.
TEST(LexiconKeyTest, NormalisesSourceWords) {
    const struct {
        // Some literals are split because a hex escape takes in every hex digit that follows it:
        // \x9C written directly before "bermensch" would swallow the b and the e.
        const char* input;
        std::optional<std::string> key;
    } cases[] = {
        {"dog", "DOG"},
        {"caf\xC3\xA9", "CAFE"},            // café
        {"attach\xC3\xA9's", "ATTACHE'S"},  // attaché's
        {"\xC3\x9C"
         "bermensch",
         "UBERMENSCH"},          // Übermensch
        {"\xC3\xA6on", "AEON"},  // æon
        {"ice_cream", "ICE CREAM"},
        {"  in   front  of ", "IN FRONT OF"},
        {"'tis", "'TIS"},
        {"mother-in-law", "MOTHER-IN-LAW"},
        {"3D", std::nullopt},
        {"e.g.", std::nullopt},
        {"a\xC3\x97"
         "b",
         std::nullopt},          // multiplication sign
        {"\xC3", std::nullopt},  // cut-off UTF-8
        {"---", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(LexiconKey(c.input), c.key);
    }
}

// The first letter decides first: iTunes counts as lower despite its capital T. After a leading
// capital, one small letter is enough for kCapitalised, as in IDs. A spelling without small
// letters is kAllCapitals, which takes in the one-letter I. An accented capital counts as a
// capital too.
TEST(LexiconKeyTest, CaseOfSourceSpelling) {
    EXPECT_EQ(CaseOf("dog"), LetterCase::kLower);
    EXPECT_EQ(CaseOf("iTunes"), LetterCase::kLower);
    EXPECT_EQ(CaseOf("London"), LetterCase::kCapitalised);
    EXPECT_EQ(CaseOf("O'Neill"), LetterCase::kCapitalised);
    EXPECT_EQ(CaseOf("IDs"), LetterCase::kCapitalised);
    EXPECT_EQ(CaseOf("\xC3\x9C"
                     "bermensch"),
              LetterCase::kCapitalised);
    EXPECT_EQ(CaseOf("CIA"), LetterCase::kAllCapitals);
    EXPECT_EQ(CaseOf("I"), LetterCase::kAllCapitals);
}

bool Contains(const std::vector<std::string>& forms, const std::string& form) {
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// The rule functions return several guesses, so the test asks for membership only, and TRAVEL must
// offer both TRAVELLED and TRAVELED. The table covers the spelling changes: ES after X or CH, Y to
// IES in CITY but not in DAY, a doubled last consonant in RUN, a dropped E in MAKE but a kept one
// in SEE and SINGE, and IE to Y in DIE.
TEST(MorphologyTest, CandidatesIncludeTheRegularForm) {
    using Rule = std::vector<std::string> (*)(const std::string&);
    const struct {
        const char* rule;
        Rule fn;
        const char* word;
        const char* form;
    } cases[] = {
        {"s", SFormCandidates, "DOG", "DOGS"},
        {"s", SFormCandidates, "BOX", "BOXES"},
        {"s", SFormCandidates, "CHURCH", "CHURCHES"},
        {"s", SFormCandidates, "CITY", "CITIES"},
        {"s", SFormCandidates, "DAY", "DAYS"},
        {"s", SFormCandidates, "HERO", "HEROES"},
        {"s", SFormCandidates, "KNIFE", "KNIVES"},
        {"s", SFormCandidates, "WOMAN", "WOMEN"},
        {"s", SFormCandidates, "QUIZ", "QUIZZES"},
        {"ing", IngFormCandidates, "RUN", "RUNNING"},
        {"ing", IngFormCandidates, "MAKE", "MAKING"},
        {"ing", IngFormCandidates, "SEE", "SEEING"},
        {"ing", IngFormCandidates, "DIE", "DYING"},
        {"ing", IngFormCandidates, "PLAY", "PLAYING"},
        {"ing", IngFormCandidates, "VISIT", "VISITING"},
        {"ing", IngFormCandidates, "SINGE", "SINGEING"},
        {"ed", EdFormCandidates, "STOP", "STOPPED"},
        {"ed", EdFormCandidates, "CARRY", "CARRIED"},
        {"ed", EdFormCandidates, "BAKE", "BAKED"},
        {"ed", EdFormCandidates, "FREE", "FREED"},
        {"ed", EdFormCandidates, "PLAY", "PLAYED"},
        {"ed", EdFormCandidates, "TRAVEL", "TRAVELLED"},
        {"ed", EdFormCandidates, "TRAVEL", "TRAVELED"},
        {"er", ComparativeCandidates, "BIG", "BIGGER"},
        {"er", ComparativeCandidates, "HAPPY", "HAPPIER"},
        {"er", ComparativeCandidates, "LARGE", "LARGER"},
        {"er", ComparativeCandidates, "FREE", "FREER"},
        {"est", SuperlativeCandidates, "BIG", "BIGGEST"},
        {"est", SuperlativeCandidates, "HAPPY", "HAPPIEST"},
        {"est", SuperlativeCandidates, "LARGE", "LARGEST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + c.word);
        EXPECT_TRUE(Contains(c.fn(c.word), c.form));
    }
}

// These cases guard against guessing too much. PLAY, FIX and SNOW end in Y, X and W, which do not
// double, and RAIN has two vowels before its N, unlike RUN. DAY keeps its Y because a vowel stands
// before it.
TEST(MorphologyTest, NoDoublingAfterTwoVowelsOrBeforeWXY) {
    EXPECT_FALSE(Contains(EdFormCandidates("PLAY"), "PLAYYED"));
    EXPECT_FALSE(Contains(EdFormCandidates("FIX"), "FIXXED"));
    EXPECT_FALSE(Contains(IngFormCandidates("SNOW"), "SNOWWING"));
    EXPECT_FALSE(Contains(IngFormCandidates("RAIN"), "RAINNING"));
    EXPECT_FALSE(Contains(SFormCandidates("DAY"), "DAIES"));
    EXPECT_TRUE(SFormCandidates("").empty());
}

// An entry text is the word, one rarity digit, the attribute codes, '#', and the part-of-speech
// codes. The codes come out in a fixed order whatever order they were added in: WD is written as
// DW.
TEST(EntryTextTest, WritesCodesInCanonicalOrderAndParsesBack) {
    LexiconEntry entry;
    entry.rarity = 3;
    entry.attributes.Add("WD");
    entry.partsOfSpeech.Add("NA");
    EXPECT_EQ(EntryText("GREEN", entry), "GREEN3DW#NA");

    LexiconEntry none;
    // Without a rarity a '#' stands in the digit's place, so the end of the word can still be
    // found, and the second '#' separates the codes as usual.
    EXPECT_EQ(EntryText("AT LAST", none), "AT LAST##");

    std::string word;
    LexiconEntry parsed;
    ASSERT_TRUE(ParseEntryText("I'M0D#s", &word, &parsed));
    EXPECT_EQ(word, "I'M");
    EXPECT_EQ(parsed.rarity, 0);
    EXPECT_EQ(parsed.attributes.Text(), "D");
    EXPECT_EQ(parsed.partsOfSpeech.Text(), "s");
    ASSERT_TRUE(ParseEntryText("AT LAST##v!", &word, &parsed));
    // parsed still held rarity 0 from the call before, so kNoRarity here also shows that parsing
    // overwrites the old value.
    EXPECT_EQ(parsed.rarity, kNoRarity);

    // In order: nothing at all, a word without codes, codes without a word, no '#', an attribute
    // code x that does not exist, and a part-of-speech code % that does not exist.
    for (const char* bad : {"", "GREEN", "3#N", "GREEN3N", "GREEN3x#N", "GREEN3#N%"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseEntryText(bad, &word, &parsed));
    }
}

TEST(EntryTextTest, AttributeAndPartOfSpeechCodesDoNotMix) {
    // S is mild satire as an attribute and possessive as a part of speech.
    LexiconEntry entry;
    entry.rarity = 1;
    entry.attributes.Add('S');
    EXPECT_FALSE(entry.partsOfSpeech.Has('S'));
    // The '#' is written even when no part of speech follows, since a text without it does not
    // parse.
    EXPECT_EQ(EntryText("DULL", entry), "DULL1S#");
}

// Verb codes come in groups: one for use with an object, one without and one for both, such as B,
// b and V for the base form or E, e and T for the third person. The first two of a group merge
// into the third, and a code beside its group's third is absorbed, so VB gives V and Zj gives Z. b
// and J form no such pair and stay as they are.
TEST(EntryTextTest, MixedTransitivityReadsAsBoth) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"Bb", "V"}, {"VB", "V"}, {"Eev", "Tv"}, {"NG", "NG"}, {"Zj", "Z"}, {"bJ", "bJ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        CodeSet parts(kPartOfSpeechOrder, c.before);
        NormaliseTransitivity(parts);
        EXPECT_EQ(parts.Text(), CodeSet(kPartOfSpeechOrder, c.after).Text());
    }
}

// DerivedPartsOfSpeech guesses the readings of a word that has no entry of its own, from the
// entries of the words it seems built on and from the SCOWL lists. The entries below are those
// stems and parts; none of the words asked about is among them.
TEST(DerivedReadingsTest, ReadsWordsFromTheirShape) {
    EntryMap entries;
    const auto add = [&](const char* word, const char* codes) {
        LexiconEntry entry;
        entry.rarity = 1;
        entry.partsOfSpeech.Add(codes);
        entries[word] = entry;
    };
    add("HAPPY", "A");
    add("PROBABLE", "A");
    add("BASIC", "NA");
    add("BLAME", "NB");
    add("SHAVE", "NB");
    add("AFTER", "PvCA");
    add("KNOWN", "AZ");
    add("WELL", "vAN");
    add("LAW", "N");
    add("MOTHER", "NB");
    add("ALIAS", "Nv");
    add("AGRARIAN", "A");
    add("KIND", "NA");
    ScowlLists scowl;
    // These parts of closed compounds are all listed at the same small size, so size cannot decide
    // between two splits. Both back + story and backs + tory are on offer for BACKSTORY, and the
    // result shows which was taken: STORY gives N, TORY would give NA.
    for (const char* common :
         {"after", "shave", "back", "story", "backs", "tory", "here", "into"}) {
        ScowlWord word;
        word.size = 10;
        word.lowerSize = 10;
        scowl.words[*LexiconKey(common)] = word;
    }
    add("BACK", "NAvB");
    add("STORY", "N");
    add("BACKS", "pE");
    add("TORY", "NA");
    add("HERE", "Nv");
    add("INTO", "P");
    add("OUT", "ABvP");
    ScowlWord name;
    name.size = 50;
    name.capitalisedSize = 50;
    name.properName = true;
    scowl.words["AARON"] = name;

    const struct {
        const char* word;
        const char* codes;
    } cases[] = {
        {"AARON", "N"},      // a name
        {"HAPPILY", "v"},    // -ily from -y
        {"PROBABLY", "v"},   // -ably from -able
        {"BASICALLY", "v"},  // -ically from -ic
        {"KINDNESS", "N"},
        {"KINDNESSES", "p"},
        {"BLAMER", "N"},       // an agent noun
        {"UNHAPPY", "A"},      // a prefix keeps the reading
        {"AFTERSHAVE", "NB"},  // a closed compound reads like its last part
        {"BACKSTORY", "N"},    // back-story, not backs-tory
        {"WELL-KNOWN", "A"},   // a hyphenated compound ending in a participle
        {"MOTHER-IN-LAW", "N"},
        {"SIGN-UP", "N"},  // ends in a particle
        {"BACKOUT", "N"},
        {"HEREINTO", ""},  // a function word lends no reading {"AGRARIANS",
                           // "p"},  // an adjective used as a noun
        {"ALIASED", "Z"},
        {"XYLOQUORP", ""},  // no rule applies
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // KINDNESSES takes two steps: KINDNESS is not an entry either, so the plural has to be
        // read from a noun that is itself derived from KIND. An empty string means that no reading
        // may be offered.
        EXPECT_EQ(DerivedPartsOfSpeech(c.word, entries, scowl), c.codes);
    }
}

// These descriptions stand for files that the parsing tests never open: the name appears in error
// messages, and the role decides which fields a line may fill.
const CuratedListFile kFunctionList = {"function_words.txt", ListRole::kFunctionWords};
const CuratedListFile kEntryList = {"phrases.txt", ListRole::kEntries};
const CuratedListFile kAnnotationList = {"tone.txt", ListRole::kAnnotations};
const CuratedListFile kExclusionList = {"exclusions.txt", ListRole::kExclusions};

TEST(CuratedListTest, ParsesFieldsCommentsAndAddMarker) {
    CuratedList list;
    std::string error;
    // The text ends without a newline, and its second entry has blanks around the fields, a
    // comment and a carriage return behind it; none of that may reach the fields.
    ASSERT_TRUE(
        ParseCuratedList("# heading\n"
                         "\n"
                         "the,D,,0\n"
                         "  i , r , E , 0   # the pronoun\r\n"
                         "following,+P,,1\n"
                         "no problem,s,,1",
                         kFunctionList, &list, &error))
        << error;
    ASSERT_EQ(list.lines.size(), 4U);
    EXPECT_EQ(list.lines[0].word, "THE");
    EXPECT_EQ(list.lines[0].partsOfSpeech, "D");
    EXPECT_EQ(list.lines[0].rarity, 0);
    // Comment and blank lines count, so the first entry is on the third line and error messages
    // point to the place an editor shows.
    EXPECT_EQ(list.lines[0].lineNumber, 3);
    EXPECT_EQ(list.lines[1].word, "I");
    EXPECT_EQ(list.lines[1].attributes, "E");
    EXPECT_FALSE(list.lines[1].keepReadings);
    // The '+' is taken off and remembered as keepReadings, leaving P as the code. It means that
    // the listed readings join those from other sources instead of replacing them.
    EXPECT_TRUE(list.lines[2].keepReadings);
    EXPECT_EQ(list.lines[2].partsOfSpeech, "P");
    EXPECT_EQ(list.lines[3].word, "NO PROBLEM");

    // The same list object is filled again; a size of 2 and not 6 shows that parsing drops the old
    // lines.
    ASSERT_TRUE(ParseCuratedList("witch,,Z\nbitchy,,Z\n", kAnnotationList, &list, &error));
    EXPECT_EQ(list.lines.size(), 2U);
    // A rarity left out is kNoRarity and not 0, because 0 is a real rarity, the one "the" has
    // above.
    EXPECT_EQ(list.lines[1].rarity, kNoRarity);
}

// Each message starts with the file name and the line, then gives the reason. An unusable word is
// quoted as typed, "3d", but a duplicate as its key, "DOG", because Dog and dog clash only once
// both have become keys. The blank line between those two counts, which puts the error on the
// third line.
TEST(CuratedListTest, RejectsMalformedLinesWithPlace) {
    const struct {
        const char* name;
        const CuratedListFile& file;
        const char* text;
        const char* message;
    } cases[] = {
        {"digit in word", kEntryList, "ok,N\n3d,N\n", "phrases.txt:2: \"3d\" is not a word"},
        {"unknown part of speech", kEntryList, "dog,Nx\n",
         "phrases.txt:1: unknown part-of-speech code 'x'"},
        {"small attribute", kAnnotationList, "dull,,s\n", "tone.txt:1: unknown attribute code 's'"},
        {"two-digit rarity", kEntryList, "dog,N,,12\n",
         "phrases.txt:1: the rarity must be one digit"},
        {"letter rarity", kEntryList, "dog,N,,x\n", "phrases.txt:1: the rarity must be one digit"},
        {"five fields", kEntryList, "dog,N,,1,x\n", "phrases.txt:1: more than four fields"},
        {"listed twice", kEntryList, "Dog,N\n\ndog,p\n", "phrases.txt:3: \"DOG\" is listed twice"},
        {"function word without rarity", kFunctionList, "the,D\n",
         "function_words.txt:1: a function word needs parts of speech and a rarity"},
        {"entry without codes", kEntryList, "at last\n",
         "phrases.txt:1: an entry needs parts of speech"},
        {"annotation with codes", kAnnotationList, "dull,A,S\n",
         "tone.txt:1: an annotation gives attributes only"},
        {"annotation without attributes", kAnnotationList, "dull\n",
         "tone.txt:1: an annotation gives attributes only"},
        {"exclusion with codes", kExclusionList, "es,N\n",
         "exclusions.txt:1: this list gives the word only"},
        {"add marker outside function words", kEntryList, "dog,+N\n",
         "phrases.txt:1: unknown part-of-speech code '+'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CuratedList list;
        std::string error;
        EXPECT_FALSE(ParseCuratedList(c.text, c.file, &list, &error));
        EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << error;
    }
}

// A scratch folder per test, removed afterwards.
class ScratchFolder {
  public:
    // Must be constructed while a test runs, since current_test_info is null otherwise. A fixture
    // member meets that, because googletest sets it before building the fixture. Suite and test
    // name go into the folder's name, so different tests running in parallel processes do not
    // share one.
    ScratchFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::path(testing::TempDir()) /
                (std::string("quorlax_") + info->test_suite_name() + "_" + info->name());
        // An aborted run never reaches the destructor, so leftovers are cleared before use.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

    void Write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((path_ / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a reader opens the file. An existing file is replaced.
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

  private:
    fs::path path_;
};

// Each step supplies something that was lacking, and the next gap must be reported in its place:
// first no SCOWL folder at all, then one without the main word list, then no WordNet, then WordNet
// without index.sense.
TEST(ReaderTest, MissingSourcesNameTheirDebianPackage) {
    ScratchFolder scratch;
    std::string error;
    ScowlLists scowl;
    EXPECT_FALSE(ReadScowl(scratch.Path() / "scowl", 70, &scowl, &error));
    EXPECT_NE(error.find("Debian package scowl"), std::string::npos) << error;

    scratch.Write("scowl/american-words.10", "color\n");  // no english-words list
    EXPECT_FALSE(ReadScowl(scratch.Path() / "scowl", 70, &scowl, &error));
    EXPECT_NE(error.find("Debian package scowl"), std::string::npos) << error;

    WordNet wordNet;
    EXPECT_FALSE(ReadWordNet(scratch.Path() / "wordnet", &wordNet, &error));
    EXPECT_NE(error.find("Debian package wordnet-base"), std::string::npos) << error;

    // Empty files are enough, since only their presence matters here. With all four in place the
    // error moves on to index.sense, which comes in a package of its own.
    for (const char* pos : {"noun", "verb", "adj", "adv"}) {
        scratch.Write(std::string("wordnet/index.") + pos, "");
    }
    WordNet partial;
    EXPECT_FALSE(ReadWordNet(scratch.Path() / "wordnet", &partial, &error));
    EXPECT_NE(error.find("index.sense"), std::string::npos) << error;
    EXPECT_NE(error.find("Debian package wordnet-sense-index"), std::string::npos) << error;
}

TEST(ReaderTest, ScowlKeepsSmallestSizeAndSpellingLists) {
    ScratchFolder scratch;
    // The number at the end of a list's file name is its size, small for common words; the part
    // before it says whose spelling the list holds.
    scratch.Write("english-words.10", "dog\ncaf\xC3\xA9\n3D\n");
    scratch.Write("english-words.50", "dog\nclint\n");
    scratch.Write("english-proper-names.35", "Clint\n");
    scratch.Write("american-words.35", "color\n");
    scratch.Write("british_z-words.35", "colour\nrealize\n");
    scratch.Write("american-words.40", "realize\n");
    scratch.Write("english-words.95", "zyzzyva\n");
    scratch.Write("australian-words.10", "arvo\n");
    ScowlLists scowl;
    std::string error;
    ASSERT_TRUE(ReadScowl(scratch.Path(), 80, &scowl, &error)) << error;
    EXPECT_EQ(scowl.wordsSkipped, 1);
    EXPECT_EQ(scowl.Find("DOG")->size, 10);
    EXPECT_NE(scowl.Find("CAFE"), nullptr);
    EXPECT_EQ(scowl.Find("ZYZZYVA"), nullptr);  // above the size asked for
    EXPECT_EQ(scowl.Find("ARVO"), nullptr);     // a spelling we do not read
    const ScowlWord* clint = scowl.Find("CLINT");
    // The name is in a list of size 35 and the small spelling in the larger list of size 50, and
    // the word still counts as capitalised.
    EXPECT_TRUE(clint->Capitalised());
    EXPECT_TRUE(clint->properName);
    EXPECT_TRUE(scowl.Find("COLOR")->american);
    EXPECT_FALSE(scowl.Find("COLOR")->british);
    EXPECT_TRUE(scowl.Find("REALIZE")->american);
    EXPECT_TRUE(scowl.Find("REALIZE")->british);
}

TEST(ReaderTest, UsageCountsComeBackFromTheirProbabilities) {
    ScratchFolder scratch;
    // A tag's rarest word was seen once: nn has 8 words in all (log 1/8),
    // so "dog" at log 3/8 was seen 3 times; case variants add up, numbers
    // and malformed lines are passed over.
    scratch.Write("poslex",
                  "MNCL\n"
                  "(\"1987\" ((cd 0.000) ) () )\n"
                  "(\"Dog\" ((nnp -0.693) ) () )\n"
                  "(\"dog\" ((nn -0.981) (vb -1.386) ) () )\n"
                  "(\"cat\" ((nn -2.079) ) () )\n"
                  "(\"in\" ((in 0.000) (rp -0.693) ) () )\n"
                  "(\"broken\" ((nn ) () )\n"
                  "(\"eye\" ((nnp -0.693) (vb -1.386) ) () )\n");
    UsageCounts usage;
    std::string error;
    ASSERT_TRUE(ReadUsageCounts(scratch.Path() / "poslex", &usage, &error)) << error;
    const WordUsage* dog = usage.Find("DOG");
    ASSERT_NE(dog, nullptr);
    // Trace for dog: the smallest nn value is cat's -2.079, and e^(-0.981 + 2.079) = e^1.098,
    // about 3. Its vb value is itself the smallest for vb, which gives 1. The tolerance allows for
    // logarithms rounded to three places.
    EXPECT_NEAR(dog->Of(UsageReading::kNoun), 3.0, 0.01);
    EXPECT_NEAR(dog->Of(UsageReading::kName), 1.0, 0.01);  // "Dog" as a name
    EXPECT_NEAR(dog->Of(UsageReading::kVerb), 1.0, 0.01);
    EXPECT_NEAR(usage.Find("CAT")->Total(), 1.0, 0.01);
    EXPECT_NEAR(usage.Find("IN")->Of(UsageReading::kPreposition), 1.0, 0.01);
    EXPECT_NEAR(usage.Find("IN")->Of(UsageReading::kAdverb), 1.0, 0.01);
    EXPECT_EQ(usage.Find("1987"), nullptr);
    EXPECT_EQ(usage.Find("BROKEN"), nullptr);

    EXPECT_FALSE(ReadUsageCounts(scratch.Path() / "absent", &usage, &error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
    // A file with a header but no usable line is an error and not an empty table, which would look
    // like a corpus that saw no word at all.
    scratch.Write("empty", "MNCL\n");
    EXPECT_FALSE(ReadUsageCounts(scratch.Path() / "empty", &usage, &error));
}

// A miniature SCOWL and WordNet 3.0, in the real file formats.
class MiniatureLexicon : public testing::Test {
  protected:
    // The sources fit together through shared keys: a word ties a SCOWL list to a WordNet index,
    // and an eight-digit offset ties an index line to its line in the data file and to
    // index.sense. Whoever adds a WordNet word here has to keep its offset the same in each of
    // those files.
    void SetUp() override {
        // SCOWL sizes become rarities in the expected texts below: size 10 gives 1, size 35 gives
        // 3 and size 50 gives 5 before any correction.
        scratch_.Write(
            "scowl/english-words.10",
            "dog\ndogs\ndog's\nrun\nruns\nrunning\nran\nbig\nbigger\nbiggest\nin\nhe\n"
            "happy\nhappily\nwoman\nwomen\nqueen\nqueens\nwalk\nwalks\nwalked\nwalking\n"
            "walker\nice\ncream\ncreams\npuff\ncs\nkw\nraw\nraw's\nin's\nbyte\ntooth\nteeth\n"
            "specie\nspecies\n");
        scratch_.Write("scowl/american-words.35", "color\ncolors\n");
        scratch_.Write("scowl/british-words.35", "colour\ncolours\n");
        scratch_.Write("scowl/english-upper.50", "London\nZn\nAmerican\nAmericans\n");
        scratch_.Write("scowl/english-words.60", "uxorious\nbiggish\nwalkabler\n");
        scratch_.Write("scowl/english-upper.60", "Rankine\nFahd\nJason\nPresbyterian\n");
        scratch_.Write("scowl/english-words.50", "fella\n");
        scratch_.Write("scowl/english-abbreviations.35", "CIA\n");
        scratch_.Write("scowl/english-words.70", "abmho\npyrite\n");
        // The three words at size 80 part ways later: zyzzyva is unknown to WordNet, walkable is
        // known but has no use counted, and only sprint has a count in index.sense.
        scratch_.Write("scowl/english-words.80", "zyzzyva\nwalkable\nsprint\n");

        const std::string header = "  1 This software and database is being provided\n";
        scratch_.Write("wordnet/index.noun", header +
                                                 "cia n 1 0 1 0 08128159  \n"
                                                 "color n 1 0 1 1 04960277  \n"
                                                 "colour n 1 0 1 0 04960277  \n"
                                                 "cream n 1 0 1 1 07924033  \n"
                                                 "cream_puff n 1 0 1 0 07624466  \n"
                                                 "american n 1 0 1 1 09738708  \n"
                                                 "byte n 1 0 1 0 13657244  \n"
                                                 "raw n 1 0 1 0 05611302  \n"
                                                 "specie n 1 0 1 0 13405962  \n"
                                                 "species n 1 0 1 1 08110373  \n"
                                                 "teeth n 1 0 1 0 05282746  \n"
                                                 "tooth n 1 0 1 1 05282746  \n"
                                                 "dog n 1 0 1 1 02084071  \n"
                                                 "he n 1 0 1 0 14646196  \n"
                                                 "ice n 1 0 1 1 14915184  \n"
                                                 "jason n 1 0 1 0 09592384  \n"
                                                 "presbyterian n 1 0 1 0 10465922  \n"
                                                 "ice_cream n 1 0 1 1 07614500  \n"
                                                 "in n 1 0 1 0 13650447  \n"
                                                 "london n 1 0 1 0 08864547  \n"
                                                 "pyrite n 1 0 1 0 14943580  \n"
                                                 "queen n 1 0 1 1 10502576  \n"
                                                 "walk n 1 0 1 0 00283568  \n"
                                                 "woman n 1 1 ~ 1 1 10787470  \n");
        scratch_.Write("wordnet/index.verb", header +
                                                 "dog v 1 0 1 0 02001858  \n"
                                                 "run v 1 0 1 1 01926311  \n"
                                                 "sprint v 1 0 1 1 01926312  \n"
                                                 "walk v 1 0 1 1 01904930  \n"
                                                 "walkable v 1 0 1 0 01904931  \n");
        scratch_.Write("wordnet/index.adj", header +
                                                "big a 1 0 1 1 01382086  \n"
                                                "happy a 1 0 1 1 01148283  \n"
                                                "raw a 1 0 1 1 01074650  \n"
                                                "uxorious a 1 0 1 0 01470945  \n");
        scratch_.Write("wordnet/index.adv", header);
        // The last number on a line is how often the sense was seen in tagged text. Words left out
        // here, such as byte, pyrite, cream_puff and the noun raw, count as never seen.
        scratch_.Write("wordnet/index.sense",
                       "big%3:00:01:: 01382086 1 10\n"
                       "color%1:07:00:: 04960277 1 10\n"
                       "cream%1:13:00:: 07924033 1 4\n"
                       "dog%1:05:00:: 02084071 1 42\n"
                       "dog%2:38:00:: 02001858 1 2\n"
                       "happy%3:00:00:: 01148283 1 10\n"
                       "ice%1:27:00:: 14915184 1 8\n"
                       "ice_cream%1:13:00:: 07614500 1 3\n"
                       "queen%1:18:00:: 10502576 1 5\n"
                       "raw%3:00:00:: 01074650 1 6\n"
                       "american%1:18:00:: 09738708 1 4\n"
                       "species%1:14:00:: 08110373 1 7\n"
                       "tooth%1:08:00:: 05282746 1 9\n"
                       "run%2:38:00:: 01926311 1 30\n"
                       "sprint%2:38:00:: 01926312 1 2\n"
                       "walk%2:38:00:: 01904930 1 20\n"
                       "walk%1:04:00:: 00283568 1 3\n"
                       "woman%1:18:00:: 10787470 1 10\n");
        // The pointers matter in three places: woman points down to queen with ~, which lets QUEEN
        // take over F; Jason has an instance pointer @i, and Presbyterian a plain @ to a class.
        scratch_.Write("wordnet/data.noun",
                       header +
                           "00283568 04 n 01 walk 0 000 | the act of walking  \n"
                           "02084071 05 n 01 dog 0 000 | a domestic animal  \n"
                           "04960277 07 n 02 color 0 colour 0 000 | a visual attribute  \n"
                           "05282746 08 n 02 tooth 0 teeth 0 000 | bone in the jaw  \n"
                           "05611302 07 n 01 raw 0 000 | a bare state  \n"
                           "08110373 14 n 01 species 0 000 | a kind  \n"
                           "09738708 18 n 01 American 0 000 | a native of America  \n"
                           "13405962 21 n 01 specie 0 000 | coins  \n"
                           "13657244 23 n 01 byte 0 000 | a unit of memory  \n"
                           "07614500 13 n 01 ice_cream 0 000 | frozen dessert  \n"
                           "07624466 13 n 01 cream_puff 0 000 | a pastry  \n"
                           "07924033 13 n 01 cream 0 000 | the fat part of milk  \n"
                           "08128159 14 n 01 CIA 0 000 | an agency  \n"
                           "08864547 15 n 01 London 0 000 | a capital  \n"
                           "09592384 18 n 01 Jason 0 001 @i 09484664 n 0000 | a hero  \n"
                           "10465922 18 n 01 Presbyterian 0 001 @ 09679316 n 0000 | a Calvinist  \n"
                           "10502576 18 n 01 queen 0 000 | a female monarch  \n"
                           "10787470 18 n 01 woman 0 001 ~ 10502576 n 0000 | an adult female  \n"
                           "13650447 23 n 01 in 0 000 | an inch  \n"
                           "14646196 27 n 01 he 0 000 | helium  \n"
                           "14943580 27 n 01 pyrite 0 000 | a mineral  \n"
                           "14915184 27 n 01 ice 0 000 | frozen water  \n");
        // The numbers behind each + are sentence frames. 08 and 09 take an object, 01 and 02 do
        // not, so dog becomes B, run b, and walk, with both kinds, V.
        scratch_.Write("wordnet/data.verb",
                       header +
                           "01904930 38 v 01 walk 0 000 03 + 08 00 + 09 00 + 02 00 | go on foot  \n"
                           "01904931 38 v 01 walkable 0 000 01 + 02 00 | made up  \n"
                           "01926311 38 v 01 run 0 000 02 + 01 00 + 02 00 | move fast  \n"
                           "01926312 38 v 01 sprint 0 000 01 + 02 00 | run very fast  \n"
                           "02001858 38 v 01 dog 0 000 02 + 08 00 + 09 00 | follow  \n");
        scratch_.Write("wordnet/data.adj",
                       header +
                           "01074650 00 a 01 raw 0 000 | uncooked  \n"
                           "01148283 00 a 01 happy 0 000 | joyful  \n"
                           "01382086 00 a 01 big 0 000 | large  \n"
                           "01470945 00 a 01 uxorious 0 000 | fond of a wife  \n");
        scratch_.Write("wordnet/data.adv", header);
        // Irregular forms only; women is not listed, so WOMEN has to come from the spelling rules
        // of SFormCandidates.
        scratch_.Write("wordnet/noun.exc", "teeth tooth\n");
        scratch_.Write("wordnet/verb.exc", "ran run\n");
        scratch_.Write("wordnet/adj.exc", "");
        scratch_.Write("wordnet/adv.exc", "");

        // Must stay non-const, because the loop below uses operator[] to give every list not named
        // here an empty text; each file then exists for ReadCuratedLists. A misspelt name in this
        // map would not be written at all, as the loop goes by the names from CuratedListFiles.
        std::map<std::string, std::string> lists = {
            {"exclusions.txt", "walker\n"},
            {"function_words.txt", "in,Pv,,0\nhe,r,,0\n"},
            {"gender.txt", "he,,L\n"},
            {"tone.txt", "big,,A\n"},
            {"rarities.txt", "fella,,,3\n"},
            {"symbols.txt", "zn\nhe\n"},
            {"singular_plurals.txt", "species\n"},
        };
        for (const auto& file : CuratedListFiles()) {
            scratch_.Write(fs::path("lists") / file.fileName, lists[file.fileName]);
        }

        // The default run has no corpus. A fatal failure inside Assemble returns only from
        // Assemble, but googletest then skips the test body, as the failure was raised during
        // SetUp.
        Assemble(nullptr);
    }

    // Builds the entries from the scratch files, with the tagged corpus's
    // counts when given.
    void Assemble(const UsageCounts* usage) {
        entries_.clear();
        stats_ = AssemblyStats{};
        std::string error;
        ScowlLists scowl;
        WordNet wordNet;
        std::vector<CuratedList> curated;
        AssemblyOptions options;
        // Only a pointer is handed on: null means no corpus, and the counts must live until
        // AssembleLexicon returns.
        options.usage = usage;
        ASSERT_TRUE(ReadScowl(scratch_.Path() / "scowl", options.attestedSize, &scowl, &error))
            << error;
        ASSERT_TRUE(ReadWordNet(scratch_.Path() / "wordnet", &wordNet, &error)) << error;
        ASSERT_TRUE(ReadCuratedLists(scratch_.Path() / "lists", &curated, &error)) << error;
        ASSERT_TRUE(AssembleLexicon(scowl, wordNet, curated, options, &entries_, &stats_, &error))
            << error;
    }

    // The entry's text, or "absent".
    std::string Text(const std::string& word) const {
        const auto it = entries_.find(word);
        return it == entries_.end() ? "absent" : EntryText(word, it->second);
    }

    ScratchFolder scratch_;
    EntryMap entries_;
    AssemblyStats stats_;
};

// Each row follows one rule from the sources in SetUp to the finished text. HAPPILY, for example,
// stands at size 10, which alone would give rarity 1, and goes up one step to 2. AMERICANS rises
// from 5 at size 50 to 6, and FELLA, also at size 50, is set to 3 by rarities.txt.
TEST_F(MiniatureLexicon, CombinesTheSources) {
    const struct {
        const char* word;
        const char* text;
    } cases[] = {
        {"DOG", "DOG1#NB"},     // noun; verb senses all take an object
        {"DOGS", "DOGS1#pE"},   // plural and third person
        {"DOG'S", "DOG'S3#S"},  // possessives are rarer
        {"RUN", "RUN1#b"},      // intransitive frames only
        {"RUNS", "RUNS1#e"},
        {"RUNNING", "RUNNING1#g"},  // doubled consonant
        {"RAN", "RAN1#j"},          // from the exception list
        {"WALK", "WALK1#NV"},       // both kinds of frame
        {"WALKS", "WALKS1#pT"},
        {"WALKED", "WALKED1#Z"},
        {"WALKING", "WALKING1#Q"},
        {"BIG", "BIG1A#A"},
        {"RAW", "RAW1#A"},         // its noun sense was never seen in use
        {"BIGGER", "BIGGER1A#a"},  // the tone passes to the comparison
        {"BIGGEST", "BIGGEST1A#^"},
        {"IN", "IN0#vP"},  // the function word replaces "inch"
        {"HE", "HE0L#r"},  // and "helium"
        {"WOMAN", "WOMAN1F#N"},
        {"WOMEN", "WOMEN1F#p"},
        {"QUEEN", "QUEEN1F#N"},  // a kind of woman in WordNet
        {"QUEENS", "QUEENS1F#p"},
        {"COLOR", "COLOR3Y#N"},
        {"COLORS", "COLORS3Y#p"},
        {"COLOUR", "COLOUR3U#N"},
        {"LONDON", "LONDON5D#N"},
        {"HAPPILY", "HAPPILY2#v"},  // derived; unknown to WordNet, so one step rarer
        {"ICE CREAM", "ICE CREAM2#N"},
        {"ICE CREAMS", "ICE CREAMS2#p"},
        {"SPRINT", "SPRINT8#b"},         // size 80, taken because WordNet saw it used
        {"BYTE", "BYTE4#N"},             // common in the lists, never seen in use
        {"UXORIOUS", "UXORIOUS7#A"},     // a specialist's word
        {"TEETH", "TEETH1#p"},           // a plural, though WordNet lists it as a noun
        {"SPECIES", "SPECIES1#Np"},      // singular and plural
        {"AMERICANS", "AMERICANS6D#p"},  // the plural of a name
        {"FELLA", "FELLA3#"},            // our rarity list has the last word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Text(c.word), c.text);
    }
    // ICE CREAM is the one phrase admitted, since cream_puff has no counted use, and ICE CREAMS is
    // its one inflection.
    EXPECT_EQ(stats_.wordNetPhrases, 1);
    EXPECT_EQ(stats_.inflectedPhrases, 1);
    EXPECT_EQ(stats_.unknownAnnotations, 0);
}

TEST_F(MiniatureLexicon, LeavesOutWhatNoRuleAdmits) {
    EXPECT_EQ(Text("WALKER"), "absent");      // excluded by our list
    EXPECT_EQ(Text("ZYZZYVA"), "absent");     // size 80 and unknown to WordNet
    EXPECT_EQ(Text("WALKABLE"), "absent");    // size 80 and never seen in use
    EXPECT_EQ(Text("CREAM PUFF"), "absent");  // a phrase never seen in use
    // No source lists INS; it could arise only as a plural of the noun sense of "in", which the
    // function word line replaces.
    EXPECT_EQ(Text("INS"), "absent");
    EXPECT_EQ(Text("CS"), "absent");     // the plural of a letter
    EXPECT_EQ(Text("RAW'S"), "absent");  // the possessive of an adjective
    EXPECT_EQ(Text("IN'S"), "absent");   // nor has a preposition one
    // Abbreviations, letter strings and symbols: a reader takes them for fillers.
    EXPECT_EQ(Text("CIA"), "absent");
    EXPECT_EQ(Text("KW"), "absent");  // no vowel
    EXPECT_EQ(Text("ZN"), "absent");  // held as a symbol
}

// With the corpus counts, rare words and names no corpus saw are left out;
// those seen in use, the commoner ones and the listed ones stay.
TEST_F(MiniatureLexicon, LeavesOutRareWordsNoCorpusSaw) {
    // Each value is the smallest for its tag, so each of these words counts as seen once. The file
    // serves to say which words were seen, not how often.
    scratch_.Write("poslex",
                   "MNCL\n"
                   "(\"dog\" ((nn -0.7) ) () )\n"
                   "(\"pyrite\" ((nn -0.7) ) () )\n"
                   "(\"fahd\" ((nnp -3.0) ) () )\n"
                   "(\"london\" ((nnp -3.0) ) () )\n");
    // Taken before Assemble clears the stats. Adding back rarestWords gives the number of entries
    // before any was dropped as too rare, so the sum at the end can account for each word the
    // second run leaves out.
    const std::size_t withoutCorpus = entries_.size() + stats_.rarestWords;
    UsageCounts usage;
    std::string error;
    ASSERT_TRUE(ReadUsageCounts(scratch_.Path() / "poslex", &usage, &error)) << error;
    // Without this wrapper a fatal failure in Assemble would only return to here, and the checks
    // would run on incomplete entries.
    ASSERT_NO_FATAL_FAILURE(Assemble(&usage));
    const struct {
        const char* word;
        bool kept;
    } cases[] = {
        {"UXORIOUS", false},   // a specialist's word nobody used
        {"ABMHO", false},      // unknown to WordNet too
        {"RANKINE", false},    // a name beyond the everyday lists
        {"BIGGISH", true},     // built on an everyday word in use
        {"WALKABLER", false},  // built on a word nobody used
        {"JASON", false},      // WordNet knows it as an individual: a name
        {"PYRITE", true},      // the corpus saw it
        {"FAHD", true},        // names the corpus saw
        {"LONDON", true},      // a capital
        {"FELLA", true},       // our rarity list names it
        {"SPRINT", true},      // WordNet's sense counts saw it
        {"WOMAN", true},       // common words stay, seen or not
        {"BYTE", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.word) != "absent", c.kept) << c.word;
    }
    EXPECT_GT(stats_.unusedRareWords, 0);
    EXPECT_EQ(static_cast<std::size_t>(stats_.rarestWords + stats_.unusedRareWords),
              withoutCorpus - entries_.size());
}

// A capitalised word is a name only where WordNet knows an individual by it.
TEST_F(MiniatureLexicon, WordNetTellsNamesFromCapitalisedKinds) {
    WordNet wordNet;
    std::string error;
    ASSERT_TRUE(ReadWordNet(scratch_.Path() / "wordnet", &wordNet, &error)) << error;
    // Jason's synset has the instance pointer @i. Presbyterian has only the class pointer @ and
    // American none at all, so a capital letter in itself proves nothing.
    EXPECT_TRUE(wordNet.NamesAnIndividual(*wordNet.Find("JASON")));
    EXPECT_FALSE(wordNet.NamesAnIndividual(*wordNet.Find("PRESBYTERIAN")));
    EXPECT_FALSE(wordNet.NamesAnIndividual(*wordNet.Find("AMERICAN")));
}

// A reading the newspaper gives a tiny share of a word's uses is dropped,
// unless that share is still a good many uses: a common word's minor reading.
TEST_F(MiniatureLexicon, KeepsMinorReadingsTheCorpusSawOftenEnough) {
    // A count is the probability over the tag's smallest: pyrite and run are
    // seen once as a noun and a verb, dog and walk about a thousand times as
    // nouns, dog once and walk six times as verbs.
    scratch_.Write("poslex",
                   "MNCL\n"
                   "(\"pyrite\" ((nn -7.0) ) () )\n"
                   "(\"run\" ((vb -3.0) ) () )\n"
                   "(\"dog\" ((nn -0.1) (vb -3.0) ) () )\n"
                   "(\"walk\" ((nn -0.1) (vb -1.208) ) () )\n");
    UsageCounts usage;
    std::string error;
    ASSERT_TRUE(ReadUsageCounts(scratch_.Path() / "poslex", &usage, &error)) << error;
    ASSERT_NO_FATAL_FAILURE(Assemble(&usage));
    // Takes what follows '#'. For a missing word find gives npos, npos + 1 wraps to 0, and the
    // whole "absent" comes back and fails the comparison legibly.
    auto readings = [&](const std::string& word) {
        const std::string text = Text(word);
        return text.substr(text.find('#') + 1);
    };
    // dog has e^(-0.1 + 7.0), about 992, as a noun and e^0 = 1 as a verb, while walk has e^(-1.208
    // + 3.0), about 6, as a verb. pyrite and run are in the file to set the smallest values of nn
    // and vb.
    EXPECT_EQ(readings("DOG"), "N");    // one verb use in a thousand
    EXPECT_EQ(readings("WALK"), "NV");  // six in a thousand: a real reading
}

TEST_F(MiniatureLexicon, WritesAFileThatDecodesToTheSameEntries) {
    std::vector<std::string> texts;
    // Relies on EntryMap going through the words in ascending order, which WriteLexiconFile
    // insists on.
    for (const auto& [word, entry] : entries_) {
        texts.push_back(EntryText(word, entry));
    }
    const fs::path file = scratch_.Path() / "yak.dat";
    std::size_t bytes = 0;
    std::string error;
    ASSERT_TRUE(WriteLexiconFile(texts, file, &bytes, &error)) << error;
    EXPECT_EQ(fs::file_size(file), bytes);

    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    Lexicon lexicon;
    lexicon.LoadImage(std::move(image));
    std::vector<std::string> decoded;
    std::string out;
    std::string messages;
    while (lexicon.NextLexiconEntry(out, kNoSkipLimit, messages) > 0) {
        decoded.push_back(out);
    }
    EXPECT_EQ(decoded, texts);
    EXPECT_EQ(messages, "");
}

TEST(LexiconFileTest, RefusesEntriesOutOfOrderOrTwice) {
    ScratchFolder scratch;
    std::size_t bytes = 0;
    std::string error;
    EXPECT_FALSE(WriteLexiconFile({"DOG0#N", "CAT0#N"}, scratch.Path() / "a.dat", &bytes, &error));
    EXPECT_NE(error.find("out of order"), std::string::npos) << error;
    // A word may appear once only, even with other codes. As whole texts DOG0#N and DOG1#p are in
    // ascending order, so the check has to compare the words.
    EXPECT_FALSE(WriteLexiconFile({"DOG0#N", "DOG1#p"}, scratch.Path() / "b.dat", &bytes, &error));
    // A word that is the start of the next sorts first: "AT" < "AT LAST".
    EXPECT_TRUE(WriteLexiconFile({"AT0#P", "AT LAST1#v"}, scratch.Path() / "c.dat", &bytes, &error))
        << error;
}

// Leaving an unchanged header alone keeps its time stamp, so a build tool that goes by time stamps
// does not recompile what includes it.
TEST(LexiconFileTest, SizeHeaderIsRewrittenOnlyWhenItChanges) {
    ScratchFolder scratch;
    const fs::path header = scratch.Path() / "lexicon_size.h";
    std::string error;
    ASSERT_TRUE(WriteSizeHeader(header, "kRecordedLexiconSize", 1234, &error)) << error;
    std::ifstream in(header);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("inline constexpr std::size_t kRecordedLexiconSize = 1234;"),
              std::string::npos);

    // The stamp is set an hour back so that a rewrite shows even where file times are coarse.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(header, old);
    ASSERT_TRUE(WriteSizeHeader(header, "kRecordedLexiconSize", 1234, &error));
    EXPECT_EQ(fs::last_write_time(header), old);
    ASSERT_TRUE(WriteSizeHeader(header, "kRecordedLexiconSize", 1235, &error));
    EXPECT_NE(fs::last_write_time(header), old);
}

}  // namespace
}  // namespace quorlax::lexicon_build
