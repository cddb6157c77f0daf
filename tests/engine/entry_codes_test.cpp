/*
 * Checks how the code letters of a lexicon entry become bits on a Subword. Part-of-speech codes
 * are read together with the word's text, since its ending picks the verb form, while attribute
 * codes depend only on the letters and one flag. Both parsers add to what the Subword already
 * holds, so bits from an earlier source survive. The interjection step works from the attributes
 * and therefore runs after they are parsed.
 */
#include "engine/words/entry_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quorlax {
namespace {

// The text has to be set before ParsePartOfSpeech runs, because the codes i, t and V look at its
// ending.
Subword WithText(std::string text) {
    Subword subword;
    subword.text = std::move(text);
    return subword;
}

// Each row gives a word, its codes and the exact bits expected, so a stray extra bit fails as
// well. The markers i and t pick the intransitive or transitive form, and both together give the
// general verb form. For WALKING with "Bt", B sets kTransBase by itself, then t, standing without
// i on an -ing word, adds kTransParticiple.
TEST(ParsePartOfSpeechTest, EndingsAndTransitivityMarkers) {
    struct Case {
        const char* name;
        const char* text;
        const char* codes;
        std::uint32_t expect;
    } cases[] = {
        {"i and t on -s form", "SLEEPS", "it", pos::kVerbThird},
        {"markers in either order", "SLEEPS", "ti", pos::kVerbThird},
        {"i only on -s form", "SLEEPS", "i", pos::kIntransThird},
        {"t only on -s form", "SLEEPS", "t", pos::kTransThird},
        {"t only on -ing form", "SLEEPING", "t", pos::kTransParticiple},
        {"i only on -ing form", "SLEEPING", "i", pos::kIntransParticiple},
        {"i and t on past form", "WALKED", "ti", pos::kVerbPast},
        {"t only on past form", "WALKED", "t", pos::kTransPast},
        {"i only on plain form", "SLEEP", "i", pos::kIntransBase},
        {"t only on plain form", "SLEEP", "t", pos::kTransBase},
        {"V on -ing word counts as Q", "SLEEPING", "V", pos::kVerbParticiple},
        {"V on -s word counts as T", "RUNS", "V", pos::kVerbThird},
        {"V on -ed word counts as Z", "WALKED", "V", pos::kVerbPast},
        {"-eed is not a past form", "FREED", "V", pos::kVerbBase},
        {"three letters never inflected", "BED", "V", pos::kVerbBase},
        {"short -s word stays base", "GAS", "i", pos::kIntransBase},
        {"-s is checked before -ing", "THINGS", "V", pos::kVerbThird},
        {"V with t only is transitive", "RUNS", "Vt", pos::kTransThird},
        {"V with i only is intransitive", "WALK", "iV", pos::kIntransBase},
        {"T and Q with both markers", "WALKS", "TQit", pos::kVerbThird | pos::kVerbParticiple},
        {"marker beside a non-verb code", "DOG", "Nt", pos::kNoun | pos::kTransBase},
        {"B is no V/T/Q/Z, so t still stands in", "WALKING", "Bt",
         pos::kTransBase | pos::kTransParticiple},
        {"only the last marker is replaced", "WALKS", "tNi", pos::kNoun | pos::kVerbThird},
        {"nouns and older codes", "DOG", "hpS", pos::kNoun | pos::kPluralNoun | pos::kPossessive},
        {"adjective forms", "BIG", "Aa^", pos::kAdjective | pos::kComparative | pos::kSuperlative},
        {"the rest", "X", "vCrDI!sP123",
         pos::kAdverb | pos::kCodeC | pos::kPronoun | pos::kDefiniteArticle |
             pos::kIndefiniteArticle | pos::kInterjection | pos::kSentence | pos::kPreposition |
             pos::kCode1 | pos::kCode2 | pos::kCode3},
        {"unknown characters do nothing", "DOG", "xyz ,#9", 0},
        {"explicit forms ignore the ending", "SLEEPING", "BEGJbegj",
         pos::kTransBase | pos::kTransThird | pos::kTransParticiple | pos::kTransPast |
             pos::kIntransBase | pos::kIntransThird | pos::kIntransParticiple | pos::kIntransPast},
    };
    // A fresh Subword for each row keeps the bits of one case out of the next, as the parser never
    // clears any.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Subword subword = WithText(c.text);
        ParsePartOfSpeech(c.codes, subword);
        EXPECT_EQ(subword.partsOfSpeech, c.expect) << std::hex << subword.partsOfSpeech;
    }
}

