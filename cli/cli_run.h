// One run of quorlax-cli: sets up an engine from the options, drives it with
// the Step loop the program uses, and prints the result; with the subject
// "-", the same for each subject read from `in`. Returns the exit status (0
// done, 1 the engine's failure, 2 a bad command line).
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "cli/cli_options.h"

namespace quorlax::cli {

// `programFile` is the path of the running program; without --program-dir
// its folder holds the data files.
int RunCli(const CliOptions& options, const std::string& programFile, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace quorlax::cli
