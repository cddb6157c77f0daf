// The multi-column lists show a real scroll bar at all times, so that a list
// of many columns does not look as if it held only those in view.
#include "tests/ui/program_fixture.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/lists/subword_list.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/stage_button.h"

namespace quorlax::test {
namespace {

using ListScrollBarTest = ProgramTest;

// The height the scroll bar takes from the list's client area.
int BarHeight(wxWindow* list) {
    return list->GetSize().y - list->GetClientSize().y;
}

TEST_F(ListScrollBarTest, ListsKeepAScrollBarInView) {
    // Before any entries: the dictionary list already has its bar.
    DictionaryCheckList* dictionaries = View().Input()->DictionaryListWindow();
    EXPECT_GE(BarHeight(dictionaries), 8);

    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    SubwordList* subwords = View().Subwords();
    ASSERT_GT(subwords->GetRowCount(),
              static_cast<std::size_t>(subwords->RowsPerColumn() * subwords->GetColumns()));
    EXPECT_GE(BarHeight(subwords), 8);
    RunFor(std::chrono::milliseconds(300));
    Screenshot("word-list-scroll-bar");
}

}  // namespace
}  // namespace quorlax::test