// The parser must combine with OR rather than assign: kAdverb, set beforehand, is still there
// after "N" adds kNoun.
TEST(ParsePartOfSpeechTest, AddsToBitsAlreadySet) {
    Subword subword = WithText("DOG");
    subword.partsOfSpeech = pos::kAdverb;
    ParsePartOfSpeech("N", subword);
    EXPECT_EQ(subword.partsOfSpeech, pos::kAdverb | pos::kNoun);
}

// One letter may set several bits, as Z and T do, and W is accepted without setting one. Codes are
// case-sensitive: "s#g7 " gives nothing although S and G are codes. In "SAD" each letter is read
// for itself and the three bits are joined.
TEST(ParseAttributesTest, EveryCode) {
    struct Case {
        const char* codes;
        std::uint32_t expect;
    } cases[] = {
        {"S", attr::kMildSatire},
        {"G", attr::kStrongSatire},
        {"Z", attr::kFemale | attr::kStrongSatire},
        {"T", attr::kMale | attr::kStrongSatire},
        {"A", attr::kFlattering},
        {"W", 0},
        {"D", attr::kCapitalised},
        {"E", attr::kUppercase},
        {"V", attr::kOffensive},
        {"Y", attr::kAmericanOnly},
        {"U", attr::kBritishOnly},
        {"F", attr::kFemale},
        {"L", attr::kMale},
        {"N", attr::kUnfamiliar},
        {"C", attr::kExclamatory},
        {"I", attr::kExclamatory},
        {"X", attr::kOffensive | attr::kExclamatory},
        {"s#g7 ", 0},
        {"SAD", attr::kMildSatire | attr::kFlattering | attr::kCapitalised},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        Subword subword;
        ParseAttributes(c.codes, subword, false);
        EXPECT_EQ(subword.attributes, c.expect);
        // The letter codes touch attributes only; state is changed by the star, tested below.
        EXPECT_EQ(subword.state, 0);
    }
}

// The last argument decides whether K counts. When false the code is dropped without a trace; when
// true it gives the same kOffensive bit as V, so the two cannot be told apart afterwards.
TEST(ParseAttributesTest, SecondTierOffensiveOnlyWhenAsked) {
    Subword off;
    ParseAttributes("K", off, false);
    EXPECT_EQ(off.attributes, 0u);

    Subword on;
    ParseAttributes("K", on, true);
    EXPECT_EQ(on.attributes, attr::kOffensive);
}

// The star goes to state while the D after it still goes to attributes. Both fields start with a
// bit set, to show that neither is overwritten.
TEST(ParseAttributesTest, StarMarksCustomDictionaryInState) {
    Subword subword;
    subword.state = subword_state::kUserRated;
    subword.attributes = attr::kMale;
    ParseAttributes("*D", subword, false);
    EXPECT_EQ(subword.state, subword_state::kUserRated | subword_state::kFromCustomDictionary);
    EXPECT_EQ(subword.attributes, attr::kMale | attr::kCapitalised);
}

TEST(EntryCodesTest, ExclamatoryEntriesBecomeInterjections) {
    Subword subword;
    ParseAttributes("I", subword, false);
    AddInterjectionIfExclamatory(subword);
    EXPECT_EQ(subword.partsOfSpeech, pos::kInterjection);

    Subword plain;
    ParseAttributes("S", plain, false);
    AddInterjectionIfExclamatory(plain);
    EXPECT_EQ(plain.partsOfSpeech, 0u);
}

}  // namespace
}  // namespace quorlax
