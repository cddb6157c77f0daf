// The Word stage panel's look-up: the search box, type-ahead, the order
// switch that keeps the selection, and the related-subject command.
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include "app/word_commands.h"
#include "tests/ui/program_fixture.h"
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
    View().WordStage().Search();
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
    View().WordStage().ApplyRating(kCodeCompulsory);
    View().Subwords()->ClearSelection();
    View().Subwords()->SetSelected(static_cast<std::size_t>(Engine().FindSubword("DIN", true)),
                                   true);
    View().WordStage().ApplyRating(kCodeCompulsory);
    ASSERT_EQ(Engine().compulsoryWords.size(), 2u);
    View().WordStage().ApplyRelatedSubject();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Please release both compulsory words before applying subword changes from other "
              "subject texts.");
}

}  // namespace
}  // namespace quorlax::test
