// Texts longer than the room they get: the partial anagram shrinks to fit
// the progress panel, and a long dictionary name is shortened in the check
// list and given whole in its tool tip.
#include <wx/uiaction.h>

#include "tests/ui/program_fixture.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/progress_panel.h"

namespace quorlax::test {
namespace {

using LongTextsTest = ProgramTest;

TEST_F(LongTextsTest, ThePartialAnagramFitsTheProgressPanel) {
    ProgressPanel* panel = View().Progress();
    panel->SetSize(wxSize(400, 120));
    panel->SetRemainingLetters(12);
    const wxString texts[] = {
        "ACT",
        "WOMBAT MAXIMUM WHIMSY WAXWORK",
        "SHAKESPEARE WILLIAM QUICKBROWN FOXES JUMPING OVER LAZY DOGS AGAIN AND AGAIN",
    };
    for (const wxString& text : texts) {
        SCOPED_TRACE(text.utf8_string());
        panel->SetPartialText(text);
        wxFont font = panel->PartialFont();
        wxCoord width = 0, height = 0;
        panel->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
        EXPECT_LE(width, panel->GetClientSize().x);
    }
    // A short text keeps the large font chosen for the letters.
    panel->SetPartialText("ACT");
    EXPECT_GT(panel->PartialFont().GetPixelSize().y, 20);
}

TEST_F(LongTextsTest, ALongDictionaryNameIsGivenWholeInItsToolTip) {
    const std::string name(90, 'n');
    const std::string longName = "my " + name + " words";
    folder_.AddDictionary(longName, "word\n");
    View().RefreshDictionaries();
    DictionaryCheckList* list = View().Input()->DictionaryListWindow();
    ASSERT_EQ(list->GetRowCount(), 1u);
    // The column rule narrows the list to one column, paint by paint.
    EXPECT_TRUE(RunUntil([&] { return list->GetColumns() == 1; }, std::chrono::seconds(10)));
    wxRect row = list->RowRect(0);
    wxUIActionSimulator mouse;
    mouse.MouseMove(list->ClientToScreen(wxPoint(row.x + 30, row.y + row.height / 2)));
    EXPECT_TRUE(RunUntil([&] { return list->GetToolTipText() == wxString(longName); },
                         std::chrono::seconds(5)));
    Screenshot("dictionary-long-name");
}

}  // namespace
}  // namespace quorlax::test
