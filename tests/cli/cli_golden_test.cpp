// Runs the quorlax-cli program itself on a small fixture lexicon and checks
// its output, standard error and exit status byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_test_support.h"
#include "engine/anagram_engine.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;

using testing::CliRun;
using testing::Quoted;
using testing::Slurp;

// Each test gets its own temporary folder: "program" holds the fixture lexicon and whatever the
// program creates there, while the captured streams and the reports sit beside it. A test calls
// Cli() with an argument list and compares the returned status, out and err.
class CliGoldenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::FreshTestFolder("quorlax_cli_");
        fs::create_directories(dir_ / "program");
        // A fatal assertion inside the helper returns from the helper alone. The macro makes SetUp
        // stop as well, so lexiconSize_ is not relied on after a failed write.
        ASSERT_NO_FATAL_FAILURE(
            testing::WriteLexiconFile(Program() / "yak.dat", kEntries, &lexiconSize_));
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path Program() const { return dir_ / "program"; }

    // The program with the fixture's folder and lexicon size, then `args`.
    // `input`, when given, is its standard input.
    CliRun Cli(const std::vector<std::string>& args, bool fixture = true,
               const std::string& program = QUORLAX_CLI_PATH,
               const std::optional<std::string>& input = std::nullopt) const {
        // The command is a line for the shell, so each path and argument goes through Quoted;
        // otherwise spaces, quotes or a ">" in a subject would be taken as shell syntax.
        std::string command = Quoted(program);
        // With fixture false neither option is passed. The help and completion tests need no
        // lexicon, and the test of the program's own folder must leave --program-dir out.
        if (fixture) {
            command += " --program-dir " + Quoted(Program().string()) + " --lexicon-size " +
                       std::to_string(lexiconSize_);
        }
        // The test's arguments follow the fixture's options, so a test can give --lexicon-size a
        // second time, with another value, after the true one.
        for (const auto& arg : args)
            command += " " + Quoted(arg);
        // The two streams go to separate files so each can be compared alone. The next call
        // overwrites both, which is why they are read into the CliRun before returning.
        command += " >" + Quoted((dir_ / "out").string()) + " 2>" + Quoted((dir_ / "err").string());
        if (input) {
            // The stream is a temporary, closed and flushed at the end of this statement, so the
            // file is complete before the shell opens it. Binary mode keeps a "\r\n" in the input
            // as written.
            std::ofstream(dir_ / "in", std::ios::binary) << *input;
            command += " <" + Quoted((dir_ / "in").string());
        }
        CliRun run;
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not an exit code. Anything but a normal exit becomes
        // -1, which no test expects, so it cannot pass for a failure the program reported itself.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Slurp(dir_ / "out");
        run.err = Slurp(dir_ / "err");
        return run;
    }

    // The digit after a word is the rarity that the JSON listing reports: 0 for SALT, 3 for
    // LONDON, 5 for HARRY. Many expected figures below rest on this list: changing an entry can
    // alter the scores, the counts such as "subwords":4 and the dump.
    const std::vector<std::string> kEntries = {"AT LAST5#s", "CAT5#N",  "CIA3E#N", "HARRY5D#N",
                                               "LONDON3D#N", "SALT0#N", "TA5#!"};
    fs::path dir_;
    // WriteLexiconFile fills this in during SetUp. The program compares it with the size of the
    // file it reads, so it has to be the exact byte count.
    std::size_t lexiconSize_ = 0;
};

