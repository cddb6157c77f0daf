#include "cli/cli_completion.h"

#include "cli/cli_options.h"

namespace quorlax::cli {

namespace {

// What completes an option's value: its choices ("a|b|c", the first of
// several values), folders, files.
std::string ValueCompletion(const std::string& value) {
    if (value.find('|') != std::string::npos) {
        std::string words = value.substr(0, value.find(' '));
        for (char& c : words) {
            if (c == '|')
                c = ' ';
        }
        return "COMPREPLY=($(compgen -W \"" + words + "\" -- \"$cur\"))";
    }
    if (value == "DIR")
        return "COMPREPLY=($(compgen -d -- \"$cur\"))";
    if (value.ends_with("FILE"))
        return "COMPREPLY=($(compgen -f -- \"$cur\"))";
    return "COMPREPLY=()";
}

}  // namespace

std::string BashCompletion() {
    std::string names;
    std::string cases;
    for (const OptionInfo& option : OptionTable()) {
        std::string spelled = option.names;
        for (char& c : spelled) {
            if (c == ',')
                c = ' ';
        }
        names += (names.empty() ? "" : " ") + spelled;
        if (!option.value.empty()) {
            std::string pattern = spelled;
            for (char& c : pattern) {
                if (c == ' ')
                    c = '|';
            }
            cases += "        " + pattern + ")\n            " + ValueCompletion(option.value) +
                     "\n            return ;;\n";
        }
    }
    return "# bash completion for quorlax-cli (made by quorlax-cli --bash-completion)\n"
           "_quorlax_cli() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    case $prev in\n" +
           cases +
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"" +
           names +
           "\" -- \"$cur\"))\n"
           "    fi\n"
           "}\n"
           "complete -F _quorlax_cli quorlax-cli\n";
}

}  // namespace quorlax::cli
