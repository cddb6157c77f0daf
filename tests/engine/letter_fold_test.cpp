#include "engine/base/letter_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anagram_engine.h"
#include "engine/anagrams/anagram_check.h"
#include "engine/base/letter_counts.h"

namespace quorlax {
namespace {

// Subjects in several scripts and byte forms: what they read as (UTF-8) and
// the letters they count as for anagramming.
struct SubjectCase {
    const char* name;
    std::string typed;
    std::string utf8;     // AsUtf8
    std::string letters;  // the letters counted, as a lower-case run
};

const SubjectCase kSubjects[] = {
    {"plain ASCII", "Clint Eastwood", "Clint Eastwood", "clinteastwood"},
    {"accented Latin", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m",
     "zoeangstrom"},
    {"two-letter folds",
     "Stra\xc3\x9f"
     "e \xc3\x86sop \xc5\x92uvre",
     "Stra\xc3\x9f"
     "e \xc3\x86sop \xc5\x92uvre",
     "strasseaesopoeuvre"},
    {"Latin Extended-A",
     "\xc5\x81\xc3\xb3"
     "d\xc5\xba \xc5\xa0ibenik",
     "\xc5\x81\xc3\xb3"
     "d\xc5\xba \xc5\xa0ibenik",
     "lodzsibenik"},
    {"Greek is no letter", "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 bet",
     "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 bet", "bet"},
    {"Cyrillic and CJK are no letters", "\xd0\x9c\xd0\xb8\xd1\x80 \xe6\x97\xa5 ok",
     "\xd0\x9c\xd0\xb8\xd1\x80 \xe6\x97\xa5 ok", "ok"},
    {"an emoji is no letter",
     "a\xf0\x9f\x98\x80"
     "b",
     "a\xf0\x9f\x98\x80"
     "b",
     "ab"},
    {"8-bit Latin-1 bytes", "Zo\xeb \xc5ngstr\xf6m", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m",
     "zoeangstrom"},
    {"a sequence cut short", "ab\xc3", "ab\xc3\x83", "aba"},
    {"a stray continuation byte", "a\x80z", "a\xc2\x80z", "az"},
    {"an overlong form", "a\xc0\xafz", "a\xc3\x80\xc2\xafz", "aaz"},
    {"an encoded surrogate", "\xed\xa0\x80x", "\xc3\xad\xc2\xa0\xc2\x80x", "ix"},
    {"multiplication and division signs", "\xc3\x97\xc3\xb7", "\xc3\x97\xc3\xb7", ""},
};

std::string CountedLetters(std::string_view text) {
    std::string letters;
    ForEachLetter(text, [&letters](int letter) { letters += static_cast<char>('a' + letter); });
    return letters;
}

TEST(LetterFoldTest, SubjectsInSeveralScripts) {
    for (const auto& c : kSubjects) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AsUtf8(c.typed), c.utf8);
        EXPECT_EQ(AsUtf8(c.utf8), c.utf8) << "well-formed UTF-8 passes unchanged";
        EXPECT_EQ(CountedLetters(c.typed), c.letters);
        EXPECT_EQ(LetterCounts::Of(c.typed), LetterCounts::Of(c.letters));
        // The folded text counts the same letters and keeps every other
        // character.
        EXPECT_EQ(CountedLetters(FoldLetters(c.typed)), c.letters);
    }
}

TEST(LetterFoldTest, FoldKeepsCaseAndOtherCharacters) {
    EXPECT_EQ(FoldLetters("Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m"), "Zoe Angstrom");
    EXPECT_EQ(FoldLetters("\xc3\x86 \xc3\xa6 \xc3\x9f"), "AE ae ss");
    EXPECT_EQ(FoldLetters("\xce\xa9 \xc3\x97"), "\xce\xa9 \xc3\x97");
    EXPECT_EQ(FoldLetters("caf\xe9"), "cafe");  // Latin-1
}

TEST(LetterFoldTest, CutsNeverSplitACharacter) {
    const std::string text = "ab\xc3\xab\xe2\x82\xac";  // a b ë €
    EXPECT_EQ(CutAtCharacter(text, 99), text);
    EXPECT_EQ(CutAtCharacter(text, 3), "ab");
    EXPECT_EQ(CutAtCharacter(text, 4), "ab\xc3\xab");
    EXPECT_EQ(CutAtCharacter(text, 6), "ab\xc3\xab");
    EXPECT_EQ(CharacterCount(text), 4u);
    EXPECT_EQ(CharacterCount("a\xff"), 2u);
}

TEST(LetterFoldTest, CountsStopAtTheirTop) {
    // 200 sharp esses count 400 s's, more than a count holds: it stays full
    // rather than wrap round.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xc3\x9f";
    EXPECT_EQ(LetterCounts::Of(text).count['s' - 'a'], 255);
}

TEST(LetterFoldTest, SubjectsAndChecksCountAccentsAsBaseLetters) {
    AnagramEngine engine;
    std::string message;
    // Three accented letters are three letters, not six bytes of none.
    EXPECT_TRUE(engine.SetSubject("\xc3\xa9\xc3\xa0\xc3\xbc", &message)) << message;
    EXPECT_FALSE(engine.SetSubject("\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1", &message));
    EXPECT_NE(message.find("doesn't contain any letters"), std::string::npos);

    const LetterCounts subject = LetterCounts::Of("Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m");
    EXPECT_TRUE(AnagramCheck("Mr Gnats Ooze", subject, nullptr));
    EXPECT_TRUE(SameLetters("Zo\xeb \xc5ngstr\xf6m", "zoe angstrom"));

    // A subject cut to its capacity ends on a whole character.
    std::string longSubject = "a";
    while (longSubject.size() < kSubjectCapacity + 4)
        longSubject += "\xc3\xab";
    ASSERT_TRUE(engine.SetSubject(longSubject));
    EXPECT_EQ(AsUtf8(engine.subject.View()), engine.subject.View());
    EXPECT_LE(engine.subject.Size(), kSubjectCapacity);
}

TEST(LetterFoldTest, ScanAndKeyUseTheFoldedSubject) {
    EXPECT_EQ(NormalisedSubject("Zo\xc3\xab-\xc3\x85ngstr\xc3\xb6m"), "ZOE ANGSTROM");
    EXPECT_EQ(AnagramEngine::SubjectKey("Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m"),
              AnagramEngine::SubjectKey("zoe angstrom"));
}

}  // namespace
}  // namespace quorlax
