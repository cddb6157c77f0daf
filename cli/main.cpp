// quorlax-cli: the anagram engine from the command line.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_completion.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/cli_signals.h"

namespace {

// The running program's own path, for the folder its data lies in.
std::string ProgramFile(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.string();
    auto absolute = std::filesystem::absolute(argv0 ? argv0 : "quorlax-cli", error);
    return error ? std::string(argv0 ? argv0 : "") : absolute.string();
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails, and the run says which file
    // it could not write, instead of being killed without a word.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::ios::sync_with_stdio(false);
    namespace cli = quorlax::cli;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto parsed = cli::ParseCommandLine(args);
    if (!parsed.ok) {
        cli::Tell(std::cerr, parsed.error);
        std::cerr << cli::UsageLine() << '\n';
        return 2;
    }
    if (parsed.options.help || parsed.options.bashCompletion) {
        std::cout << (parsed.options.help ? cli::HelpText() : cli::BashCompletion());
        return cli::OutputWritten(std::cout, std::cerr) ? 0 : 1;
    }
    cli::CatchStopSignals();
    // A run checks its own output; this catches any path that did not.
    const int status = cli::RunCli(parsed.options, ProgramFile(argc > 0 ? argv[0] : nullptr),
                                   std::cin, std::cout, std::cerr);
    return status == 0 && !cli::OutputWritten(std::cout, std::cerr) ? 1 : status;
}
