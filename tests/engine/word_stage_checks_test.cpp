// The Word stage's pure checks: the letters compulsory words take from the
// subject, and whether a search term can be in the subword list.
#include <gtest/gtest.h>

#include "engine/words/letter_marks.h"
#include "engine/words/search_term.h"

namespace quorlax {
namespace {

std::string Marked(std::string_view subject, const std::vector<std::string_view>& compulsory) {
    std::string out;
    const std::vector<bool> marks = CompulsoryLetterMarks(subject, compulsory);
    for (std::size_t i = 0; i < subject.size(); ++i)
        out += marks[i] ? '^' : '.';
    return out;
}

TEST(CompulsoryLetterMarks, EachHeldLetterMarksOneSubjectLetterFromTheLeft) {
    struct Case {
        const char* subject;
        std::vector<std::string_view> compulsory;
        const char* marks;
    } cases[] = {
        {"Clint Eastwood", {}, ".............."},
        {"Clint Eastwood", {"SLOW"}, ".^......^.^^.."},
        // Two O's held, two marked; capitals in the subject count.
        {"Clint Eastwood", {"WOOD", "CLINT"}, "^^^^^.....^^^^"},
        // Non-letters are never marked, even when a word holds the same mark.
        {"o'neil-o", {"O'NEIL"}, "^.^^^^.."},
        // More held than the subject has: the rest is ignored.
        {"aa", {"AAA"}, "^^"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Marked(c.subject, c.compulsory), c.marks) << c.subject;
}

TEST(SearchTerm, TheFirstMissingLetterDecidesWhoseFaultItIs) {
    const std::string_view subject = "Clint Eastwood";
    struct Case {
        const char* term;
        std::vector<std::string_view> compulsory;
        SearchTermFit fit;
    } cases[] = {
        {"slow", {}, SearchTermFit::Fits},
        {"Slow Cat", {}, SearchTermFit::Fits},
        {"zebra", {}, SearchTermFit::NotASubword},
        {"woods", {}, SearchTermFit::Fits},
        {"wooded", {}, SearchTermFit::NotASubword},  // one D only
        {"slow", {"WOOD"}, SearchTermFit::HeldByCompulsory},
        {"slow", {"CAT"}, SearchTermFit::Fits},
        {"zoo", {"WOOD"}, SearchTermFit::NotASubword},  // the term's own Z fails first
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSearchTerm(c.term, subject, c.compulsory), c.fit) << c.term;
}

TEST(SearchTerm, RefusalsByTheNumberOfCompulsoryWords) {
    EXPECT_EQ(SearchTermRefusal(SearchTermFit::NotASubword, 0),
              "Your search term is not a subword. (i.e. It is not spelt using only letters from "
              "the subject text and thus cannot be in this list.)");
    EXPECT_EQ(SearchTermRefusal(SearchTermFit::HeldByCompulsory, 1),
              "Search term not found. You may be able to find it if you release the compulsory "
              "word. (Only subwords of the remaining letters are displayed.)");
    EXPECT_EQ(SearchTermRefusal(SearchTermFit::HeldByCompulsory, 2),
              "Search term not found. You may be able to find it if you release one or more "
              "compulsory words. (Only subwords of the remaining letters are displayed.)");
    EXPECT_EQ(SearchTermRefusal(SearchTermFit::NotASubword, 1),
              "Your search term is not a subword of the subject (even without the compulsory "
              "word).");
    EXPECT_EQ(SearchTermRefusal(SearchTermFit::NotASubword, 3),
              "Your search term is not a subword of the subject (even without the compulsory "
              "words).");
    EXPECT_EQ(SearchTermRefusal(SearchTermFit::Fits, 3), "");
}

}  // namespace
}  // namespace quorlax
