/*
 * These tests check ArrangeWords, which picks the cheapest order of some words and one class for
 * each of them, together with the cost table, generator and word profiles it builds on. Fixed
 * cases pin down costs, ties and iteration counts by hand. ReferenceArrange then recomputes the
 * answer by plain enumeration, and random word lists are run through both and compared. Up to five
 * words are tried in all their orders, while longer lists are sampled with a seeded generator. The
 * reference therefore has to draw its numbers and visit its candidates in the same sequence as the
 * engine to reach the same answer.
 */
#include "engine/words/arrange_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quorlax {
namespace {

Subword Word(std::string text, std::uint32_t partsOfSpeech) {
    Subword word;
    word.text = std::move(text);
    word.partsOfSpeech = partsOfSpeech;
    return word;
}

// Wraps the pointer-and-count call. The orders that come back hold indices into words, the "found
// order", so {1, 0} means the second word is placed first.
Arrangement Arrange(const std::vector<Subword>& words) {
    std::vector<const Subword*> pointers;
    for (const auto& w : words)
        pointers.push_back(&w);
    Arrangement result;
    ArrangeWords(pointers.data(), static_cast<int>(pointers.size()), result);
    return result;
}

// Copies just the first count entries, so whatever the result holds beyond them plays no part in a
// comparison.
std::vector<int> OrderOf(const Arrangement& a) {
    return std::vector<int>(a.order.begin(), a.order.begin() + a.count);
}

std::vector<int> ClassesOf(const Arrangement& a) {
    return std::vector<int>(a.wordClass.begin(), a.wordClass.begin() + a.count);
}

// A plain transcription of the arrangement rules: every class combination of
// every order tried, one by one. The engine's version must agree with it on
// cost, order, classes and iteration count.
struct Reference {
    // Starts at the maximum so that the first combination judged becomes the best, whatever it
    // costs.
    std::int32_t cost = INT_MAX;
    std::vector<int> order;
    std::vector<int> classes;  // per position
    // Counts the class combinations judged, not the orders: two words of two classes each add 4
    // for every order tried.
    std::int64_t iterations = 0;
};

// True when the text is the article itself or ends in a space and the article, in any case. "QUITE
// A" becomes "quite a", whose last two characters are " a", while "pizza" ends in "za" and fails.
bool IsArticle(const std::string& t, const std::string& article) {
    std::string lower;
    for (char c : t)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == article)
        return true;
    // The size test must come first: for a text no longer than the article, the unsigned
    // subtraction below could wrap around and make compare throw.
    return lower.size() > article.size() &&
           lower.compare(lower.size() - article.size() - 1, std::string::npos, " " + article) == 0;
}

bool StartsWithVowel(const std::string& t) {
    return !t.empty() && std::string("AEIOUaeiou").find(t[0]) != std::string::npos;
}

