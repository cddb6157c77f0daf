// The manual page and the bash completion of quorlax-cli against what the
// program itself says in --help: every option it lists must be in both, so
// that neither falls behind when an option is added.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "cli_test_support.h"

namespace quorlax {
namespace {

std::string HelpText() {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        ::popen((testing::Quoted(QUORLAX_CLI_PATH) + " --help").c_str(), "r"), ::pclose);
    std::string text;
    char buffer[4096];
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, got);
    return text;
}

// The options --help describes: each of its option lines starts with one.
std::set<std::string> HelpOptions() {
    std::set<std::string> options;
    static const std::regex line("^  (-[a-z], )?(--[a-z][a-z-]*)");
    const std::string help = HelpText();
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        std::smatch found;
        const std::string text = help.substr(start, end - start);
        if (std::regex_search(text, found, line))
            options.insert(found[2].str());
    }
    return options;
}

// Every long option named in `text`.
std::set<std::string> OptionsIn(const std::string& text) {
    std::set<std::string> options;
    static const std::regex option("--[a-z][a-z-]*");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert(it->str());
    return options;
}

// The roff source spells each hyphen "\-".
std::string Unescaped(std::string roff) {
    std::string plain;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        if (roff[i] == '\\' && i + 1 < roff.size() && roff[i + 1] == '-')
            continue;
        plain += roff[i];
    }
    return plain;
}

TEST(CliManualTest, ManualPageNamesEveryOptionOfHelp) {
    const std::set<std::string> help = HelpOptions();
    ASSERT_GT(help.size(), 20u) << "--help lists hardly any options";
    const std::set<std::string> manual = OptionsIn(Unescaped(testing::Slurp(QUORLAX_CLI_MANUAL)));
    for (const auto& option : help)
        EXPECT_TRUE(manual.count(option)) << option << " is missing from quorlax-cli.1";
    // Nor does the page describe options the program no longer has.
    for (const auto& option : manual)
        EXPECT_TRUE(help.count(option)) << option << " is in quorlax-cli.1 but not in --help";
}

#ifdef QUORLAX_CLI_COMPLETION
TEST(CliManualTest, CompletionOffersEveryOptionOfHelp) {
    const std::string completion = testing::Slurp(QUORLAX_CLI_COMPLETION);
    ASSERT_NE(completion.find("complete -F _quorlax_cli quorlax-cli"), std::string::npos);
    const std::set<std::string> offered = OptionsIn(completion);
    for (const auto& option : HelpOptions())
        EXPECT_TRUE(offered.count(option)) << option << " is not completed";
    EXPECT_NE(completion.find("text html subwords raw"), std::string::npos)
        << "the report kinds are not completed";
}
#endif

}  // namespace
}  // namespace quorlax
