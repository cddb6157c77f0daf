#include "cli/cli_options.h"

#include "reports/report_option.h"
#include "settings/memory_settings_store.h"
#include "settings/run_settings_defaults.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

namespace quorlax::cli {

namespace {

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

std::optional<Rating> ParseRating(const std::string& name) {
    for (const auto& band : kRatingBands) {
        if (Lower(band.name) == Lower(name))
            return band.rating;
    }
    return std::nullopt;
}

// Reads "--name value" and "--name=value".
class ArgumentReader {
  public:
    explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

    bool Done() const { return index_ >= args_.size(); }
    const std::string& Current() const { return args_[index_]; }
    void Advance() { ++index_; }

    // The option's value: the text after '=', or the next argument.
    std::optional<std::string> Value(const std::string& inlineValue, bool hasInline) {
        if (hasInline)
            return inlineValue;
        if (index_ + 1 >= args_.size())
            return std::nullopt;
        return args_[++index_];
    }

  private:
    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
};

}  // namespace

// The Input stage's defaults are those of an empty settings store.
RunSettings CliOptions::DefaultSettings() {
    return InputStageDefaults(MemorySettingsStore());
}

const char* UsageLine() {
    return "usage: quorlax-cli [OPTIONS] SUBJECT | quorlax-cli --dump-lexicon [--program-dir DIR]"
           " (--help for the options)";
}

std::string HelpText() {
    return R"(quorlax-cli: anagrams of SUBJECT from the command line, through the same engine
and the same Step loop as the program.

usage: quorlax-cli [OPTIONS] SUBJECT
       quorlax-cli --dump-lexicon [--program-dir DIR]

Output (standard output):
  (default)               the kept anagrams, best first: PERCENT%<TAB>TEXT
  --subwords              stop after the Word stage and list every subword:
                          SCORE<TAB>RATING<TAB>DISPLAY FORM
  --alphabetical          list the subwords alphabetically instead of by rating
  --format text|tsv|json  tsv: anagrams as SCORE<TAB>PERCENT<TAB>TEXT (subwords as text);
                          json: one object per line
  --dump-lexicon          every lexicon entry decoded, in file order; no subject
  --stats                 one JSON line of figures on standard error at the end

Run settings (defaults in brackets):
  --gender male|female|inanimate       [inanimate]
  --plural                             the subject is plural
  --emphasis mix|satire|flattery|neutral  [mix]
  --english american|british|both      [both]
  --vulgar                             allow vulgar words
  --dropped-h                          add dropped-H words
  --no-interjections, --no-shuffle, --no-archive, --no-weeded, --no-subword-changes
  --keep N                             anagrams to keep, 1..1000000 [1000]
  --pressure N                         search pressure, 0 off .. 10 high [4]
  --time-limit SECONDS                 try to end the search within [off]
  --max-words N                        at most N words, 1..99 [off]
  --min-quality PERCENT                keep only anagrams scoring this, 0..100 [off]
  --dict NAME                          use the custom dictionary NAME.txt (repeatable)
  --custom-only                        custom dictionaries only, not the lexicon
  --compulsory WORD                    after the scan, make WORD compulsory (repeatable)
  --rate WORD=RATING                   after the scan, rate WORD Superb..Terrible (repeatable)
  --apostrophes-matter                 apostrophes tell anagrams apart
  --offensive-second-tier              the K code counts as offensive
  --exhaustive                         keep every anagram whatever its score
  --stream                             with --exhaustive: print every word set as it is
                                       found, unsorted and unkept, in constant memory

Folders:
  --program-dir DIR       holds yak.dat, big.dat, yuk.dat, data/ and dictionaries/
                          [the folder of this program]
  --data-dir DIR          the per-subject files [PROGRAM-DIR/data]
  --dictionary-dir DIR    the custom dictionaries [PROGRAM-DIR/dictionaries]
  --no-save               leave the per-subject files untouched
)" + std::string(kReportOptionHelp) +
           R"(  --lexicon-size BYTES    the size yak.dat must have, for lexicons other than the
                          one built with the program (tests use it)

Exit status: 0 done and printed; 1 the engine's message on standard error;
2 a bad command line.
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CliOptions& o = result.options;
    RunSettings& s = o.settings;
    std::vector<std::string> words;
    ArgumentReader reader(args);

    auto fail = [&](std::string error) {
        result.ok = false;
        result.error = std::move(error);
        return result;
    };

    using Flag = std::function<void()>;
    const std::map<std::string, Flag> flags = {
        {"--dump-lexicon", [&] { o.dumpLexicon = true; }},
        {"--subwords", [&] { o.subwordsOnly = true; }},
        {"--alphabetical", [&] { o.alphabetical = true; }},
        {"--stats", [&] { o.stats = true; }},
        {"--plural", [&] { s.plural = true; }},
        {"--vulgar", [&] { s.vulgar = true; }},
        {"--dropped-h", [&] { s.droppedH = true; }},
        {"--no-interjections", [&] { s.interjections = false; }},
        {"--no-shuffle", [&] { s.shuffle = false; }},
        {"--no-archive", [&] { s.includeArchive = false; }},
        {"--no-weeded", [&] { s.includeWeeded = false; }},
        {"--no-subword-changes", [&] { s.useSubwordChanges = false; }},
        {"--custom-only", [&] { s.customOnly = true; }},
        {"--apostrophes-matter", [&] { s.ignoreApostrophes = false; }},
        {"--offensive-second-tier", [&] { s.offensiveSecondTier = true; }},
        {"--exhaustive", [&] { o.exhaustive = true; }},
        {"--stream", [&] { o.stream = true; }},
        {"--no-save", [&] { o.noSave = true; }},
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
    };

