#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace quorlax::cli {
namespace {

ParseResult Parse(std::vector<std::string> args) {
    return ParseCommandLine(args);
}

// A command line the parser must refuse, and the error it must give.
struct Refusal {
    std::vector<std::string> args;
    const char* error;
};

void ExpectRefused(std::span<const Refusal> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        auto parsed = ParseCommandLine(c.args);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CliOptionsTest, DefaultsAreThoseOfAnEmptySettingsStore) {
    auto parsed = Parse({"Clint", "Eastwood"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const CliOptions& o = parsed.options;
    EXPECT_EQ(o.subject, "Clint Eastwood");
    const RunSettings& s = o.settings;
    EXPECT_TRUE(s.genderInanimate && !s.genderMale && !s.genderFemale);
    EXPECT_TRUE(s.emphasisMix && !s.emphasisSatire && !s.emphasisFlattery && !s.emphasisNeutral);
    EXPECT_FALSE(s.american || s.british);
    EXPECT_FALSE(s.vulgar || s.droppedH || s.plural || s.customOnly);
    EXPECT_TRUE(s.interjections && s.shuffle && s.includeArchive && s.includeWeeded &&
                s.useSubwordChanges);
    EXPECT_EQ(s.keepCount, 1000);
    EXPECT_EQ(s.pressure, 4);
    EXPECT_FALSE(s.timeLimit || s.maxWords || s.minQuality);
    EXPECT_TRUE(s.ignoreApostrophes);
    EXPECT_FALSE(s.offensiveSecondTier);
    EXPECT_EQ(o.format, OutputFormat::Text);
    EXPECT_FALSE(o.subwordsOnly || o.alphabetical || o.stats || o.noSave || o.dumpLexicon);
}

TEST(CliOptionsTest, EveryOptionReachesItsSetting) {
    auto parsed = Parse({"--gender",
                         "female",
                         "--plural",
                         "--emphasis=satire",
                         "--english",
                         "british",
                         "--vulgar",
                         "--dropped-h",
                         "--no-interjections",
                         "--no-shuffle",
                         "--no-archive",
                         "--no-weeded",
                         "--no-subword-changes",
                         "--keep",
                         "7",
                         "--pressure",
                         "12",
                         "--time-limit",
                         "90",
                         "--max-words",
                         "4",
                         "--min-quality",
                         "0",
                         "--dict",
                         "mine",
                         "--dict=other",
                         "--custom-only",
                         "--compulsory",
                         "cat",
                         "--rate",
                         "at last=good",
                         "--apostrophes-matter",
                         "--offensive-second-tier",
                         "--subwords",
                         "--alphabetical",
                         "--format",
                         "json",
                         "--stats",
                         "--no-save",
                         "--program-dir",
                         "/p",
                         "--data-dir",
                         "/d",
                         "--dictionary-dir",
                         "/x",
                         "--lexicon-size",
                         "46",
                         "--",
                         "-odd subject"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const CliOptions& o = parsed.options;
    const RunSettings& s = o.settings;
    EXPECT_TRUE(s.genderFemale && !s.genderInanimate && !s.genderMale);
    EXPECT_TRUE(s.plural && s.vulgar && s.droppedH && s.customOnly && s.offensiveSecondTier);
    EXPECT_TRUE(s.emphasisSatire && !s.emphasisMix);
    EXPECT_TRUE(s.british && !s.american);
    EXPECT_FALSE(s.interjections || s.shuffle || s.includeArchive || s.includeWeeded ||
                 s.useSubwordChanges || s.ignoreApostrophes);
    EXPECT_EQ(s.keepCount, 7);
    EXPECT_EQ(s.pressure, 12);
    EXPECT_TRUE(s.timeLimit);
    EXPECT_EQ(s.timeLimitSeconds, 90);
    EXPECT_TRUE(s.maxWords);
    EXPECT_EQ(s.maxWordsCount, 4);
    EXPECT_TRUE(s.minQuality);
    EXPECT_EQ(s.minQualityPercent, 0);
    EXPECT_EQ(o.dictionaries, (std::vector<std::string>{"mine", "other"}));
    EXPECT_EQ(o.compulsory, (std::vector<std::string>{"cat"}));
    ASSERT_EQ(o.ratings.size(), 1u);
    EXPECT_EQ(o.ratings[0].word, "at last");
    EXPECT_EQ(o.ratings[0].rating, Rating::Good);
    EXPECT_TRUE(o.subwordsOnly && o.alphabetical && o.stats && o.noSave);
    EXPECT_EQ(o.format, OutputFormat::Json);
    EXPECT_EQ(o.programDir, "/p");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.dictionaryDir, "/x");
    EXPECT_EQ(o.lexiconSize, 46u);
    EXPECT_EQ(o.subject, "-odd subject");
}

TEST(CliOptionsTest, ExhaustiveKeepsEverything) {
    auto parsed = Parse({"--exhaustive", "--keep", "5", "--time-limit", "3", "a cat"});
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.options.exhaustive);
    EXPECT_EQ(parsed.options.settings.keepCount, 1'000'000);
    EXPECT_EQ(parsed.options.settings.pressure, 0);
    EXPECT_FALSE(parsed.options.settings.timeLimit);
}

TEST(CliOptionsTest, BadCommandLines) {
    const Refusal cases[] = {
        {{}, "no subject given"},
        {{"--subwords"}, "no subject given"},
        {{"--dump-lexicon", "cat"}, "--dump-lexicon takes no subject"},
        {{"--bogus", "cat"}, "unknown option --bogus"},
        {{"--stream", "cat"}, "--stream needs --exhaustive"},
        {{"-x", "cat"}, "unknown option -x"},
        {{"cat", "--keep"}, "--keep needs a value"},
        {{"--keep", "0", "cat"}, "--keep needs a whole number from 1 to 1000000, not '0'"},
        {{"--keep", "1000001", "cat"},
         "--keep needs a whole number from 1 to 1000000, not '1000001'"},
        {{"--keep", "12x", "cat"}, "--keep needs a whole number from 1 to 1000000, not '12x'"},
        {{"--max-words", "100", "cat"}, "--max-words needs a whole number from 1 to 99, not '100'"},
        {{"--min-quality", "-1", "cat"},
         "--min-quality needs a whole number from 0 to 100, not '-1'"},
        {{"--pressure", "-2", "cat"}, "--pressure needs a whole number from 0 up, not '-2'"},
        {{"--gender", "plural", "cat"}, "--gender is male, female or inanimate, not 'plural'"},
        {{"--emphasis", "irony", "cat"},
         "--emphasis is mix, satire, flattery or neutral, not 'irony'"},
        {{"--english", "scots", "cat"}, "--english is american, british or both, not 'scots'"},
        {{"--format", "xml", "cat"}, "--format is text, tsv or json, not 'xml'"},
        {{"--rate", "cat", "cat"}, "--rate needs WORD=RATING, not 'cat'"},
        {{"--rate", "cat=great", "cat"},
         "--rate needs a rating from Superb, Ideal, Excellent, Good, Average, Poor and Terrible, "
         "not 'great'"},
        {{"--vulgar=yes", "cat"}, "--vulgar takes no value"},
        {{"--min-word-length", "0", "cat"},
         "--min-word-length needs a whole number from 1 to 20, not '0'"},
        {{"--min-word-length", "21", "cat"},
         "--min-word-length needs a whole number from 1 to 20, not '21'"},
    };
    ExpectRefused(cases);
}

TEST(CliOptionsTest, WordFilters) {
    auto off = Parse({"cat"});
    EXPECT_FALSE(off.options.settings.minWordLength || off.options.settings.noNames);
    EXPECT_TRUE(off.options.neverUse.empty());
    auto on = Parse(
        {"--min-word-length=5", "--exclude", "cat", "--exclude=at last", "--no-names", "a cat"});
    ASSERT_TRUE(on.ok) << on.error;
    EXPECT_TRUE(on.options.settings.minWordLength);
    EXPECT_EQ(on.options.settings.minWordLengthCount, 5);
    EXPECT_TRUE(on.options.settings.noNames);
    EXPECT_EQ(on.options.neverUse, (std::vector<std::string>{"cat", "at last"}));
}

TEST(CliOptionsTest, ADashAloneReadsTheSubjectsFromStandardInput) {
    EXPECT_TRUE(Parse({"--keep", "3", "-"}).options.subjectsFromInput);
    EXPECT_TRUE(Parse({"--", "-"}).options.subjectsFromInput);
    auto words = Parse({"rock", "-", "roll"});
    ASSERT_TRUE(words.ok);
    EXPECT_FALSE(words.options.subjectsFromInput);
    EXPECT_EQ(words.options.subject, "rock - roll");
    auto report = Parse({"--report", "text", "out.txt", "-"});
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.error,
              "--report needs a subject of its own, not - (subjects from standard input)");
    EXPECT_TRUE(Parse({"--list-dictionaries"}).ok);
}

TEST(CliOptionsTest, HelpNeedsNoSubjectAndDocumentsTheTestOption) {
    auto parsed = Parse({"--help"});
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.options.help);
    EXPECT_NE(HelpText().find("--lexicon-size"), std::string::npos);
    // Every option of the contract is in the help.
    for (const char* option : {"--subwords",
                               "--alphabetical",
                               "--dump-lexicon",
                               "--format",
                               "--stats",
                               "--gender",
                               "--plural",
                               "--emphasis",
                               "--english",
                               "--vulgar",
                               "--dropped-h",
                               "--no-interjections",
                               "--no-shuffle",
                               "--no-archive",
                               "--no-weeded",
                               "--no-subword-changes",
                               "--keep",
                               "--pressure",
                               "--time-limit",
                               "--max-words",
                               "--min-quality",
                               "--dict",
                               "--custom-only",
                               "--compulsory",
                               "--rate",
                               "--apostrophes-matter",
                               "--offensive-second-tier",
                               "--exhaustive",
                               "--stream",
                               "--program-dir",
                               "--data-dir",
                               "--dictionary-dir",
                               "--no-save"}) {
        EXPECT_NE(HelpText().find(option), std::string::npos) << option;
    }
}

TEST(CliOptionsTest, ValuesComeEitherWayAndEachMistakeNamesItsOption) {
    // --option=value and --option value alike; after -- even a dash is the subject.
    auto parsed = Parse({"--keep=7", "--pressure", "3", "--format=tsv", "--", "--cat", "-x"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.settings.keepCount, 7);
    EXPECT_EQ(parsed.options.settings.pressure, 3);
    EXPECT_EQ(parsed.options.format, OutputFormat::Tsv);
    EXPECT_EQ(parsed.options.subject, "--cat -x");

    const Refusal cases[] = {
        {{"cat", "--max-words"}, "--max-words needs a value"},
        {{"--dict"}, "--dict needs a value"},
        {{"--time-limit", "0", "cat"},
         "--time-limit needs a whole number from 1 to 2000000, not '0'"},
        {{"--pressure", "99999999999", "cat"},
         "--pressure needs a whole number from 0 up, not '99999999999'"},
        {{"--keep", "3", "--keep", "4", "cat"}, "--keep is given more than once"},
        {{"--gender=male", "--gender=female", "cat"}, "--gender is given more than once"},
        {{"--program-dir", "/a", "--program-dir=/b", "cat"},
         "--program-dir is given more than once"},
        {{"--no-such", "cat"}, "unknown option --no-such"},
        {{"--no-such=3", "cat"}, "unknown option --no-such"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--report", "text"}, "--report needs a kind and a file"},
    };
    ExpectRefused(cases);
}

TEST(CliOptionsTest, TheOptionTableIsTheHelp) {
    // Each option is in the help with its value, so that the completion and the
    // manual page, which come from the table, say what the help says.
    for (const OptionInfo& option : OptionTable()) {
        const std::string name = option.names.substr(option.names.rfind(',') + 1);
        const std::string shown = option.value.empty() ? name : name + " " + option.value;
        EXPECT_NE(HelpText().find(shown), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace quorlax::cli
