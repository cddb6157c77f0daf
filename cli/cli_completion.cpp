#include "cli/cli_completion.h"

#include <vector>

#include "cli/cli_options.h"

namespace quorlax::cli {

namespace {

std::string Replaced(std::string text, char from, char to) {
    for (char& c : text) {
        if (c == from)
            c = to;
    }
    return text;
}

// The bash lines that fill COMPREPLY with what may follow `option` as its
// value `placeholder` ("a|b|c", "DIR", "FILE", "NAME"); empty when bash
// cannot guess it (a number, a word).
std::string ValueCompletion(const std::string& option, const std::string& placeholder) {
    if (placeholder.find('|') != std::string::npos) {
        return "mapfile -t COMPREPLY < <(compgen -W \"" + Replaced(placeholder, '|', ' ') +
               "\" -- \"$cur\")";
    }
    if (placeholder == "DIR") {
        return "compopt -o filenames 2>/dev/null\n"
               "            mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")";
    }
    if (placeholder == "FILE") {
        return "compopt -o filenames 2>/dev/null\n"
               "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")";
    }
    if (option == "--dict") {
        return "compopt -o filenames 2>/dev/null\n"
               "            _quorlax_cli_matching \"$cur\" < <(_quorlax_cli_dictionaries)";
    }
    return "";
}

struct ValueCase {
    std::string pattern;  // "--report" or "-x|--name"
    std::string lines;
};

void AddCase(std::vector<ValueCase>& cases, const std::string& pattern, const std::string& lines) {
    if (!lines.empty())
        cases.push_back({pattern, lines});
}

std::string CaseStatement(const char* word, const std::vector<ValueCase>& cases) {
    std::string text = std::string("    case ") + word + " in\n";
    for (const ValueCase& c : cases)
        text += "        " + c.pattern + ")\n            " + c.lines + "\n            ;;\n";
    return text + "        *) return 1 ;;\n    esac\n    return 0\n";
}

// The names --dict can select: the program itself lists them, from the
// folders given so far on the line.
constexpr char kDictionaryLister[] = R"(_quorlax_cli_dictionaries() {
    local i word value folders=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
            --program-dir | --dictionary-dir)
                value=${COMP_WORDS[i + 1]}
                [[ $value == = ]] && value=${COMP_WORDS[i + 2]}
                folders+=("$word" "${value/#\~/$HOME}")
                ;;
            --program-dir=* | --dictionary-dir=*)
                folders+=("${word%%=*}" "${word#*=}")
                ;;
        esac
    done
    local program=${COMP_WORDS[0]}
    "${program/#\~/$HOME}" --list-dictionaries "${folders[@]}" 2>/dev/null
}
# The lines of standard input that start with $1.
_quorlax_cli_matching() {
    local line
    COMPREPLY=()
    while IFS= read -r line; do
        [[ $line == "$1"* ]] && COMPREPLY+=("$line")
    done
}
)";

// Where the cursor is: the option whose value it completes ($option, with
// $prefix to put back before each answer when bash kept "--option=" in the
// word) and whether it is the second value of a two-value option ($second).
constexpr char kWhereTheCursorIs[] = R"(    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local before=${COMP_WORDS[COMP_CWORD - 2]} option prefix="" second=""
    # --option=value: bash splits the word at "=" (COMP_WORDBREAKS) or keeps it whole.
    if [[ $cur == = ]]; then
        option=$prev cur=""
    elif [[ $prev == = ]]; then
        option=$before
    elif [[ $cur == --*=* ]]; then
        option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}
    else
        option=$prev
    fi
    if [[ $cur == = || $prev == = ]]; then
        second=""
    elif [[ $prev == --*=* ]]; then
        second=${prev%%=*}
    elif [[ $before == = ]]; then
        second=${COMP_WORDS[COMP_CWORD - 3]}
    else
        second=$before
    fi
)";

}  // namespace

std::string BashCompletion() {
    std::string names;
    std::vector<ValueCase> firstValues;
    std::vector<ValueCase> secondValues;
    for (const OptionInfo& option : OptionTable()) {
        const std::string spelled = Replaced(option.names, ',', ' ');
        names += (names.empty() ? "" : " ") + spelled;
        if (option.value.empty())
            continue;
        const std::string pattern = Replaced(spelled, ' ', '|');
        const std::string longName = spelled.substr(spelled.rfind(' ') + 1);
        const auto space = option.value.find(' ');
        AddCase(firstValues, pattern, ValueCompletion(longName, option.value.substr(0, space)));
        if (space != std::string::npos)
            AddCase(secondValues, pattern, ValueCompletion(longName, option.value.substr(space + 1)));
    }
    return "# bash completion for quorlax-cli (made by quorlax-cli --bash-completion)\n" +
           std::string(kDictionaryLister) +
           "# The value of $option at the cursor; 1 when it takes none that bash can guess.\n"
           "_quorlax_cli_value() {\n" +
           CaseStatement("$option", firstValues) +
           "}\n"
           "# The second value of a two-value option $second.\n"
           "_quorlax_cli_second_value() {\n" +
           CaseStatement("$second", secondValues) +
           "}\n"
           "_quorlax_cli() {\n" +
           kWhereTheCursorIs +
           "    if [[ -n $second ]] && _quorlax_cli_second_value; then\n"
           "        return\n"
           "    fi\n"
           "    if _quorlax_cli_value; then\n"
           "        [[ -n $prefix ]] && COMPREPLY=(\"${COMPREPLY[@]/#/$prefix}\")\n"
           "        return\n"
           "    fi\n"
           "    COMPREPLY=()\n"
           "    if [[ -z $prefix && $cur == -* ]]; then\n"
           "        mapfile -t COMPREPLY < <(compgen -W \"" +
           names +
           "\" -- \"$cur\")\n"
           "    fi\n"
           "}\n"
           "complete -F _quorlax_cli quorlax-cli\n";
}

}  // namespace quorlax::cli
