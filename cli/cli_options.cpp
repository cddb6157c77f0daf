#include "cli/cli_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <stdexcept>

#include "reports/report_option.h"
#include "settings/memory_settings_store.h"
#include "settings/run_settings_defaults.h"

namespace quorlax::cli {

namespace {

// A value the option does not take; its text is the whole message.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::optional<long long> ParseInteger(const std::string& text) {
    long long value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || text.empty())
        return std::nullopt;
    return value;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

int InRange(const std::string& name, const std::string& value, long long low, long long high) {
    const auto n = ParseInteger(value);
    if (!n || *n < low || *n > high) {
        throw BadValue(name + " needs a whole number from " + std::to_string(low) +
                       (high == INT32_MAX ? " up" : " to " + std::to_string(high)) + ", not '" +
                       value + "'");
    }
    return static_cast<int>(*n);
}

int InRange(const std::string& name, const std::string& value, IntegerRange range) {
    return InRange(name, value, range.lowest, range.highest);
}

std::string NotEmpty(const std::string& name, const std::string& value, const char* what) {
    if (value.empty())
        throw BadValue(name + " needs " + what);
    return value;
}

Rating RatingNamed(const std::string& name) {
    for (const auto& band : kRatingBands) {
        if (Lower(band.name) == Lower(name))
            return band.rating;
    }
    throw BadValue(
        "--rate needs a rating from Superb, Ideal, Excellent, Good, Average, Poor and Terrible, "
        "not '" +
        name + "'");
}

// The place of `v` among the choices "a|b|c" of an option's value.
int ChoiceOf(const std::string& name, std::string_view choices, const std::string& v) {
    std::string listed;
    int index = 0;
    for (std::size_t start = 0; start <= choices.size(); ++index) {
        const auto end = std::min(choices.find('|', start), choices.size());
        const std::string_view choice = choices.substr(start, end - start);
        if (choice == v)
            return index;
        listed += (start == 0 ? "" : end == choices.size() ? " or " : ", ") + std::string(choice);
        start = end + 1;
    }
    throw BadValue(name + " is " + listed + ", not '" + v + "'");
}

RatingRequest RatingRequestOf(const std::string& v) {
    const auto equals = v.rfind('=');
    if (equals == std::string::npos || equals == 0)
        throw BadValue("--rate needs WORD=RATING, not '" + v + "'");
    return {v.substr(0, equals), RatingNamed(v.substr(equals + 1))};
}

using Apply = void (*)(CliOptions&, const std::string& name, const std::string& value);

enum class Repeats {
    Refused,   // a second value is a mistake
    Kept,      // every value counts (--dict)
    LastWins,  // for callers that add their own default first
};

// One row per option: the help's text comes from here, and so do the bash
// completion and the manual page's check. A row without a value is a flag.
struct OptionRow {
    OptionGroup group;
    const char* names;  // "--name" or "-h,--help"
    const char* value;  // the value's placeholder, or none for a flag
    const char* help;   // lines after the first start with a newline
    Apply apply;
    Repeats repeats = Repeats::Refused;
};

#define QUORLAX_SET(expression)                                 \
    [](CliOptions& o, const std::string&, const std::string&) { \
        [[maybe_unused]] RunSettings& s = o.settings;           \
        expression;                                             \
    }
#define QUORLAX_TAKE(expression)                                       \
    [](CliOptions& o, const std::string& name, const std::string& v) { \
        [[maybe_unused]] RunSettings& s = o.settings;                  \
        [[maybe_unused]] const std::string& n = name;                  \
        expression;                                                    \
    }

using enum OptionGroup;
using enum Repeats;

const OptionRow kOptionRows[] = {
    // Output (standard output)
    {Output, "--subwords", nullptr,
     "stop after the Word stage and list every subword:\nSCORE<TAB>RATING<TAB>DISPLAY FORM",
     QUORLAX_SET(o.subwordsOnly = true)},
    {Output, "--alphabetical", nullptr, "list the subwords alphabetically instead of by rating",
     QUORLAX_SET(o.alphabetical = true)},
    {Output, "--format", "text|tsv|json",
     "tsv: anagrams as SCORE<TAB>PERCENT<TAB>TEXT (subwords as text);\njson: one object per line",
     QUORLAX_TAKE(o.format = static_cast<OutputFormat>(ChoiceOf(n, "text|tsv|json", v)))},
    {Output, "--dump-lexicon", nullptr, "every lexicon entry decoded, in file order; no subject",
     QUORLAX_SET(o.dumpLexicon = true)},
    {Output, "--stats", nullptr, "one JSON line of figures on standard error at the end",
     QUORLAX_SET(o.stats = true)},
    {Output, "--version", nullptr, "the version, the lexicon's size and entries; no subject",
     QUORLAX_SET(o.version = true)},
    {Output, "--bash-completion", nullptr, "a bash completion script for this program",
     QUORLAX_SET(o.bashCompletion = true)},
    {Output, "--list-dictionaries", nullptr,
     "the custom dictionaries --dict can select, one name a line;\nno subject",
     QUORLAX_SET(o.listDictionaries = true)},
    {Output, "-h,--help", nullptr, "this text", QUORLAX_SET(o.help = true)},

    // Run settings
    {Run, "--gender", "male|female|inanimate", "[inanimate]",
     QUORLAX_TAKE(SetGender(s, static_cast<Gender>(ChoiceOf(n, "male|female|inanimate", v))))},
    {Run, "--plural", nullptr, "the subject is plural", QUORLAX_SET(s.plural = true)},
    {Run, "--emphasis", "mix|satire|flattery|neutral", "[mix]",
     QUORLAX_TAKE(
         SetEmphasis(s, static_cast<Emphasis>(ChoiceOf(n, "mix|satire|flattery|neutral", v))))},
    {Run, "--english", "american|british|both", "[both]",
     QUORLAX_TAKE(SetEnglish(s, static_cast<English>(ChoiceOf(n, "american|british|both", v))))},
    {Run, "--vulgar", nullptr, "allow vulgar words", QUORLAX_SET(s.vulgar = true)},
    {Run, "--dropped-h", nullptr, "add dropped-H words", QUORLAX_SET(s.droppedH = true)},
    {Run, "--no-interjections", nullptr, "leave out interjections",
     QUORLAX_SET(s.interjections = false)},
    {Run, "--no-shuffle", nullptr, "no shuffle bonus", QUORLAX_SET(s.shuffle = false)},
    {Run, "--no-archive", nullptr, "leave out the archive's known anagrams",
     QUORLAX_SET(s.includeArchive = false)},
    {Run, "--no-weeded", nullptr, "leave out your weeded anagrams",
     QUORLAX_SET(s.includeWeeded = false)},
    {Run, "--no-subword-changes", nullptr, "ignore your subword re-ratings",
     QUORLAX_SET(s.useSubwordChanges = false)},
    {Run, "--keep", "N", "anagrams to keep, 1..1000000 [1000]",
     QUORLAX_TAKE(s.keepCount = InRange(n, v, kKeepCountRange))},
    {Run, "--pressure", "N", "search pressure, 0 off .. 10 high, more accepted [4]",
     QUORLAX_TAKE(s.pressure = InRange(n, v, kPressureRange.lowest, INT32_MAX))},
    {Run, "--time-limit", "SECONDS", "try to end the search within [off]",
     QUORLAX_TAKE(s.timeLimitSeconds = InRange(n, v, 1, 2'000'000); s.timeLimit = true)},
    {Run, "--max-words", "N", "at most N words, 1..99 [off]",
     QUORLAX_TAKE(s.maxWordsCount = InRange(n, v, kMaxWordsRange); s.maxWords = true)},
    {Run, "--min-quality", "PERCENT", "keep only anagrams scoring this, 0..100 [off]",
     QUORLAX_TAKE(s.minQualityPercent = InRange(n, v, kMinQualityRange); s.minQuality = true)},
    {Run, "--dict", "NAME", "use the custom dictionary NAME.txt (repeatable)",
     QUORLAX_TAKE(o.dictionaries.push_back(NotEmpty(n, v, "a dictionary name"))), Kept},
    {Run, "--custom-only", nullptr, "custom dictionaries only, not the lexicon",
     QUORLAX_SET(s.customOnly = true)},
    {Run, "--compulsory", "WORD", "after the scan, make WORD compulsory (repeatable)",
     QUORLAX_TAKE(o.compulsory.push_back(NotEmpty(n, v, "a word"))), Kept},
    {Run, "--rate", "WORD=RATING", "after the scan, rate WORD Superb..Terrible (repeatable)",
     QUORLAX_TAKE(o.ratings.push_back(RatingRequestOf(v))), Kept},
    {Run, "--min-word-length", "N", "leave out subwords of fewer than N letters, 1..20 [off]",
     QUORLAX_TAKE(s.minWordLengthCount = InRange(n, v, kMinWordLengthRange);
                  s.minWordLength = true)},
    {Run, "--exclude", "WORD", "never use the subword WORD (repeatable)",
     QUORLAX_TAKE(o.neverUse.push_back(NotEmpty(n, v, "a word"))), Kept},
    {Run, "--no-names", nullptr,
     "leave out subwords written with a capital\n(names, places, abbreviations)",
     QUORLAX_SET(s.noNames = true)},
    {Run, "--apostrophes-matter", nullptr, "apostrophes tell anagrams apart",
     QUORLAX_SET(s.ignoreApostrophes = false)},
    {Run, "--offensive-second-tier", nullptr, "the K code counts as offensive",
     QUORLAX_SET(s.offensiveSecondTier = true)},
    {Run, "--sense-scoring", nullptr,
     "Sense scoring: anagrams pay for every word after the first,\na repeated word, a verb "
     "opening and two verbs in a row",
     QUORLAX_SET(s.senseScoring = true)},
    {Run, "--exhaustive", nullptr, "keep every anagram whatever its score",
     QUORLAX_SET(o.exhaustive = true)},
    {Run, "--stream", nullptr,
     "with --exhaustive: print every word set as it is found,\nunsorted and unkept, in constant "
     "memory",
     QUORLAX_SET(o.stream = true)},

    // Folders
    {Folders, "--program-dir", "DIR",
     "holds yak.dat, big.dat, yuk.dat, data/ and dictionaries/\n[the folder of this program, "
     "or PREFIX/share/quorlax\nfor an installed one]",
     QUORLAX_TAKE(o.programDir = NotEmpty(n, v, "a folder"))},
    {Folders, "--data-dir", "DIR", "the per-subject files [PROGRAM-DIR/data]",
     QUORLAX_TAKE(o.dataDir = NotEmpty(n, v, "a folder"))},
    {Folders, "--dictionary-dir", "DIR", "the custom dictionaries [PROGRAM-DIR/dictionaries]",
     QUORLAX_TAKE(o.dictionaryDir = NotEmpty(n, v, "a folder"))},
    {Folders, "--no-save", nullptr, "leave the per-subject files untouched",
     QUORLAX_SET(o.noSave = true)},
    {Folders, "--lexicon-size", "BYTES",
     "the size yak.dat must have, for lexicons other than the\none built with the program (tests "
     "use it)",
     QUORLAX_TAKE(o.lexiconSize = static_cast<std::size_t>(InRange(n, v, 0, INT32_MAX))), LastWins},
};

#undef QUORLAX_SET
#undef QUORLAX_TAKE

// The long name of a row ("--help" of "-h,--help").
std::string LongName(const OptionRow& row) {
    const std::string names = row.names;
    const auto comma = names.rfind(',');
    return comma == std::string::npos ? names : names.substr(comma + 1);
}

// What CLI11 reports, in the words of our other messages: each names the option.
std::string MessageOf(const CLI::ParseError& error) {
    const std::string what = error.what();
    const auto colon = what.find(':');
    if (const auto name = what.substr(0, colon); colon != std::string::npos &&
                                                 name.starts_with("-") &&
                                                 what.find("required") != std::string::npos)
        return name + " needs a value";
    if (const auto at = what.find(" was given a disallowed flag override"); at != std::string::npos)
        return (what.starts_with("-") ? "" : "--") + what.substr(0, at) + " takes no value";
    return what;
}

}  // namespace

