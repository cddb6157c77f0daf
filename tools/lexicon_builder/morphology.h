// Regular English inflection, as candidate spellings: the builder keeps a
// candidate only when the word list knows it, so the rules may over-generate
// (both "travelled" and "traveled", "busses" and "buses").
#pragma once

#include <string>
#include <vector>

namespace quorlax::lexicon_build {

// Plural of a noun, or third person singular of a verb ("-s forms").
std::vector<std::string> SFormCandidates(const std::string& word);
std::vector<std::string> IngFormCandidates(const std::string& word);
std::vector<std::string> EdFormCandidates(const std::string& word);
std::vector<std::string> ComparativeCandidates(const std::string& word);
std::vector<std::string> SuperlativeCandidates(const std::string& word);

}  // namespace quorlax::lexicon_build