// Judges all n! orders for up to five words and a seeded series of samples for more. Both paths go
// through evaluate, which keeps the best result so far.
Reference ReferenceArrange(const std::vector<Subword>& words) {
    const int n = static_cast<int>(words.size());
    std::vector<std::vector<int>> classes(n);
    for (int i = 0; i < n; ++i) {
        // Classes are bit numbers gathered from the lowest up. Bits 30 and 31 are ignored, and
        // collecting stops at ten, so a mask with bits 1 to 29 set yields classes 1 to 10.
        for (int k = 0; k < 30 && classes[i].size() < 10; ++k) {
            if (words[i].partsOfSpeech & (1u << k))
                classes[i].push_back(k);
        }
    }
    Reference best;
    auto evaluate = [&](const std::vector<int>& order) {
        // The article penalty depends on the order alone, so it is worked out once and added to
        // each class combination. AN CAT costs 0 + 0 + 1 + 18 = 19, which is why CAT AN at 0 + 7 +
        // 9 = 16 wins. An article in last place has no following word and gets no penalty.
        int penalty = 0;
        for (int p = 0; p + 1 < n; ++p) {
            const auto& x = words[order[p]].text;
            const auto& y = words[order[p + 1]].text;
            if (IsArticle(x, "an") && !StartsWithVowel(y)) {
                penalty += 18;
            } else if (IsArticle(x, "a") && StartsWithVowel(y)) {
                penalty += 18;
            }
        }
        // Digits belong to words by found position, not by place in the order being tried. This
        // fixes the sequence in which combinations come up, and with it which of several equally
        // cheap ones is kept.
        std::vector<int> digit(n, 0);  // by found position, last fastest
        for (;;) {
            auto classAt = [&](int word) {
                // The -1 is compared directly with the engine's class values, so it has to equal
                // kClassless.
                return classes[word].empty() ? -1 : classes[word][digit[word]];
            };
            int cost = penalty;
            int before = 0;
            // There are n + 1 joins: start to first word, word to word, and last word to end, with
            // class 0 standing for both start and end. A single noun costs 0 + 1.
            for (int p = 0; p <= n; ++p) {
                const int after = p < n ? classAt(order[p]) : 0;
                // The check for a negative class comes before the table lookup, since -1 is no
                // valid index. A join touching a classless word costs a flat 6, so two such words
                // alone cost 3 x 6 = 18.
                cost += (before < 0 || after < 0) ? 6 : ClassCost[before][after];
                before = after;
            }
            ++best.iterations;
            // Strictly less, so the first combination to reach the minimum stays. With "less or
            // equal" the last one would win and the tie cases would fail.
            if (cost < best.cost) {
                best.cost = cost;
                best.order = order;
                best.classes.clear();
                for (int p = 0; p < n; ++p)
                    best.classes.push_back(classAt(order[p]));
            }
            // Counts up like an odometer: the last word's digit advances first, and a digit that
            // runs out returns to 0 and carries to the word before. With 2 and 3 classes the
            // digits run 00, 01, 02, 10, 11, 12. When the carry passes word 0, all combinations
            // are done.
            int w = n - 1;
            while (w >= 0) {
                // A classless word counts as one choice, so it neither blocks the carry nor
                // multiplies the number of combinations.
                const int choices = std::max<int>(1, static_cast<int>(classes[w].size()));
                if (++digit[w] < choices)
                    break;
                digit[w--] = 0;
            }
            if (w < 0)
                break;
        }
    };
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    if (n <= 5) {
        // The order starts sorted, which next_permutation needs in order to visit all n! orders
        // before it returns false. Equal costs are thus settled by lexicographic order.
        do {
            evaluate(order);
        } while (std::next_permutation(order.begin(), order.end()));
        return best;
    }
    // Seeded afresh on each call, and unsigned so that the product wraps modulo 2^32. The first
    // state is 5 x 214013 + 2531011 = 3601076, whose shifted value is 54.
    std::uint32_t x = 5;
    auto rnd = [&x] {
        x = x * 214013u + 2531011u;
        return static_cast<int>((x >> 16) & 0x7FFF);
    };
    std::vector<int> base = order;
    for (int k = n <= 8 ? 200 : 250; k >= 1; --k) {
        std::vector<int> sample = base;
        // The number of moves falls as the budget runs down, from large changes to single ones. A
        // budget of 200 begins at four moves, because five need k above 200.
        const int moves = k > 200 ? 5 : k > 150 ? 4 : k > 100 ? 3 : k > 50 ? 2 : 1;
        for (int m = 0; m < moves; ++m) {
            // The draws are separate statements so that a comes before b, and b is redrawn until
            // it differs. For six words the first two draws, 54 and 28693, give a = 0 and b = 1.
            const int a = rnd() % n;
            int b = rnd() % n;
            while (b == a)
                b = rnd() % n;
            const int moved = sample[a];
            sample.erase(sample.begin() + a);
            // By now the sample is one shorter, so b is a place in the list without the moved
            // word, and b = n - 1 appends it at the end.
            sample.insert(sample.begin() + b, moved);
        }
        // The last sample is drawn but not judged, so budgets of 200 and 250 give 199 and 249
        // judged samples.
        if (k == 1)
            break;
        const auto bestBefore = best.cost;
        evaluate(sample);
        // Later samples start from this one only if it lowered the cost. An equal or worse sample
        // is dropped and the base stays as it was.
        if (best.cost < bestBefore)
            base = sample;
    }
    return best;
}