TEST_F(CliGoldenTest, DumpLexicon) {
    auto run = Cli({"--dump-lexicon"});
    EXPECT_EQ(run.status, 0);
    // The dump is the entries as they were given, in the same order, one to a line.
    EXPECT_EQ(run.out, "AT LAST5#s\nCAT5#N\nCIA3E#N\nHARRY5D#N\nLONDON3D#N\nSALT0#N\nTA5#!\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliGoldenTest, SubwordsInEachFormat) {
    // The list goes by rating and not strictly by the printed score: "cat" with 79 stands above
    // "ta" with 75, both being Average. The letters are three A's, two T's, C, L and S, which
    // leaves out CIA, HARRY and LONDON.
    const std::string byRating =
        "11\tIdeal\tsalt\n"
        "79\tAverage\tcat\n"
        "75\tAverage\tta\n"
        "255\tTerrible\tat last\n";
    auto text = Cli({"--subwords", "a cat last"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, byRating);
    EXPECT_EQ(text.err, "");
    // For subwords the tsv format is the same text as the default one. For anagrams the two
    // differ, as tsv adds the score.
    EXPECT_EQ(Cli({"--subwords", "--format", "tsv", "a cat last"}).out, byRating);
    // The subject comes as three arguments here and gives the same four words as the single quoted
    // one, so separate arguments are taken together as one subject.
    EXPECT_EQ(Cli({"--subwords", "--alphabetical", "a", "cat", "last"}).out,
              "255\tTerrible\tat last\n"
              "79\tAverage\tcat\n"
              "11\tIdeal\tsalt\n"
              "75\tAverage\tta\n");
    // With --dropped-h, HARRY yields a second entry, 'ARRY, which takes over its rarity, pos and
    // attributes but has a score of its own, 126 against 186.
    EXPECT_EQ(Cli({"--subwords", "--format", "json", "--dropped-h", "Harry's London"}).out,
              "{\"text\":\"'ARRY\",\"display\":\"'arry\",\"score\":126,\"rating\":\"Terrible\","
              "\"rarity\":5,\"pos\":2,\"attributes\":1024,\"custom\":false}\n"
              "{\"text\":\"HARRY\",\"display\":\"Harry\",\"score\":186,\"rating\":\"Terrible\","
              "\"rarity\":5,\"pos\":2,\"attributes\":1024,\"custom\":false}\n"
              "{\"text\":\"LONDON\",\"display\":\"London\",\"score\":210,\"rating\":\"Terrible\","
              "\"rarity\":3,\"pos\":2,\"attributes\":1024,\"custom\":false}\n");
}

TEST_F(CliGoldenTest, CustomDictionaries) {
    // SetUp makes no dictionaries folder and the program has not run yet. Without this line the
    // stream below would fail to open and write nothing, without an error.
    fs::create_directories(Program() / "dictionaries");
    // The fields after the word may be left out: "tacs,N" gives none beyond the N and is listed
    // with rarity 5. The dictionary's spelling is kept for display, hence "Cat" below where the
    // lexicon's own entry prints as "cat".
    std::ofstream(Program() / "dictionaries" / "mine.txt") << "tacs,N\nCat,A,S,2\n";
    auto run =
        Cli({"--subwords", "--format", "json", "--dict", "mine", "--no-shuffle", "a cat last"});
    EXPECT_EQ(run.status, 0) << run.err;
    // These figures cannot be copied from the plain listing of the same subject: "at last" is 64
    // and Average in this run, but 255 and Terrible in SubwordsInEachFormat.
    EXPECT_EQ(run.out,
              "{\"text\":\"SALT\",\"display\":\"salt\",\"score\":11,\"rating\":\"Ideal\","
              "\"rarity\":0,\"pos\":2,\"attributes\":0,\"custom\":false}\n"
              "{\"text\":\"TACS\",\"display\":\"tacs\",\"score\":22,\"rating\":\"Excellent\","
              "\"rarity\":5,\"pos\":2,\"attributes\":0,\"custom\":true}\n"
              "{\"text\":\"AT LAST\",\"display\":\"at last\",\"score\":64,\"rating\":\"Average\","
              "\"rarity\":5,\"pos\":33554432,\"attributes\":0,\"custom\":false}\n"
              "{\"text\":\"CAT\",\"display\":\"Cat\",\"score\":10,\"rating\":\"Ideal\","
              "\"rarity\":5,\"pos\":65538,\"attributes\":1028,\"custom\":true}\n"
              "{\"text\":\"TA\",\"display\":\"ta\",\"score\":75,\"rating\":\"Average\","
              "\"rarity\":5,\"pos\":16777216,\"attributes\":0,\"custom\":false}\n");
    // The dictionary's copy of CAT (rarity 2, mildly satirical, custom) scores 10
    // and wins the merge; the lexicon's scan score keeps CAT's place in the list.

    auto missing = Cli({"--subwords", "--dict", "absent", "a cat last"});
    // An unknown dictionary counts as a mistake in the command line, so it ends with 2 and the
    // usage text, unlike a run that starts and fails, which ends with 1.
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no custom dictionary absent.txt"), std::string::npos);
    EXPECT_NE(missing.err.find("usage: quorlax-cli"), std::string::npos);
}

TEST_F(CliGoldenTest, WordStageCommands) {
    // Rating a word replaces its score, with Superb giving 1 and Poor giving 90, but does not sort
    // the list again: "cat" stays second, below "salt" with 11. Neither the word nor the rating
    // has to match in case.
    EXPECT_EQ(
        Cli({"--subwords", "--rate", "CAT=superb", "--rate", "at last=Poor", "a cat last"}).out,
        "11\tIdeal\tsalt\n"
        "1\tSuperb\tcat\n"
        "75\tAverage\tta\n"
        "90\tPoor\tat last\n");
    // The compulsory word's letters are taken out of the subject first. Without C, A and T there
    // remain two A's, L, S and one T, enough for "salt" and "ta", while "at last" would need a
    // second T.
    EXPECT_EQ(Cli({"--subwords", "--compulsory", "cat", "a cat last"}).out,
              "11\tIdeal\tsalt\n"
              "75\tAverage\tta\n");
    auto nothingLeft =
        Cli({"--subwords", "--compulsory", "cat", "--compulsory", "ta", "a cat last"});
    // After "cat" and "ta" only A, L and S remain, which spell no entry. An empty subword list is
    // still a success, whereas an anagram search that finds nothing exits with 1.
    EXPECT_EQ(nothingLeft.status, 0);
    EXPECT_EQ(nothingLeft.out, "");

    // Two CATs need two A's, two T's and two C's. The subject has three A's and two T's but a
    // single C, so C is the letter the message names.
    auto refused = Cli({"--subwords", "--compulsory", "cat", "--compulsory", "cat", "a cat last"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "quorlax-cli: There are one subwords selected and they cannot all be made compulsory "
              "because "
              "the number of C's exceed the number remaining in the subject text. Please try "
              "again.\n");
    // The option is well formed, but "dog" can be judged only against the subwords of this
    // subject. It therefore fails with 1 and without the usage text.
    auto unknown = Cli({"--subwords", "--rate", "dog=good", "a cat last"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "quorlax-cli: There is no subword dog to rate.\n");
}

TEST_F(CliGoldenTest, ExitStatusAndMessages) {
    // The rows fix the meaning of the exit status: 1 for a well-formed command that could not give
    // a result, 2 for a command line that is wrong in itself.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool fixture;
        int status;
        std::string err;  // exact, or a prefix when it ends in "..."
    } cases[] = {
        {"archive files missing", {"a cat last"}, true, 1, "quorlax-cli: Couldn't open ..."},
        {"nothing found",
         {"--no-archive", "a cat last"},
         true,
         1,
         "quorlax-cli: This text is so short or has such obscure letters that no anagrams have "
         "been found "
         "at all. Please try again with something else.\n"},
        {"nothing within the word limit",
         {"--no-archive", "--max-words", "1", "salt cat"},
         true,
         1,
         "quorlax-cli: No anagrams found. You may want to try again with a larger number of "
         "permitted "
         "words.\n"},
        {"refused subject",
         {"--subwords", "ab"},
         true,
         1,
         "quorlax-cli: Subject text is too short to make meaningful anagrams. Please try again "
         "with "
         "something longer.\n"},
        {"blank subject",
         {"--subwords", "   "},
         true,
         1,
         "quorlax-cli: No subject text. The subject text is the subject from which the anagrams "
         "will be "
         "generated. Please enter it and try again.\n"},
        {"custom only without dictionaries",
         {"--subwords", "--custom-only", "a cat last"},
         true,
         1,
         "quorlax-cli: With the lexicon switched off and no custom dictionaries selected finding "
         "anagrams "
         "is impossible. Select one or more custom dictionaries or switch the \"Use custom "
         "dictionaries only\" flag off.\n"},
        {"bad option",
         {"--frobnicate", "a cat last"},
         true,
         2,
         "quorlax-cli: unknown option --frobnicate\nusage: quorlax-cli..."},
        {"no subject", {"--subwords"}, true, 2, "quorlax-cli: no subject given\nusage:..."},
        {"keep zero", {"--keep", "0", "cat"}, true, 2, "quorlax-cli: --keep needs..."},
        {"help", {"--help"}, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Cli(c.args, c.fixture);
        EXPECT_EQ(run.status, c.status);
        // Rows to be matched exactly end in a newline, or are empty as for "help", so none of them
        // is taken for a prefix by mistake.
        if (c.err.ends_with("...")) {
            // Dropping three characters removes the dots, which are a mark for this test and not
            // part of the message.
            EXPECT_TRUE(run.err.starts_with(c.err.substr(0, c.err.size() - 3))) << run.err;
        } else {
            EXPECT_EQ(run.err, c.err);
        }
        // A failed run must leave standard output empty, so that a caller reading it gets no
        // partial result. Help succeeds and prints there, so its text is checked after the loop.
        if (c.status != 0) {
            EXPECT_EQ(run.out, "");
        }
    }
    EXPECT_NE(Cli({"--help"}, false).out.find("usage: quorlax-cli [OPTIONS] SUBJECT"),
              std::string::npos);
}

TEST_F(CliGoldenTest, PrintsTheKeptAnagrams) {
    // "Cat salt." is no anagram of "salt cat": it is the subject's own words.
    EXPECT_EQ(Cli({"--no-archive", "salt cat"}).status, 1);
    // CAT 79 + SALT 34 (both raised by the shuffle bonus) + 3 x 3 for two nouns.
    auto text = Cli({"--no-archive", "saltcat"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "59%\tCat salt.\n");
    EXPECT_EQ(text.err, "");
    // The tsv line puts the raw score, 122, ahead of the percent, which is the one figure the text
    // format shows.
    EXPECT_EQ(Cli({"--no-archive", "--format", "tsv", "saltcat"}).out, "122\t59\tCat salt.\n");
    EXPECT_EQ(Cli({"--no-archive", "--format", "json", "--exhaustive", "saltcat"}).out,
              "{\"score\":122,\"percent\":59,\"text\":\"Cat salt.\"}\n");

    auto stats = Cli({"--no-archive", "--stats", "saltcat"});
    // The statistics go to standard error, so the anagrams on standard output are the same with
    // and without --stats.
    EXPECT_EQ(stats.out, "59%\tCat salt.\n");
    // Times differ from run to run, so the test fixes the counts ahead of the first time and,
    // below, just the names of the later fields. The brace in the last string shows that
    // "completed" closes the object.
    EXPECT_TRUE(stats.err.starts_with("{\"subwords\":4,\"found\":1,\"kept\":1,\"scan_ms\":"))
        << stats.err;
    for (const char* field : {"\"prepare_ms\":", "\"search_ms\":", "\"steps\":", "\"max_step_ms\":",
                              "\"completed\":true}"}) {
        EXPECT_NE(stats.err.find(field), std::string::npos) << field;
    }
}

// Streaming prints the word sets the exhaustive run keeps, one per line as
// found, without scores, and keeps none of them.
TEST_F(CliGoldenTest, StreamPrintsEverySetAsFound) {
    // The letters also make "at last" with "cat", the one set that is not the subject's own words.
    // The tsv format is used because the words can then be cut off after the last tab.
    auto kept = Cli({"--no-archive", "--exhaustive", "--format", "tsv", "salt ta cat"});
    ASSERT_EQ(kept.status, 0);
    // A multiset ignores the order of the lines but counts repeats, so a set streamed twice would
    // not compare equal.
    std::multiset<std::string> expected;
    std::istringstream keptLines(kept.out);
    for (std::string line; std::getline(keptLines, line);)
        expected.insert(line.substr(line.rfind('\t') + 1));
    // This has to be fatal: an empty set would let the comparison below pass with nothing
    // streamed, and expected.begin() is dereferenced further down.
    ASSERT_EQ(expected.size(), 1u);  // the subject's own words are never an anagram

    auto streamed = Cli({"--no-archive", "--exhaustive", "--stream", "--stats", "salt ta cat"});
    EXPECT_EQ(streamed.status, 0);
    std::multiset<std::string> got;
    std::istringstream streamedLines(streamed.out);
    for (std::string line; std::getline(streamedLines, line);)
        got.insert(line);
    EXPECT_EQ(got, expected);
    // The streamed set is counted as found but not as kept, since it is printed straight away.
    EXPECT_NE(streamed.err.find("\"found\":" + std::to_string(expected.size()) + ",\"kept\":0,"),
              std::string::npos)
        << streamed.err;

    auto json =
        Cli({"--no-archive", "--exhaustive", "--stream", "--format", "json", "salt ta cat"});
    EXPECT_EQ(json.out, "{\"text\":\"" + *expected.begin() + "\"}\n");
    // Nothing to stream is a search that found nothing.
    EXPECT_EQ(Cli({"--no-archive", "--exhaustive", "--stream", "cats"}).status, 1);
}

// The kept list in the three formats line by line: the text and TSV lines
// lead with the score and percent of their own anagram, whose JSON line says
// them field by field, across a change of score.
TEST_F(CliGoldenTest, KeptLinesLeadWithTheirOwnScore) {
    fs::create_directories(Program() / "dictionaries");
    // By letters, "cat" or "act" goes with "salt", "last" or "slat", six pairs. Less the subject's
    // own "salt cat" that leaves five, comfortably above the three lines required below. The
    // differing fields are there to make the scores differ.
    std::ofstream(Program() / "dictionaries" / "few.txt")
        << "cat,N\nact,V\nsalt,N\nlast,A\nslat,N,S,9\nta,N\nat,P\n";
    const std::vector<std::string> common = {"--no-archive", "--exhaustive",  "--dict",
                                             "few",          "--custom-only", "salt cat"};
    // Everything but the format is the same in the three runs, so line i of each output is the
    // same anagram. The subject is last in `common`, which puts the format ahead of it.
    auto run = [&](const std::string& format) {
        std::vector<std::string> args = {"--format", format};
        args.insert(args.end(), common.begin(), common.end());
        const CliRun result = Cli(args);
        // An ASSERT cannot be used here: it returns without a value, and this lambda returns the
        // lines.
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> lines;
        std::istringstream in(result.out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    const auto text = run("text"), tsv = run("tsv"), json = run("json");
    // The sizes are settled with fatal checks because the loop uses one index for all three lists.
    ASSERT_GE(json.size(), 3u);
    ASSERT_EQ(text.size(), json.size());
    ASSERT_EQ(tsv.size(), json.size());
    std::set<int> scores;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto object = nlohmann::json::parse(json[i]);
        const int score = object["score"];
        // The braces turn the JSON value into an int first, as std::to_string needs a definite
        // number type to choose its overload.
        const std::string percent = std::to_string(int{object["percent"]});
        const std::string words = object["text"];
        scores.insert(score);
        EXPECT_EQ(text[i], percent + "%\t" + words) << i;
        EXPECT_EQ(tsv[i], std::to_string(score) + "\t" + percent + "\t" + words) << i;
    }
    // If all the anagrams had one score, a line leading with another anagram's score would go
    // unnoticed.
    EXPECT_GE(scores.size(), 2u);
}

TEST_F(CliGoldenTest, LexiconProblems) {
    // The fixture has already passed the true size, and the later 10 is the one that counts. This
    // option may be repeated, unlike --keep, which is refused when given twice.
    auto size = Cli({"--subwords", "--lexicon-size", "10", "a cat last"});
    EXPECT_EQ(size.status, 1);
    EXPECT_EQ(size.err, "quorlax-cli: Read of dictionary was size " + std::to_string(lexiconSize_) +
                            ", recorded size is 10\n");
    fs::remove(Program() / "yak.dat");
    auto missing = Cli({"--subwords", "a cat last"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "quorlax-cli: Couldn't open " + Program().string() + "/yak.dat\n");
    // Dumping reads the same file, so it has to fail with the same message as a search for
    // subwords.
    EXPECT_EQ(Cli({"--dump-lexicon"}).err, missing.err);
}

TEST_F(CliGoldenTest, FoldersAndStats) {
    auto run = Cli({"--subwords", "--stats", "a cat last"});
    EXPECT_EQ(run.status, 0);
    // SetUp creates neither folder, so it is the run that made them, even though it only listed
    // subwords.
    EXPECT_TRUE(fs::is_directory(Program() / "data"));
    EXPECT_TRUE(fs::is_directory(Program() / "dictionaries"));
    // With --subwords no search for anagrams takes place, so found and kept are 0 while the four
    // subwords are still counted.
    EXPECT_TRUE(run.err.starts_with("{\"subwords\":4,\"found\":0,\"kept\":0,\"scan_ms\":"))
        << run.err;
    EXPECT_NE(run.err.find(",\"steps\":3,\"max_step_ms\":"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with(",\"completed\":true}\n")) << run.err;

    // Without --no-archive this run fails for want of the archive files. The statistics are still
    // printed, after the error message, and say that the run was not completed.
    auto failed = Cli({"--stats", "a cat last"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.ends_with(",\"completed\":false}\n")) << failed.err;

    const fs::path elsewhere = dir_ / "elsewhere";
    // The output is of no interest here, just that the program creates a data folder that did not
    // exist.
    Cli({"--subwords", "--data-dir", elsewhere.string(), "a cat last"});
    EXPECT_TRUE(fs::is_directory(elsewhere));
}

TEST_F(CliGoldenTest, ProgramFolderIsTheProgramsOwn) {
    // The copy stands next to yak.dat and is run without --program-dir, so it can find the lexicon
    // only by looking in the folder it was started from.
    const fs::path copy = Program() / "quorlax-cli";
    fs::copy_file(QUORLAX_CLI_PATH, copy);
    // The copy has to be executable by this user, whatever mode it was copied with.
    fs::permissions(copy, fs::perms::owner_all);
    auto run = Cli({"--lexicon-size", std::to_string(lexiconSize_), "--subwords", "a cat last"},
                   false, copy.string());
    EXPECT_EQ(run.status, 0) << run.err;
    // The first line is 14 characters long, counting its two tabs and the newline. It is enough to
    // show that the lexicon was read.
    EXPECT_EQ(run.out.substr(0, 14), "11\tIdeal\tsalt\n");
}

TEST_F(CliGoldenTest, ReportAfterTheRun) {
    const fs::path report = dir_ / "subwords.txt";
    auto run =
        Cli({"--no-save", "--subwords", "--report", "subwords", report.string(), "a cat last"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The report lists bare words in alphabetical order, although --alphabetical is not given and
    // the listing on standard output goes by rating.
    EXPECT_EQ(Slurp(report),
              "Subwords of 'a cat last':\n"
              "at last\ncat\nsalt\nta\n"
              "\nGenerated using Quorlax(tm) version 9\nhttps://quorlax.example/\n");

    auto badKind = Cli({"--report", "pdf", report.string(), "a cat last"});
    EXPECT_EQ(badKind.status, 2);
    EXPECT_NE(badKind.err.find("--report is text, html, subwords or raw, not 'pdf'"),
              std::string::npos);
    // --report takes two values, a kind and a file. With the file left out the command line is
    // incomplete.
    EXPECT_EQ(Cli({"--report", "text"}).status, 2);

    // The folder "missing" is not created, so opening the file fails. Unlike a wrong kind, this
    // shows up when the report is written, hence the status 1.
    const std::string unwritable = (dir_ / "missing" / "r.txt").string();
    auto failed = Cli({"--no-save", "--subwords", "--report", "text", unwritable, "a cat last"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err,
              "quorlax-cli: Could not open " + unwritable + ": No such file or directory.\n");
}

TEST_F(CliGoldenTest, JsonLinesParseBackFieldByField) {
    // A weeded entry lends its own wording, whatever its characters, to the
    // anagram with its words; a byte that is not UTF-8 is read as Latin-1.
    // (No accented letters here: they count as letters of the anagram.)
    fs::create_directories(Program() / "data");
    // The quote, the backslash and the control character must be escaped in JSON. The file is
    // named after the letters of the subject, and is used even though the run has --no-archive.
    std::ofstream(Program() / "data" / "catsalt_weed", std::ios::binary)
        << "\"Cat,\" salt \\ \xC2\xA9 \x01 \xA9!\n";
    auto run = Cli({"--no-archive", "--no-save", "--format", "json", "catsalt"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Parsing the whole output at once also checks that it is a single object, as the parser
    // throws on a second line.
    const auto anagram = nlohmann::json::parse(run.out);
    EXPECT_EQ(anagram.size(), 3u);
    // The valid pair C2 A9 comes back unchanged, while the lone A9 at the end has become C2 A9,
    // the UTF-8 form of the same Latin-1 character.
    EXPECT_EQ(anagram.at("text"), "\"Cat,\" salt \\ \xC2\xA9 \x01 \xC2\xA9!");
    // The score and percent are those of "Cat salt." for "saltcat" above: the entry changes the
    // wording, not the rating.
    EXPECT_EQ(anagram.at("score"), 122);
    EXPECT_EQ(anagram.at("percent"), 59);

    // Every subword line agrees with the tab-separated listing.
    const auto tsv = Cli({"--subwords", "--format", "tsv", "a cat last"}).out;
    const auto json = Cli({"--subwords", "--format", "json", "a cat last"}).out;
    std::istringstream tsvLines(tsv);
    std::istringstream jsonLines(json);
    std::string tsvLine;
    std::string jsonLine;
    int lines = 0;
    while (std::getline(tsvLines, tsvLine) && std::getline(jsonLines, jsonLine)) {
        SCOPED_TRACE(jsonLine);
        const auto subword = nlohmann::json::parse(jsonLine);
        std::istringstream fields(tsvLine);
        std::string score, rating, display;
        std::getline(fields, score, '\t');
        std::getline(fields, rating, '\t');
        std::getline(fields, display);
        EXPECT_EQ(subword.at("score"), std::stoi(score));
        EXPECT_EQ(subword.at("rating"), rating);
        EXPECT_EQ(subword.at("display"), display);
        // The tab-separated line has no column for this field, so there is just its type to check.
        EXPECT_TRUE(subword.at("custom").is_boolean());
        ++lines;
    }
    // The loop ends with the shorter listing, so without this count two empty outputs would pass.
    EXPECT_EQ(lines, 4);

    auto stats = Cli({"--no-archive", "--stats", "catsalt"});
    // This also shows that a successful run writes nothing but the statistics to standard error; a
    // message beside them would not parse.
    const auto figures = nlohmann::json::parse(stats.err);
    EXPECT_EQ(figures.at("kept"), 1);
    EXPECT_EQ(figures.at("completed"), true);
}

TEST_F(CliGoldenTest, VersionNamesTheProgramAndTheLexicon) {
    auto run = Cli({"--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string program, lexicon;
    std::getline(lines, program);
    std::getline(lines, lexicon);
    EXPECT_TRUE(program.starts_with("quorlax-cli ")) << program;
    // Searching from the colon on leaves out what comes before it on the line, so the test fixes
    // the size and the number of entries alone.
    EXPECT_NE(lexicon.find(": " + std::to_string(lexiconSize_) + " bytes, " +
                           std::to_string(kEntries.size()) + " entries"),
              std::string::npos)
        << lexicon;
    // A lexicon that fails its size check is named, and the run fails.
    auto wrong = Cli({"--lexicon-size", "10", "--version"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err, "");
}

TEST_F(CliGoldenTest, BadCommandLinesExitWithTwoNamingTheOption) {
    // The first row mixes --keep=5 with --keep 6 to show that both spellings count as the same
    // option. In the third, --time-limit is the last argument, so there is nothing left to serve
    // as its value.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--keep=5", "--keep", "6", "cat"}, "--keep is given more than once"},
        {{"--format=xml", "cat"}, "--format is text, tsv or json, not 'xml'"},
        {{"--time-limit"}, "--time-limit needs a value"},
        {{"--colour", "cat"}, "unknown option --colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto run = Cli(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Just the first line is compared, as more text, such as the usage, may follow the
        // message.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), std::string("quorlax-cli: ") + c.message);
    }
}

TEST_F(CliGoldenTest, WordFiltersLeaveOutSubwords) {
    // Returns the listed words joined by commas. The caller's filters go between the fixed options
    // and the subject, whose extra "cia" brings in CIA, the one name among its subwords.
    auto listed = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--subwords", "--alphabetical", "--no-save"});
        args.push_back("a cat last cia");
        const CliRun run = Cli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string words;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            words += (words.empty() ? "" : ",") + line.substr(line.rfind('\t') + 1);
        return words;
    };
    EXPECT_EQ(listed({}), "at last,cat,CIA,salt,ta");
    // The length is a minimum that is itself allowed: 4 keeps "salt", and 3 further down keeps
    // "cat".
    EXPECT_EQ(listed({"--min-word-length", "4"}), "at last,salt");
    // The option can be repeated in either spelling, and the word is matched without regard to
    // case.
    EXPECT_EQ(listed({"--exclude", "SALT", "--exclude=cat"}), "at last,CIA,ta");
    EXPECT_EQ(listed({"--no-names"}), "at last,cat,salt,ta");
    // The filters add up: the names take out CIA, the length takes out "ta", and the spaces around
    // " at last " do not stop it from matching.
    EXPECT_EQ(listed({"--no-names", "--min-word-length=3", "--exclude", " at last "}), "cat,salt");

    // The search uses only what the filters leave: no anagram needs CAT.
    auto found = Cli({"--no-archive", "--no-save", "--exclude", "cat", "saltcat"});
    // CAT is the only entry these letters can make that uses the C, so without it no anagram of
    // "saltcat" is left. The next line shows that the filter alone makes the difference.
    EXPECT_EQ(found.status, 1);
    EXPECT_EQ(Cli({"--no-archive", "--no-save", "saltcat"}).out, "59%\tCat salt.\n");

    auto compulsory =
        Cli({"--subwords", "--no-save", "--exclude", "cat", "--compulsory", "cat", "a cat last"});
    EXPECT_EQ(compulsory.status, 1);
    EXPECT_EQ(compulsory.err,
              "quorlax-cli: The word filters leave out cat, so it cannot be made compulsory.\n");
}

// A subject of "-": each line of standard input is run as if it were the
// subject given alone, in turn.
TEST_F(CliGoldenTest, SubjectsFromStandardInput) {
    // Two lines are blank, one of them made of spaces, and two end in "\r\n". The carriage return
    // must not become part of the subject, or the output would differ from that of the subject
    // given alone.
    const std::string input = "saltcat\n\n   \nab\r\nsalt ta cat\r\n";
    const std::vector<std::string> subjects = {"saltcat", "ab", "salt ta cat"};
    auto fromInput = [&](std::vector<std::string> args) {
        args.push_back("-");
        return Cli(args, true, QUORLAX_CLI_PATH, input);
    };
    // The first list names its type because the element type of the braces is deduced from it; the
    // bare lists after it could not supply one.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--no-archive", "--no-save"},
          {"--no-archive", "--no-save", "--format", "tsv"},
          {"--no-save", "--subwords"}}) {
        SCOPED_TRACE(args.back());
        std::string out;
        std::string err;
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            std::vector<std::string> alone = args;
            alone.push_back(subjects[i]);
            const CliRun run = Cli(alone);
            // One empty line goes between subjects, even next to one that prints nothing. Around
            // the refused "ab" there are thus two in a row. The messages on standard error are
            // joined without any.
            out += (i == 0 ? "" : "\n") + run.out;
            err += run.err;
        }
        const CliRun run = fromInput(args);
        // The blank lines of the input are skipped; "ab" is refused, so the
        // whole run fails, but the subjects around it are still run.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(run.err, err);
    }

    // JSON lines carry their subject first, then what a run of it alone prints.
    auto json = fromInput({"--no-archive", "--no-save", "--format", "json", "--stats"});
    EXPECT_EQ(json.status, 1);
    std::istringstream lines(json.out);
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        // ordered_json keeps the fields in the order they were printed. The plain json type sorts
        // its keys, so begin() would not show which came first, and dump() below would not match
        // the printed line.
        auto object = nlohmann::ordered_json::parse(line);
        ASSERT_EQ(object.begin().key(), "subject");
        const std::string subject = object.at("subject");
        object.erase("subject");
        const CliRun alone = Cli({"--no-archive", "--no-save", "--format", "json", subject});
        // With the subject taken out, the rest of the line must be, byte for byte, a line of the
        // run on that subject alone.
        EXPECT_NE(alone.out.find(object.dump() + "\n"), std::string::npos) << alone.out;
        seen.push_back(subject);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"saltcat", "salt ta cat"}));
    std::istringstream stats(json.err);
    std::vector<std::string> figures;
    for (std::string line; std::getline(stats, line);) {
        // The refusal of "ab" is on standard error too, as plain text, so only the lines that open
        // an object are parsed.
        if (line.starts_with("{"))
            figures.push_back(nlohmann::json::parse(line).at("subject"));
    }
    // "ab" has a line of figures although it printed no anagram: each subject that was not blank
    // is accounted for.
    EXPECT_EQ(figures, subjects);

    // An over-long line is cut like an over-long subject, without filling the
    // memory; a folder as the input is said to be unreadable.
    auto longLine = Cli({"--subwords", "--no-save", "-"}, true, QUORLAX_CLI_PATH,
                        "cat " + std::string(1 << 20, 'x') + "\n");
    // The subject line holds over a million characters, so a failure shows just the start of the
    // message.
    EXPECT_NE(longLine.err.find("the subject is longer than"), std::string::npos)
        << longLine.err.substr(0, 200);
    // Cli() feeds its input from a file it writes, so redirecting a folder needs a command of its
    // own.
    const std::string folderAsInput =
        Quoted(QUORLAX_CLI_PATH) + " --program-dir " + Quoted(Program().string()) +
        " --no-save - <" + Quoted(dir_.string()) + " 2>" + Quoted((dir_ / "err").string());
    const int raw = std::system(folderAsInput.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_EQ(Slurp(dir_ / "err"),
              "quorlax-cli: could not read the subjects from standard input\n");

    // Nothing to read is nothing to do.
    auto empty = Cli({"--no-save", "-"}, true, QUORLAX_CLI_PATH, "");
    // An empty string is still passed as input, through an empty file; leaving the argument out
    // would let the program read the test's own standard input.
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

TEST_F(CliGoldenTest, BashCompletionCompletesOptionsAndTheirValues) {
    auto run = Cli({"--bash-completion"}, false);
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path script = dir_ / "completion.bash";
    // The temporary stream is closed here, so bash finds the whole script when it sources the
    // file.
    std::ofstream(script) << run.out;
    fs::create_directories(Program() / "dictionaries");
    // "notes.text" must not be offered, as it does not end in ".txt", and "my words.txt" checks
    // that a name with a space stays one answer.
    for (const char* name : {"mine.txt", "my words.txt", "other.txt", "notes.text"})
        std::ofstream(Program() / "dictionaries" / name) << "cat\n";
    // A file and a folder side by side show the difference: the file name after --report is
    // completed with both, the value of --data-dir with folders alone.
    fs::create_directories(dir_ / "reports" / "old");
    std::ofstream(dir_ / "reports" / "night.txt") << "";
    const std::string program = "--program-dir=" + Program().string();
    // The words of the line as bash splits them (an "=" is a word of its own
    // unless COMP_WORDBREAKS lacks it), the cursor on the last; what bash
    // offers there, each answer in brackets, sorted (bash shows them sorted).
    const struct {
        std::vector<std::string> words;
        // "[]" means that nothing is offered: printf with no arguments still prints its format
        // once, with an empty string.
        const char* offered;
    } cases[] = {
        {{"--gen"}, "[--gender]"},
        {{"--gender", "f"}, "[female]"},
        {{"--format", ""}, "[json][text][tsv]"},
        {{"--no-sub"}, "[--no-subword-changes]"},
        {{"--format", "=", ""}, "[json][text][tsv]"},
        {{"--format", "=", "t"}, "[text][tsv]"},
        {{"--format", "="}, "[json][text][tsv]"},
        {{"--format=j"}, "[--format=json]"},
        {{"--keep", ""}, "[]"},
        {{"--keep", "5", "--ver"}, "[--version]"},
        {{"--report", "s"}, "[subwords]"},
        {{"--report", "html", "reports/"}, "[reports/night.txt][reports/old]"},
        {{"--report", "=", "html", "reports/n"}, "[reports/night.txt]"},
        {{"--report=text", "reports/o"}, "[reports/old]"},
        {{"--data-dir", "reports/"}, "[reports/old]"},
        {{program, "--dict", ""}, "[mine][my words][other]"},
        {{"--program-dir", "=", Program().string(), "--dict", "=", "m"}, "[mine][my words]"},
        {{"--dictionary-dir", (Program() / "dictionaries").string(), "--dict=o"}, "[--dict=other]"},
    };
    for (const auto& c : cases) {
        // COMP_WORDS starts with the command itself, so the program's path goes first and the
        // words of the case follow from index 1.
        std::string words = Quoted(QUORLAX_CLI_PATH);
        for (const auto& word : c.words)
            words += " " + Quoted(word);
        SCOPED_TRACE(words);
        // The script is quoted twice, for bash -c and for the words inside it. The cursor is on
        // the last word: for "--gender f" there are three words, so COMP_CWORD is 2. The cd makes
        // relative names such as "reports/" resolve, and LC_ALL=C gives the same order in any
        // locale.
        const std::string command =
            "cd " + Quoted(dir_.string()) + " && bash -c " +
            Quoted("source " + Quoted(script.string()) + "; COMP_WORDS=(" + words +
                   "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quorlax_cli; "
                   "printf '[%s]\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | tr -d '\\n'") +
            " >" + Quoted((dir_ / "offered").string());
        // The status is that of tr, the last command of the pipeline. A completion function that
        // fails shows up in the comparison of the answers instead.
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(Slurp(dir_ / "offered"), c.offered);
    }
}

}  // namespace
}  // namespace quorlax