    // Each returns an error text, empty when the value was good.
    using Valued = std::function<std::string(const std::string&)>;
    auto ranged = [](const char* name, long long low, long long high,
                     std::function<void(int)> apply) -> Valued {
        return [=](const std::string& value) -> std::string {
            auto n = ParseInteger(value);
            if (!n || *n < low || *n > high) {
                return std::string(name) + " needs a whole number from " + std::to_string(low) +
                       (high == INT32_MAX ? " up" : " to " + std::to_string(high)) + ", not '" +
                       value + "'";
            }
            apply(static_cast<int>(*n));
            return {};
        };
    };
    const std::map<std::string, Valued> valued = {
        {"--gender",
         [&](const std::string& v) -> std::string {
             s.genderMale = v == "male";
             s.genderFemale = v == "female";
             s.genderInanimate = v == "inanimate";
             if (!s.genderMale && !s.genderFemale && !s.genderInanimate) {
                 return "--gender is male, female or inanimate, not '" + v + "'";
             }
             return {};
         }},
        {"--emphasis",
         [&](const std::string& v) -> std::string {
             s.emphasisMix = v == "mix";
             s.emphasisSatire = v == "satire";
             s.emphasisFlattery = v == "flattery";
             s.emphasisNeutral = v == "neutral";
             if (!s.emphasisMix && !s.emphasisSatire && !s.emphasisFlattery && !s.emphasisNeutral) {
                 return "--emphasis is mix, satire, flattery or neutral, not '" + v + "'";
             }
             return {};
         }},
        {"--english",
         [&](const std::string& v) -> std::string {
             if (v != "american" && v != "british" && v != "both") {
                 return "--english is american, british or both, not '" + v + "'";
             }
             s.american = v == "american";
             s.british = v == "british";
             return {};
         }},
        {"--format",
         [&](const std::string& v) -> std::string {
             if (v == "text") {
                 o.format = OutputFormat::Text;
             } else if (v == "tsv") {
                 o.format = OutputFormat::Tsv;
             } else if (v == "json") {
                 o.format = OutputFormat::Json;
             } else {
                 return "--format is text, tsv or json, not '" + v + "'";
             }
             return {};
         }},
        {"--keep", ranged("--keep", 1, 1'000'000, [&](int n) { s.keepCount = n; })},
        {"--pressure", ranged("--pressure", 0, INT32_MAX, [&](int n) { s.pressure = n; })},
        {"--time-limit", ranged("--time-limit", 1, 2'000'000,
                                [&](int n) {
                                    s.timeLimit = true;
                                    s.timeLimitSeconds = n;
                                })},
        {"--max-words", ranged("--max-words", 1, 99,
                               [&](int n) {
                                   s.maxWords = true;
                                   s.maxWordsCount = n;
                               })},
        {"--min-quality", ranged("--min-quality", 0, 100,
                                 [&](int n) {
                                     s.minQuality = true;
                                     s.minQualityPercent = n;
                                 })},
        {"--lexicon-size", ranged("--lexicon-size", 0, INT32_MAX,
                                  [&](int n) { o.lexiconSize = static_cast<std::size_t>(n); })},
        {"--dict",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--dict needs a dictionary name";
             o.dictionaries.push_back(v);
             return {};
         }},
        {"--compulsory",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--compulsory needs a word";
             o.compulsory.push_back(v);
             return {};
         }},
        {"--rate",
         [&](const std::string& v) -> std::string {
             const auto equals = v.rfind('=');
             if (equals == std::string::npos || equals == 0) {
                 return "--rate needs WORD=RATING, not '" + v + "'";
             }
             auto rating = ParseRating(v.substr(equals + 1));
             if (!rating) {
                 return "--rate needs a rating from Superb, Ideal, Excellent, Good, Average, "
                        "Poor and Terrible, not '" +
                        v.substr(equals + 1) + "'";
             }
             o.ratings.push_back({v.substr(0, equals), *rating});
             return {};
         }},
        {"--program-dir",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--program-dir needs a folder";
             o.programDir = v;
             return {};
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--data-dir needs a folder";
             o.dataDir = v;
             return {};
         }},
        {"--dictionary-dir",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--dictionary-dir needs a folder";
             o.dictionaryDir = v;
             return {};
         }},
    };

    bool optionsEnded = false;
    for (; !reader.Done(); reader.Advance()) {
        const std::string& arg = reader.Current();
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::string inlineValue;
        const auto equals = arg.find('=');
        const bool hasInline = arg.starts_with("--") && equals != std::string::npos;
        if (hasInline) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        if (auto flag = flags.find(name); flag != flags.end()) {
            if (hasInline)
                return fail(name + " takes no value");
            flag->second();
            continue;
        }
        if (name == "--report") {
            auto kind = reader.Value(inlineValue, hasInline);
            auto file = kind ? reader.Value({}, false) : std::nullopt;
            if (!kind || !file || file->empty())
                return fail("--report needs a kind and a file");
            o.reportKind = ParseReportKind(*kind);
            if (!o.reportKind)
                return fail("--report is text, html, subwords or raw, not '" + *kind + "'");
            o.reportFile = *file;
            continue;
        }
        auto option = valued.find(name);
        if (option == valued.end())
            return fail("unknown option " + name);
        auto value = reader.Value(inlineValue, hasInline);
        if (!value)
            return fail(name + " needs a value");
        if (auto error = option->second(*value); !error.empty())
            return fail(error);
    }

    if (o.help) {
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
    if (o.stream && !o.exhaustive)
        return fail("--stream needs --exhaustive");
    if (o.exhaustive) {
        s.pressure = 0;
        s.timeLimit = false;
        s.keepCount = 1'000'000;
    }
    result.ok = true;
    return result;
}

}  // namespace quorlax::cli
