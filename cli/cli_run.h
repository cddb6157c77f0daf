// One run of quorlax-cli: sets up an engine from the options, drives it with
// the Step loop the program uses, and prints the result; with the subject
// "-", the same for each subject read from `in`. Returns the exit status (0
// done, 1 the engine's failure, 2 a bad command line).
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli_options.h"

namespace quorlax::cli {

// Every message on standard error starts with it, usage errors and the
// engine's messages alike (the --stats line, which is data, does not).
inline constexpr std::string_view kProgramPrefix = "quorlax-cli: ";

// One message line on `err`, after kProgramPrefix.
void Tell(std::ostream& err, std::string_view text);

// Flushes `out`; false, with the reason told on `err`, when what was printed
// could not all be written (a full disk, a closed pipe).
bool OutputWritten(std::ostream& out, std::ostream& err);

// `programFile` is the path of the running program; without --program-dir
// its folder holds the data files.
int RunCli(const CliOptions& options, const std::string& programFile, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace quorlax::cli
