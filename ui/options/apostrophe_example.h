// The example under the "Apostrophes" check box: two anagrams of one subject
// whose words differ only by an apostrophe and their order. It is built from
// the current subject's kept anagrams where one has a possessive word, so the
// user sees the option at work on their own subject; else a fixed pair.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorlax {

struct Anagram;
class KeptAnagrams;

struct ApostropheExample {
    std::string subject;     // as typed
    std::string possessive;  // with the apostrophe: "Dot's cola twine"
    std::string plain;       // its words the other way round, without it: "Twine cola dots"
};

// A correct pair for a subject the program knows well.
ApostropheExample FixedApostropheExample();

// The pair made from one anagram of `subject`: at least two words, exactly one
// apostrophe, in a possessive word; none when the anagram does not qualify or
// is no exact anagram of the subject.
std::optional<ApostropheExample> ApostropheExampleOf(std::string_view subject,
                                                     const Anagram& anagram);

// The pair from the best kept anagram that qualifies, else the fixed one.
ApostropheExample ApostropheExampleFor(std::string_view subject, const KeptAnagrams& kept);

}  // namespace quorlax