// A mask has one bit per class, and the class number is the position of that bit. Words below are
// built from masks, while expected classes are given as numbers.
constexpr std::uint32_t kNoun = pos::kNoun;                  // class 1
constexpr std::uint32_t kVerb = pos::kVerbBase;              // class 4
constexpr std::uint32_t kAdj = pos::kAdjective;              // class 16
constexpr std::uint32_t kArticle = pos::kIndefiniteArticle;  // class 23
constexpr std::uint32_t kSentence = pos::kSentence;          // class 25
constexpr std::uint32_t kAdverb = pos::kAdverb;              // class 19

TEST(ClassCostTest, SpotValues) {
    struct {
        int from, to, cost;
    } cases[] = {
        {0, 1, 0},   {1, 1, 2},   {1, 0, 1},  // two singular nouns: 0 + 2 + 1
        {0, 5, 3},   {0, 20, 5},  {3, 0, 9},  // row 0 and column 0 are the start and the end
        {16, 18, 3}, {23, 18, 8}, {29, 22, 0}, {29, 29, 9}, {22, 26, 7}, {19, 19, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        EXPECT_EQ(ClassCost[c.from][c.to], c.cost);
    }
}

// Checks the generator by itself, since sampled orders depend on its exact output. From seed 1 the
// first state is 214013 + 2531011 = 2745024, and shifted right by 16 bits that gives 41.
TEST(ArrangeRandomTest, FollowsTheLinearCongruentialSequence) {
    ArrangeRandom random(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ(random.Next(), value);
    ArrangeRandom seeded(5);
    EXPECT_EQ(seeded.Next(), 54);
}

TEST(WordProfileTest, ClassesAndArticleForms) {
    struct {
        const char* name;
        std::uint32_t pos;
        std::string text;
        std::vector<int> classes;
        bool isA, isAn, vowel;
    } cases[] = {
        {"noun", kNoun, "CAT", {1}, false, false, false},
        {"several classes ascending", kAdj | kNoun | kVerb, "OPEN", {1, 4, 16}, false, false, true},
        {"classless", 0, "ZZZ", {}, false, false, false},
        {"bits above 29 ignored", 0xC0000000u | kNoun, "X", {1}, false, false, false},
        {"only the lowest ten",
         0x3FFFFFFEu,
         "E",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         false,
         false,
         true},
        {"a", kArticle, "A", {23}, true, false, true},
        {"an in lower case", kArticle, "an", {23}, false, true, true},
        {"phrase ending in a", kAdverb, "QUITE A", {19}, true, false, false},
        {"phrase ending in an", kNoun, "SUCH AN", {1}, false, true, false},
        {"ends in a but not a word", kNoun, "PIZZA", {1}, false, false, false},
        {"ends in an but not a word", kNoun, "BEAN", {1}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Article form and leading vowel come from the text alone, whatever the classes: "SUCH AN"
        // counts as "an" although its class is a noun. "A" is both an article and a word starting
        // with a vowel.
        const WordProfile p = MakeWordProfile(c.pos, c.text);
        EXPECT_EQ(std::vector<int>(p.classes.begin(), p.classes.begin() + p.classCount), c.classes);
        EXPECT_EQ(p.isA, c.isA);
        EXPECT_EQ(p.isAn, c.isAn);
        EXPECT_EQ(p.startsWithVowel, c.vowel);
    }
}

TEST(ArrangeWordsTest, WorkedExamples) {
    struct {
        const char* name;
        std::vector<Subword> words;
        int cost;
        std::vector<int> order;
        std::vector<int> classes;
    } cases[] = {
        // start->noun 0, noun->noun 2, noun->end 1
        {"two singular nouns", {Word("CAT", kNoun), Word("DOG", kNoun)}, 3, {0, 1}, {1, 1}},
        // AN CAT: 0 + 0 + 1 + 18; CAT AN: 0 + 7 + 9
        {"an before a consonant loses",
         {Word("AN", kArticle), Word("CAT", kNoun)},
         16,
         {1, 0},
         {1, 23}},
        {"an before a vowel is free",
         {Word("AN", kArticle), Word("OWL", kNoun)},
         1,
         {0, 1},
         {23, 1}},
        // A OWL: 1 + 18; OWL A: 0 + 7 + 9
        {"a before a vowel loses", {Word("A", kArticle), Word("OWL", kNoun)}, 16, {1, 0}, {1, 23}},
        // QUITE A EGG: 0 + 2 + 1 + 18; EGG QUITE A: 0 + 5 + 1
        {"phrase ending in a", {Word("QUITE A", kAdverb), Word("EGG", kNoun)}, 6, {1, 0}, {1, 19}},
        // ZZZ CAT: 6 + 6 + 1; CAT ZZZ: 0 + 6 + 6
        {"classless word", {Word("ZZZ", 0), Word("CAT", kNoun)}, 12, {1, 0}, {1, kClassless}},
        {"two classless words",
         {Word("ZZZ", 0), Word("QQQ", 0)},
         18,
         {0, 1},
         {kClassless, kClassless}},
        // Equal costs: the first order and the first classes reaching the minimum stay.
        {"ties keep the found order",
         {Word("CAT", kNoun | kAdj), Word("DOG", kNoun | kAdj)},
         1,
         {0, 1},
         {16, 1}},
        // CAT THE END: 0 + 9 + 0; THE END CAT: 0 + 0 + 1
        {"sentence first", {Word("CAT", kNoun), Word("THE END", kSentence)}, 1, {1, 0}, {25, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Arrangement a = Arrange(c.words);
        EXPECT_EQ(a.cost, c.cost);
        EXPECT_EQ(OrderOf(a), c.order);
        EXPECT_EQ(ClassesOf(a), c.classes);
    }
}

TEST(ArrangeWordsTest, CountsEveryClassCombinationOfEveryOrder) {
    // 3! orders of 2 x 3 x 1 combinations.
    const auto a =
        Arrange({Word("CAT", kNoun | kVerb), Word("RUN", kNoun | kVerb | kAdj), Word("ZZZ", 0)});
    // The classless third word contributes a factor of one, not zero, so each of the six orders
    // still has 2 x 3 = 6 combinations.
    EXPECT_EQ(a.iterations, 6 * 6);
    // Six to eight words: 199 judged samples; more words: 249.
    std::vector<Subword> six(6, Word("CAT", kNoun | kVerb));
    // Six words of two classes have 2^6 = 64 combinations for each judged sample.
    EXPECT_EQ(Arrange(six).iterations, 199 * 64);
    std::vector<Subword> nine(9, Word("CAT", kNoun));
    EXPECT_EQ(Arrange(nine).iterations, 249);
}

TEST(ArrangeWordsTest, ManyWordsAreDeterministicAndSkipTheFoundOrder) {
    // Every order costs the same, so the first judged sample is kept: the found
    // order after the first sample's moves (four with a budget of 200, five with
    // 250) drawn from the generator seeded with 5.
    const std::vector<Subword> six(6, Word("CAT", kNoun));
    EXPECT_EQ(OrderOf(Arrange(six)), (std::vector<int>{0, 2, 1, 3, 4, 5}));
    const std::vector<Subword> nine(9, Word("CAT", kNoun));
    EXPECT_EQ(OrderOf(Arrange(nine)), (std::vector<int>{6, 1, 0, 3, 4, 5, 2, 7, 8}));

    // The generator is reseeded for every arrangement: same words, same answer.
    std::vector<Subword> words;
    // Seven words are enough to be sampled. The shift binds tighter than the "or", so each word
    // gets its listed class plus noun, and the last one has noun alone.
    for (int cls : {24, 28, 11, 26, 6, 14, 1})
        words.push_back(Word("W", 1u << cls | kNoun));
    const Arrangement first = Arrange(words);
    ASSERT_EQ(Arrange(nine).count, 9);  // an arrangement in between changes nothing
    const Arrangement again = Arrange(words);
    EXPECT_EQ(again.cost, first.cost);
    EXPECT_EQ(OrderOf(again), OrderOf(first));
    EXPECT_EQ(ClassesOf(again), ClassesOf(first));
    EXPECT_EQ(OrderOf(first), ReferenceArrange(words).order);
}

TEST(ArrangeWordsTest, AgreesWithPlainEnumerationOnRandomWords) {
    const std::uint32_t classPool[] = {kNoun,
                                       pos::kPluralNoun,
                                       pos::kPossessive,
                                       kVerb,
                                       pos::kVerbThird,
                                       pos::kTransBase,
                                       pos::kTransPast,
                                       kAdj,
                                       pos::kSuperlative,
                                       kAdverb,
                                       pos::kCodeC,
                                       pos::kPronoun,
                                       pos::kDefiniteArticle,
                                       kArticle,
                                       pos::kInterjection,
                                       kSentence,
                                       pos::kPreposition,
                                       pos::kCode1,
                                       pos::kCode2,
                                       pos::kCode3};
    const char* texts[] = {"A",     "AN",  "QUITE A", "SUCH AN", "EGG",  "OWL", "CAT",
                           "UMBRA", "ZZZ", "IT'S",    "'TIS",    "TREE", "I",   "AN OLD"};
    // The fixed seed makes a failing trial repeatable, and the trace names its number and word
    // count.
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 1500; ++trial) {
        // One to nine words cover full enumeration as well as both sampling budgets.
        const int n = 1 + static_cast<int>(random() % 9);
        std::vector<Subword> words;
        for (int i = 0; i < n; ++i) {
            std::uint32_t pos = 0;
            // Zero picks give a classless word, and repeated picks merge into one class. Longer
            // lists get at most two classes a word, which holds the reference to 512 combinations
            // per order for nine words.
            const int classes = static_cast<int>(random() % (n <= 4 ? 5 : 3));
            for (int k = 0; k < classes; ++k)
                pos |= classPool[random() % std::size(classPool)];
            // Limited to three words because ten classes each already mean 6 x 1000 = 6000
            // combinations for the reference.
            if (n <= 3 && random() % 10 == 0)
                pos = 0x3FFFFFFEu;  // more than ten classes
            words.push_back(Word(texts[random() % std::size(texts)], pos));
        }
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " words");
        const Arrangement got = Arrange(words);
        const Reference want = ReferenceArrange(words);
        ASSERT_EQ(got.cost, want.cost);
        ASSERT_EQ(OrderOf(got), want.order);
        ASSERT_EQ(ClassesOf(got), want.classes);
        ASSERT_EQ(got.iterations, want.iterations);
    }
}

TEST(ArrangeWordsTest, ProfilesGiveTheSameResultAsSubwords) {
    std::vector<Subword> words = {Word("AN", kArticle), Word("OLD", kAdj), Word("CAT", kNoun),
                                  Word("SAT", kVerb | pos::kVerbPast)};
    std::vector<WordProfile> profiles;
    for (const auto& w : words)
        profiles.push_back(MakeWordProfile(w));
    // Pointers are taken only after all profiles are stored, because push_back may move earlier
    // elements and leave pointers to them dangling.
    std::vector<const WordProfile*> pointers;
    for (const auto& p : profiles)
        pointers.push_back(&p);
    Arrangement fromProfiles;
    ArrangeWords(pointers.data(), 4, fromProfiles);
    const Arrangement fromWords = Arrange(words);
    EXPECT_EQ(fromProfiles.cost, fromWords.cost);
    EXPECT_EQ(OrderOf(fromProfiles), OrderOf(fromWords));
    EXPECT_EQ(ClassesOf(fromProfiles), ClassesOf(fromWords));
}

TEST(ArrangeWordsTest, ManyClassesPerWordStayFast) {
    // Literal enumeration would be 120 x 10^5 combinations; the counter still says so.
    std::vector<Subword> words(5, Word("SET", 0x3FFFFFFEu));
    const Arrangement a = Arrange(words);
    // The 12,000,000 is the number of combinations covered, and it must come out the same however
    // few of them are actually costed.
    EXPECT_EQ(a.iterations, 120 * 100000);
    EXPECT_EQ(a.count, 5);
    // Thirty words of ten classes: the counter saturates instead of overflowing.
    std::vector<Subword> thirty(30, Word("SET", 0x3FFFFFFEu));
    const Arrangement big = Arrange(thirty);
    // The true count, 249 x 10^30, is far beyond 64 bits. The test asks only for a positive value
    // and does not fix the limit at which the counter stops.
    EXPECT_GT(big.iterations, 0);
    EXPECT_EQ(big.count, 30);
}

}  // namespace
}  // namespace quorlax
