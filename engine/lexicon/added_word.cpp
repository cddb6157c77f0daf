#include "engine/lexicon/added_word.h"

#include <algorithm>

#include "engine/base/letter_counts.h"
#include "engine/lexicon/custom_dictionary.h"

namespace quorlax {
namespace {

char VerbCode(const char (&codes)[4], int transitivity) {
    return codes[std::clamp(transitivity, 0, 2)];
}

bool Refuse(std::string text, std::string* reason) {
    if (reason)
        *reason = std::move(text);
    return false;
}

}  // namespace

std::string PosCodesOf(const AddWordChoices& c) {
    std::string codes;
    if (c.singular)
        codes += 'N';
    if (c.plural)
        codes += 'p';
    if (c.possessive)
        codes += 'S';
    // Transitive, intransitive, both.
    if (c.baseForm)
        codes += VerbCode("BbV", c.transitivity);
    if (c.sForm)
        codes += VerbCode("EeT", c.transitivity);
    if (c.past)
        codes += VerbCode("JjZ", c.transitivity);
    if (c.ingForm)
        codes += VerbCode("GgQ", c.transitivity);
    if (c.adjective)
        codes += 'A';
    if (c.comparative)
        codes += 'a';
    if (c.superlative)
        codes += '^';
    if (c.adverb)
        codes += 'v';
    if (c.conjunction)
        codes += 'C';
    if (c.interjection)
        codes += '!';
    if (c.sentence)
        codes += 's';
    return codes;
}

std::string AttrCodesOf(const AddWordChoices& c, bool phraseForRunOnly) {
    std::string codes;
    if (c.vulgarity == 0)
        codes += 'V';
    else if (c.vulgarity == 1)
        codes += 'K';
    if (c.letterCase == 1)
        codes += 'D';
    else if (c.letterCase == 0)
        codes += 'E';
    if (c.gender == 0)
        codes += 'L';
    else if (c.gender == 1)
        codes += 'F';
    if (c.strongSatire)
        codes += 'G';
    if (c.mildSatire)
        codes += 'S';
    if (c.womenSatire)
        codes += 'Z';
    if (c.menSatire)
        codes += 'T';
    if (c.flattering)
        codes += 'A';
    if (c.poetic)
        codes += 'W';
    if (c.locality == 0)
        codes += 'Y';
    else if (c.locality == 1)
        codes += 'U';
    if (phraseForRunOnly)
        codes += 'N';
    return codes;
}

NormalisedTerm NormaliseAddedTerm(std::string_view trimmedTerm, std::string_view subject) {
    NormalisedTerm out;
    for (char c : trimmedTerm) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') {
            out.text += c;
            out.hasLetter = true;
        } else if (c == ' ' || c == '\'' || c == '-') {
            out.text += c;
        }
    }
    // Characters dropped at an end may leave a space there, which would make
    // a second, different copy of the word.
    const auto first = out.text.find_first_not_of(' ');
    out.text = first == std::string::npos
                   ? std::string()
                   : out.text.substr(first, out.text.find_last_not_of(' ') - first + 1);
    out.isSubword = LetterCounts::Of(subject).Covers(LetterCounts::Of(out.text));
    return out;
}

bool LacksPartOfSpeech(const AddWordChoices& c) {
    return !c.adjective && !c.adverb && !c.comparative && !c.conjunction && !c.interjection &&
           !c.plural && !c.possessive && !c.singular && !c.sentence && !c.superlative &&
           !c.baseForm && !c.ingForm && !c.past && !c.sForm;
}

std::vector<std::string> SanityQuestions(const AddWordChoices& c) {
    std::vector<std::string> questions;
    if (c.comparative && c.superlative) {
        questions.emplace_back(
            "It is difficult to believe that a term can be both comparative and superlative. Are "
            "you sure?");
    }
    if (c.ingForm) {
        const char* kPrefix =
            "It is difficult to believe that a verb can be both a present participle and ";
        if (c.past)
            questions.push_back(std::string(kPrefix) + "past. Are you sure?");
        if (c.sForm)
            questions.push_back(std::string(kPrefix) + "third-person singular. Are you sure?");
        if (c.baseForm)
            questions.push_back(std::string(kPrefix) + "in base form. Are you sure?");
    }
    return questions;
}

std::string BoundaryForm(std::string_view text) {
    std::string form;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || c == '\'') {
            form += c;
        } else if (c >= 'A' && c <= 'Z') {
            form += static_cast<char>(c - 'A' + 'a');
        } else if (!form.empty() && form.back() != '.') {
            form += "..";
        }
    }
    while (!form.empty() && form.back() == '.')
        form.pop_back();
    return '.' + form + '.';
}

std::vector<int> CompulsoryPartsOf(std::string_view word,
                                   const std::vector<std::string_view>& compulsory) {
    std::string rest = BoundaryForm(word);
    std::vector<std::pair<std::string, int>> forms;
    for (std::size_t i = 0; i < compulsory.size(); ++i)
        forms.emplace_back(BoundaryForm(compulsory[i]), static_cast<int>(i));
    std::stable_sort(forms.begin(), forms.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::vector<int> parts;
    for (const auto& [form, position] : forms) {
        const auto at = rest.find(form);
        if (at == std::string::npos)
            continue;
        rest.erase(at, form.size());
        parts.push_back(position);
    }
    if (!rest.empty())
        return {};
    std::sort(parts.begin(), parts.end());
    return parts;
}

std::string AddedWordChangeText(std::string_view upperText, std::string_view posCodes,
                                std::string_view attrCodes) {
    std::string text(upperText);
    text += '$';
    text += posCodes;
    text += '$';
    text += attrCodes;
    return text;
}

bool CheckDictionaryName(std::string_view name, std::string* reason, std::string_view folder) {
    constexpr std::size_t kTxt = 4;  // ".txt"
    if (name.empty())
        return Refuse("The dictionary name is empty.", reason);
    // name + ".txt" must be a file name the list and the file system keep.
    if (name.size() + kTxt > kMaxDictionaryPathLength) {
        return Refuse("The dictionary name is too long: it may have at most " +
                          std::to_string(kMaxDictionaryPathLength - kTxt) + " bytes.",
                      reason);
    }
    if (!folder.empty() && folder.size() + name.size() + kTxt > kMaxDictionaryPathLength) {
        return Refuse(
            "The dictionary name is too long: in the dictionaries folder it may have "
            "at most " +
                std::to_string(folder.size() + kTxt >= kMaxDictionaryPathLength
                                   ? 0
                                   : kMaxDictionaryPathLength - kTxt - folder.size()) +
                " bytes, for its file's path to fit in " +
                std::to_string(kMaxDictionaryPathLength) + ".",
            reason);
    }
    if (name.find(',') != std::string_view::npos) {
        return Refuse(
            "The dictionary name must not hold a comma: the log of added words "
            "separates its fields with commas.",
            reason);
    }
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return Refuse("The dictionary name holds a control character.", reason);
        if (c == '/' || c == '\\')
            return Refuse("The dictionary name must not hold a path separator (/ or \\).", reason);
    }
    if (name.front() == '.')
        return Refuse("The dictionary name must not start with a dot.", reason);
    if (name.find("..") != std::string_view::npos)
        return Refuse("The dictionary name must not hold \"..\".", reason);
    return true;
}

}  // namespace quorlax
