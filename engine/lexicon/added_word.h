// A word or phrase the user adds at the Word stage: what the Add word dialog
// hands over, the rules that turn its choices into dictionary codes, and the
// pieces of adding it (the change-list key, the compulsory words it is made
// of, the check of the dictionary name it is to go into). Pure functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

inline constexpr std::size_t kMaxAddedTermLength = 100;

// What the Add word dialog hands over after OK.
struct AddWordResult {
    std::string term;  // lower case: letters, spaces, apostrophes, hyphens
    bool isSubword = false;
    std::string posCodes;
    std::string attrCodes;
    std::string rarity;      // one digit as chosen
    std::string dictionary;  // empty: the current run only
};

// The dialog's controls; radio groups hold the index of the chosen button.
struct AddWordChoices {
    bool singular = false, plural = false, possessive = false;
    bool baseForm = false, sForm = false, ingForm = false, past = false;
    int transitivity = 2;  // 0 transitive, 1 intransitive, 2 both
    bool adjective = false, comparative = false, superlative = false;
    bool sentence = false, interjection = false, conjunction = false, adverb = false;
    int letterCase = 2;  // 0 uppercase, 1 capitalised, 2 normal
    int gender = 2;      // 0 male, 1 female, 2 neither
    int vulgarity = 2;   // 0 offensive, 1 second tier, 2 unoffensive
    bool strongSatire = false, mildSatire = false, womenSatire = false, menSatire = false;
    bool flattering = false, poetic = false;
    int locality = 2;  // 0 American, 1 British, 2 both
};

std::string PosCodesOf(const AddWordChoices& choices);
// `phraseForRunOnly`: the term holds a space and no dictionary is named.
std::string AttrCodesOf(const AddWordChoices& choices, bool phraseForRunOnly);

// The term as the dialog keeps it: letters a..z (folded to lower case),
// spaces, apostrophes and hyphens, without spaces at either end; whether it
// has a letter; and whether the subject's letters spell every letter of it.
struct NormalisedTerm {
    std::string text;
    bool hasLetter = false;
    bool isSubword = true;
};
NormalisedTerm NormaliseAddedTerm(std::string_view trimmedTerm, std::string_view subject);

// No part of speech given at all (the dialog warns).
bool LacksPartOfSpeech(const AddWordChoices& choices);
// The sanity questions the choices raise, in the order they are asked.
std::vector<std::string> SanityQuestions(const AddWordChoices& choices);

// ".big..deal." for "Big deal" and "big-deal!": every word enclosed by full
// stops of its own, so that words are found only whole.
std::string BoundaryForm(std::string_view text);

// The positions (in `compulsory`) of the compulsory words that together make
// up `word` exactly, longest first taken from what remains; empty when some
// of the word is left over.
std::vector<int> CompulsoryPartsOf(std::string_view word,
                                   const std::vector<std::string_view>& compulsory);

// The change-list text of an added word: "TEXT$pos$attributes".
std::string AddedWordChangeText(std::string_view upperText, std::string_view posCodes,
                                std::string_view attrCodes);

// Whether `name` can be a dictionary's file name (name + ".txt") inside the
// dictionaries folder, and why not: no path separator, "..", leading dot or
// control character, no comma (the log of added words separates its fields
// with commas), and short enough for the file system and the list. With
// `folder` (its separator included) the file's whole path must fit as well.
bool CheckDictionaryName(std::string_view name, std::string* reason = nullptr,
                         std::string_view folder = {});

}  // namespace quorlax
