// The word filters as a person sets them: the Input panel's minimum length
// and names switch, the words never to use typed into their dialog, and
// "Never use" in the Word stage's subword menu, with real clicks and keys.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "engine/words/scoring.h"
#include "settings/run_settings_defaults.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/never_use_dialog.h"
#include "ui/ids.h"
#include "ui/lists/subword_list.h"
#include "ui/panels/compulsory_bar.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

class WordFiltersTest : public ProgramTest {
  protected:
    template <class T>
    T* InputControl(int id) {
        return wxDynamicCast(View().Input()->FindWindow(id), T);
    }
    SubwordList* List() { return View().Subwords(); }

    // Every listed subword and whether one is shorter than `letters` or
    // written with a capital.
    void ExpectListedPass(int letters) {
        ASSERT_GT(Engine().SubwordCount(), 0);
        for (int i = 1; i <= Engine().SubwordCount(); ++i) {
            const Subword& subword = *Engine().SubwordAt(i);
            SCOPED_TRACE(subword.text);
            EXPECT_GE(LetterCount(subword.text), letters);
            const std::string shown = DisplayForm(subword);
            EXPECT_FALSE(shown[0] >= 'A' && shown[0] <= 'Z');
        }
    }

    // Opens the subword menu on `row` with a right click and picks the item
    // of the Alt letter `letter` with the keyboard.
    void ChooseFromMenu(int row, char letter) {
        List()->ScrollToRow(static_cast<std::size_t>(row));
        RunFor(milliseconds(100));
        const wxRect rect = List()->RowRect(static_cast<std::size_t>(row));
        bool chosen = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            Screenshot("word-filters-never-use-menu", false);
            wxUIActionSimulator().Char(letter);
            chosen = true;
        });
        wxUIActionSimulator input;
        input.MouseMove(List()->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2)));
        RunFor(milliseconds(50));
        timer.StartOnce(500);
        input.MouseClick(wxMOUSE_BTN_RIGHT);
        RunUntil([&] { return chosen; }, std::chrono::seconds(10));
        RunFor(milliseconds(300));
    }
};

TEST_F(WordFiltersTest, InputPanelDialogAndSubwordMenu) {
    // The Input panel: a minimum of 5 letters, no names, and two words never
    // to use typed into the dialog.
    auto* minimum = InputControl<wxCheckBox>(IDC_MIN_WORD_LENGTH);
    auto* letters = InputControl<wxTextCtrl>(IDC_MIN_WORD_LENGTH_COUNT);
    auto* names = InputControl<wxCheckBox>(IDC_NO_NAMES);
    auto* neverUse = InputControl<wxButton>(IDC_NEVER_USE);
    ASSERT_TRUE(minimum && letters && names && neverUse);
    EXPECT_FALSE(minimum->GetValue() || names->GetValue());
    EXPECT_FALSE(letters->IsEnabled());
    TypeSubject("Clint Eastwood");
    Click(minimum);
    ASSERT_TRUE(RunUntil([&] { return letters->IsEnabled() && letters->HasFocus(); }));
    wxUIActionSimulator keys;
    keys.Text("5");
    Click(names);
    EXPECT_TRUE(names->GetValue());

    ModalScript script;
    script.WhenShown<NeverUseDialog>([&](NeverUseDialog& dialog) {
        wxUIActionSimulator typing;
        typing.Text("distance");
        typing.Char(WXK_RETURN);
        typing.Text("  Lactose ");
        RunUntil([&] { return dialog.WordsBox()->GetValue().EndsWith("Lactose "); });
        Screenshot("word-filters-never-use-dialog", false);
        ClickWindow(dialog.FindWindow(wxID_OK), true);
    });
    Click(neverUse);
    EXPECT_EQ(ReadNeverUse(settings_), (std::vector<std::string>{"distance", "Lactose"}));
    Screenshot("word-filters-input-panel");

    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    RunFor(milliseconds(200));
    ExpectListedPass(5);
    EXPECT_LT(Engine().FindSubword("DISTANCE", true), 0);
    EXPECT_LT(Engine().FindSubword("LACTOSE", true), 0);
    EXPECT_LT(Engine().FindSubword("COTSWOLD", true), 0) << "a place";
    EXPECT_EQ(static_cast<int>(List()->GetRowCount()), Engine().SubwordCount());

    // "Never use" on a row: gone from the list, its counts and the store.
    const int row = Engine().FindSubword("ACTION", true);
    ASSERT_GE(row, 0);
    const int before = Engine().subwordTotal;
    ChooseFromMenu(row, 'n');
    EXPECT_LT(Engine().FindSubword("ACTION", true), 0);
    EXPECT_EQ(Engine().subwordTotal, before - 1);
    EXPECT_EQ(static_cast<int>(List()->GetRowCount()), Engine().SubwordCount());
    EXPECT_EQ(ReadNeverUse(settings_), (std::vector<std::string>{"distance", "Lactose", "ACTION"}));
    EXPECT_TRUE(messages_.Messages().empty());
    Screenshot("word-filters-word-stage");

    // A compulsory word cannot be excluded, and it is said why.
    const int station = Engine().FindSubword("STATION", true);
    ASSERT_GE(station, 0);
    ASSERT_TRUE(View().Screens().word->Commands().AddCompulsory(*Engine().SubwordAt(station + 1)));
    List()->ClearSelection();
    ModalScript refusal;
    refusal.WhenShown<NeverUseDialog>([&](NeverUseDialog& dialog) {
        wxUIActionSimulator typing;
        typing.Char(WXK_END, wxMOD_CONTROL);
        typing.Char(WXK_RETURN);
        typing.Text("station");
        RunUntil([&] { return dialog.WordsBox()->GetValue().EndsWith("station"); });
        ClickWindow(dialog.FindWindow(wxID_OK), false);
        ClickWindow(dialog.FindWindow(wxID_CANCEL), true);
    });
    Click(View().Button(Stage::Input));
    Click(neverUse);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Sorry: Not possible");
    EXPECT_EQ(messages_.Messages()[0].text,
              "\"station\" is a compulsory word, so it cannot be excluded. Release it first and "
              "try again.");
    EXPECT_EQ(ReadNeverUse(settings_).size(), 3u) << "the refused list is not stored";

    // Switching the filters off goes back to the Word stage without a new scan.
    Click(minimum);
    Click(names);
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    EXPECT_NE(Engine().LastInputDecision(), InputDecision::Rescan);
    EXPECT_GE(Engine().FindSubword("OLD", true), 0) << "beside STATION, with no minimum";
    EXPECT_LT(Engine().FindSubword("ACTION", true), 0) << "still never used";
    EXPECT_EQ(static_cast<int>(List()->GetRowCount()), Engine().SubwordCount());
}

}  // namespace
}  // namespace quorlax::test
