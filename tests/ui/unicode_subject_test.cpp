// Subjects outside ASCII through the whole program: typed, carried through
// the Word and Search stages and back, and shown back exactly as typed. A wx
// assertion fails the test (see test_main.cpp).
#include <wx/uiaction.h>

#include "app/screens/engine_sources.h"
#include "tests/ui/program_fixture.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/stage_button.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using UnicodeSubjectTest = ProgramTest;

TEST_F(UnicodeSubjectTest, ASubjectWithAccentsGoesThroughWordAndSearchAndBackUnchanged) {
    const wxString typed = wxString::FromUTF8("Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m");
    wxTextCtrl* box = View().Input()->SubjectBox();
    box->SetFocus();
    box->ChangeValue(typed);
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil(
        [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); },
        std::chrono::minutes(2)));
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(Frame().GetTitle(), typed + " - Quorlax v9");
    EXPECT_EQ(ToWx(Engine().subject.View()), typed);
    // The letters count as z o e a n g s t r o m: anagrams were found.
    EXPECT_GT(EngineAnagrams(Engine()).AnagramCount(), 0);

    Click(View().Button(Stage::Word));
    Click(View().Button(Stage::Input));
    EXPECT_EQ(box->GetValue(), typed);
    EXPECT_EQ(Frame().GetTitle(), typed + " - Quorlax v9");
    Screenshot("input-non-ascii-subject");
}

TEST_F(UnicodeSubjectTest, SubjectsInSeveralScriptsAreShownBackAsTyped) {
    struct {
        const char* typed;
        bool refused;  // no letters to anagram
    } cases[] = {
        {"\xc5\x81\xc3\xb3"
         "d\xc5\xba \xc5\xa0ibenik",
         false},
        {"Stra\xc3\x9f"
         "e \xc5\x92uvre",
         false},
        {"\xe6\x9d\xb1\xe4\xba\xac Tokyo Tower", false},
        {"\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1", true},
    };
    wxTextCtrl* box = View().Input()->SubjectBox();
    for (const auto& c : cases) {
        const wxString typed = wxString::FromUTF8(c.typed);
        SCOPED_TRACE(c.typed);
        messages_.Clear();
        box->ChangeValue(typed);
        Click(View().Button(Stage::Word));
        if (c.refused) {
            ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }));
            EXPECT_EQ(messages_.Messages().front().caption, "Problem");
        } else {
            ASSERT_TRUE(WaitForScan());
            EXPECT_EQ(ToWx(Engine().subject.View()), typed);
            Click(View().Button(Stage::Input));
        }
        EXPECT_EQ(Controller().ShownStage(), Stage::Input);
        EXPECT_EQ(box->GetValue(), typed);
        EXPECT_EQ(Frame().GetTitle(), typed + " - Quorlax v9");
    }
}

TEST(WxTextTest, TextsCrossBothWaysUnchanged) {
    const char* texts[] = {
        "Clint Eastwood",
        "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m",
        "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1",
        "\xd0\x9c\xd0\xb8\xd1\x80 \xe6\x97\xa5\xe6\x9c\xac",
        "a\xf0\x9f\x98\x80z",
    };
    for (const char* text : texts) {
        EXPECT_EQ(FromWx(ToWx(text)), text);
    }
    // Bytes that are no UTF-8 (an 8-bit file) read as Latin-1, never lost.
    EXPECT_EQ(ToWx("Zo\xeb"), wxString::FromUTF8("Zo\xc3\xab"));
    EXPECT_EQ(ToWx("a\xc3"), wxString::FromUTF8("a\xc3\x83"));
}

}  // namespace
}  // namespace quorlax::test
