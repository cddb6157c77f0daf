// The Word stage panel's look-up: the search box, type-ahead, the order
// switch that keeps the selection, and the related-subject command.
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <fstream>

#include "app/commands/word_commands.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/related_subject_dialog.h"
#include "ui/lists/subword_list.h"
#include "ui/lists/subword_menu.h"
#include "ui/panels/word_panel.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;
using WordPanelTest = ProgramTest;

TEST_F(WordPanelTest, SearchFindsTypesAheadAndRefuses) {
    ScanSubject("Clint Eastwood");
    wxTextCtrl* box = View().WordStagePanel()->SearchBox();
    SubwordList* list = View().Subwords();
    wxUIActionSimulator keys;

    Click(box);
    keys.Text("slow");
    RunUntil([&] { return box->GetValue() == "slow"; }, std::chrono::seconds(5));
    keys.Char(WXK_RETURN);
    RunFor(milliseconds(200));
    const int row = Engine().FindSubword("SLOW", true);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(list->IsSelected(static_cast<std::size_t>(row)));
    EXPECT_EQ(list->SelectedCount(), 1u);
    EXPECT_EQ(list->TopRow(), row - row % list->RowsPerColumn());
    EXPECT_TRUE(list->HasFocus());

    // A letter the subject lacks is refused before any look-up.
    box->ChangeValue("zoo");
    View().Screens().word->Commands().Search();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Sorry");
    EXPECT_EQ(messages_.Messages()[0].text,
              "Your search term is not a subword. (i.e. It is not spelt using only letters from "
              "the subject text and thus cannot be in this list.)");
    EXPECT_TRUE(box->HasFocus());

    // The order switch keeps the selection; type-ahead then scrolls.
    list->ClearSelection();
    list->SetSelected(static_cast<std::size_t>(row), true);
    Click(View().WordStagePanel()->AlphabeticButton());
    EXPECT_EQ(Engine().order, 1);
    const int alphabetical = Engine().FindSubword("SLOW", true);
    EXPECT_TRUE(list->IsSelected(static_cast<std::size_t>(alphabetical)));
    EXPECT_EQ(list->SelectedCount(), 1u);
    box->SetValue("to");
    const int prefix = Engine().FindSubword("TO", false);
    ASSERT_GE(prefix, 0);
    EXPECT_EQ(list->TopRow(), prefix - prefix % list->RowsPerColumn());
}

TEST_F(WordPanelTest, ApplyRelatedSubjectWaitsForTheCompulsoryWords) {
    ScanSubject("Clint Eastwood");
    const int slow = Engine().FindSubword("SLOW", true);
    ASSERT_GE(slow, 0);
    View().Subwords()->ClearSelection();
    View().Subwords()->SetSelected(static_cast<std::size_t>(slow), true);
    View().Screens().word->Commands().ApplyRating(kCodeCompulsory);
    View().Subwords()->ClearSelection();
    View().Subwords()->SetSelected(static_cast<std::size_t>(Engine().FindSubword("DIN", true)),
                                   true);
    View().Screens().word->Commands().ApplyRating(kCodeCompulsory);
    ASSERT_EQ(Engine().compulsoryWords.size(), 2u);
    View().Screens().word->Commands().ApplyRelatedSubject();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Please release both compulsory words before applying subword changes from other "
              "subject texts.");
}

TEST_F(WordPanelTest, ApplyBringsOverARelatedSubjectsChangesFromADamagedFile) {
    ScanSubject("Clint Eastwood");
    // The related subject's file: junk, lines that do not parse, one good
    // re-rating and one added word.
    {
        std::ofstream file(folder_.Path() + "data/action_old_west_swchange", std::ios::binary);
        file << std::string("\x01\x02\xff\x00garbage", 12) << "\nDIN#999\n#5\nNOHASH\nSLOW#1\n"
             << std::string(400, 'A') << "#3\nWOODCLINT$N$#1\n";
    }
    const int slow = Engine().FindSubword("SLOW", true);
    ASSERT_GE(slow, 0);
    const std::uint8_t dinScore = Engine().SubwordAt(Engine().FindSubword("DIN", true) + 1)->score;

    int answered = 0;
    wxTimer typing;
    typing.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        RelatedSubjectDialog* dialog = ShownWindow<RelatedSubjectDialog>();
        if (!dialog)
            return;
        // First a subject without saved changes: the dialog stays open.
        dialog->SubjectBox()->SetValue(answered == 0 ? "Nothing Saved" : "Old West Action");
        ++answered;
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->GetEventHandler()->AddPendingEvent(ok);
        if (answered == 2)
            typing.Stop();
    });
    typing.Start(300);
    Click(View().WordStagePanel()->ApplyButton());
    ASSERT_TRUE(RunUntil([&] { return answered == 2 && !ShownWindow<RelatedSubjectDialog>(); },
                         std::chrono::seconds(10)));
    RunFor(milliseconds(300));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "No such subject has had subword changes saved. Please try again or press Cancel.");

    EXPECT_EQ(Engine().SubwordAt(Engine().FindSubword("SLOW", true) + 1)->score, 1);
    EXPECT_EQ(Engine().SubwordAt(Engine().FindSubword("DIN", true) + 1)->score, dinScore);
    EXPECT_GE(Engine().FindSubword("WOODCLINT", true), 0) << "the added word came over too";
    EXPECT_FALSE(Engine().subwordChanges.Clean()) << "saved later under this subject";
    EXPECT_EQ(static_cast<int>(View().Subwords()->GetRowCount()), Engine().SubwordCount());
}

}  // namespace
}  // namespace quorlax::test
