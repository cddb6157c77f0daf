// The command line of quorlax-cli: its options, their defaults (those of the
// Input stage with an empty settings store) and the parser. No I/O here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/run_settings.h"
#include "engine/words/scoring.h"
#include "reports/report_writer.h"

namespace quorlax::cli {

enum class OutputFormat { Text, Tsv, Json };

struct RatingRequest {
    std::string word;
    Rating rating = Rating::Average;
};

struct CliOptions {
    RunSettings settings = DefaultSettings();
    std::string subject;
    // The subject "-": subjects come from standard input, one a line.
    bool subjectsFromInput = false;

    bool dumpLexicon = false;
    bool subwordsOnly = false;
    bool alphabetical = false;
    OutputFormat format = OutputFormat::Text;
    bool stats = false;
    bool exhaustive = false;
    bool stream = false;  // with exhaustive: print each set as found, keep none
    bool noSave = false;
    bool help = false;
    bool version = false;
    bool bashCompletion = false;
    bool listDictionaries = false;

    std::vector<std::string> dictionaries;  // names without .txt
    std::vector<std::string> compulsory;
    std::vector<std::string> neverUse;  // --exclude
    std::vector<RatingRequest> ratings;

    // --report KIND FILE: written after the run.
    std::optional<ReportKind> reportKind;
    std::string reportFile;

    std::optional<std::string> programDir;
    std::optional<std::string> dataDir;
    std::optional<std::string> dictionaryDir;
    // Test fixtures bring lexicons of their own size.
    std::optional<std::size_t> lexiconSize;

    static RunSettings DefaultSettings();
};

struct ParseResult {
    bool ok = false;
    std::string error;  // what was wrong, when not ok
    CliOptions options;
};

enum class OptionGroup { Output, Run, Folders };

// One option as the help, the bash completion and the manual page know it.
struct OptionInfo {
    OptionGroup group;
    std::string names;  // "--keep", or "-h,--help"
    std::string value;  // the value's placeholder ("N", "DIR"); empty for a flag
    std::string help;
};

// Every option, in the help's order.
std::vector<OptionInfo> OptionTable();

// `args` excludes the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The one-line usage shown with every command-line error.
const char* UsageLine();
// The full --help text.
std::string HelpText();

}  // namespace quorlax::cli