std::vector<OptionInfo> OptionTable() {
    std::vector<OptionInfo> table;
    for (const OptionRow& row : kOptionRows)
        table.push_back({row.group, row.names, row.value ? row.value : "", row.help});
    table.push_back({OptionGroup::Folders, "--report", "text|html|subwords|raw FILE",
                     "after the run, write a report or list to FILE"});
    return table;
}

// The Input stage's defaults are those of an empty settings store.
RunSettings CliOptions::DefaultSettings() {
    return InputStageDefaults(MemorySettingsStore());
}

const char* UsageLine() {
    return "usage: quorlax-cli [OPTIONS] SUBJECT|- | quorlax-cli --dump-lexicon [--program-dir DIR]"
           " (--help for the options)";
}

std::string HelpText() {
    constexpr std::size_t kColumn = 24;
    auto group = [](OptionGroup g) {
        std::string text;
        for (const OptionRow& row : kOptionRows) {
            if (row.group != g)
                continue;
            std::string head = "  " + std::string(row.names);
            if (const auto comma = head.find(','); comma != std::string::npos)
                head.insert(comma + 1, " ");
            if (row.value)
                head += std::string(" ") + row.value;
            const std::string help = row.help;
            std::size_t start = 0;
            bool first = true;
            while (start <= help.size()) {
                const auto end = std::min(help.find('\n', start), help.size());
                std::string line = first ? head : "";
                line += line.size() + 1 < kColumn ? std::string(kColumn - line.size(), ' ')
                                                  : "\n" + std::string(kColumn, ' ');
                text += line + help.substr(start, end - start) + "\n";
                first = false;
                start = end + 1;
            }
        }
        return text;
    };
    return "quorlax-cli: anagrams of SUBJECT from the command line, through the same engine\n"
           "and the same Step loop as the program.\n"
           "\n"
           "usage: quorlax-cli [OPTIONS] SUBJECT\n"
           "       quorlax-cli [OPTIONS] -\n"
           "       quorlax-cli --dump-lexicon [--program-dir DIR]\n"
           "       quorlax-cli --version\n"
           "\n"
           "Options take their value as --option VALUE or --option=VALUE; after --\n"
           "everything is the subject. A subject of - reads subjects from standard input,\n"
           "one a line (blank lines skipped), and runs each in turn: a blank line\n"
           "separates their outputs in text and TSV, and JSON lines carry a \"subject\".\n"
           "\n"
           "Output (standard output; by default the kept anagrams, best first:\n"
           "PERCENT%<TAB>TEXT):\n" +
           group(OptionGroup::Output) +
           "\n"
           "Run settings (defaults in brackets):\n" +
           group(OptionGroup::Run) +
           "\n"
           "Folders:\n" +
           group(OptionGroup::Folders) + std::string(kReportOptionHelp) +
           "\n"
           "Files: where the program folder is installed or cannot be written, data/ and\n"
           "dictionaries/ are kept in $XDG_DATA_HOME/quorlax/ (~/.local/share/quorlax/).\n"
           "\n"
           "Exit status: 0 done and printed; 1 a message on standard error (the engine's,\n"
           "or a file that could not be read or written; with -, for any subject);\n"
           "2 a bad command line.\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CliOptions& o = result.options;

    CLI::App app("quorlax-cli");
    app.set_help_flag();
    app.allow_extras();
    // Each option's values, in the order given, applied once parsing is done.
    std::vector<std::pair<const OptionRow*, CLI::Option*>> given;
    for (const OptionRow& row : kOptionRows) {
        CLI::Option* option = row.value ? app.add_option(row.names)->type_size(1)->expected(1)
                                        : app.add_flag(row.names)->disable_flag_override();
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        given.emplace_back(&row, option);
    }
    std::vector<std::string> report;
    app.add_option("--report", report)
        ->expected(2)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    std::vector<std::string> words;
    app.add_option("subject", words);

    auto fail = [&](std::string error) {
        result.ok = false;
        result.error = std::move(error);
        return result;
    };

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        if (std::find(args.begin(), args.end(), "--report") != args.end() &&
            std::string(error.what()).starts_with("--report"))
            return fail("--report needs a kind and a file");
        return fail(MessageOf(error));
    }
    for (const std::string& extra : app.remaining()) {
        if (extra == "--")
            continue;
        if (extra.size() > 1 && extra[0] == '-')
            return fail("unknown option " + extra.substr(0, extra.find('=')));
        words.push_back(extra);
    }

    try {
        for (const auto& [row, option] : given) {
            const std::string name = LongName(*row);
            if (!row->value) {
                if (option->count() > 0)
                    row->apply(o, name, {});
                continue;
            }
            const auto& values = option->results();
            if (values.size() > 1 && row->repeats == Repeats::Refused)
                return fail(name + " is given more than once");
            if (row->repeats == Repeats::LastWins && !values.empty()) {
                row->apply(o, name, values.back());
                continue;
            }
            for (const std::string& value : values)
                row->apply(o, name, value);
        }
    } catch (const BadValue& bad) {
        return fail(bad.what());
    }
    if (!report.empty()) {
        if (report.size() != 2 || report[1].empty())
            return fail("--report needs a kind and a file");
        try {
            ChoiceOf("--report", "text|html|subwords|raw", report[0]);
        } catch (const BadValue& bad) {
            return fail(bad.what());
        }
        o.reportKind = ParseReportKind(report[0]);
        o.reportFile = report[1];
    }

    if (o.help || o.version || o.bashCompletion || o.listDictionaries) {
        result.ok = true;
        return result;
    }
    // A subject of several words may come unquoted.
    for (const auto& word : words) {
        if (!o.subject.empty())
            o.subject += ' ';
        o.subject += word;
    }
    if (o.dumpLexicon) {
        if (!words.empty())
            return fail("--dump-lexicon takes no subject");
    } else if (words.empty()) {
        return fail("no subject given");
    }
    o.subjectsFromInput = words.size() == 1 && words[0] == "-";
    // One report file cannot hold several subjects.
    if (o.subjectsFromInput && o.reportKind)
        return fail("--report needs a subject of its own, not - (subjects from standard input)");
    if (o.stream && !o.exhaustive)
        return fail("--stream needs --exhaustive");
    if (o.exhaustive) {
        o.settings.pressure = 0;
        o.settings.timeLimit = false;
        o.settings.keepCount = 1'000'000;
    }
    result.ok = true;
    return result;
}

}  // namespace quorlax::cli
