// The Weed stage as a person uses it, with the mouse and the keyboard: an
// anagram sent straight, one prepared with its words reordered, an entry
// edited and one erased, and the list found again after a restart.
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/weed_commands.h"
#include "engine/anagrams/anagram.h"
#include "engine/anagrams/weeded_list.h"
#include "settings/settings_keys.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/edit_dialog.h"
#include "ui/dialogs/hint_window.h"
#include "ui/dialogs/prepare_dialog.h"
#include "ui/dialogs/word_order.h"
#include "ui/ids.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/weed_list.h"
#include "ui/panels/stage_button.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

class WeedingTest : public ProgramTest {
  protected:
    void GoToWeedStage(const char* subject) {
        TypeSubject(subject);
        Click(View().Button(Stage::Weed));
        ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; },
                             std::chrono::minutes(5)))
            << "status: " << Frame().GetStatusLine();
        RunFor(milliseconds(300));
    }

    wxPoint RowPoint(MultiColumnList* list, std::size_t row) {
        wxRect rect = list->RowRect(row);
        return wxPoint(rect.x + 20, rect.y + rect.height / 2);
    }

    void DoubleClick(MultiColumnList* list, std::size_t row, int button) {
        wxUIActionSimulator input;
        input.MouseMove(list->ClientToScreen(RowPoint(list, row)));
        RunFor(milliseconds(100));
        input.MouseDblClick(button);
    }

    void TypeAtEnd(wxTextCtrl* box, const char* text) {
        ClickWindow(box);
        wxUIActionSimulator input;
        input.Char(WXK_END);
        input.Text(text);
        RunFor(milliseconds(200));
    }

    WeededList& Weeded() { return Engine().weededList; }
    int HintCount() {
        return View().Hints()->Countdown(CountedHint::RightDoubleClickAnagrams).Value();
    }

    ModalScript script_;
};

TEST_F(WeedingTest, SendPrepareEditEraseAndFindThemAgainAfterARestart) {
    GoToWeedStage("Clint Eastwood");
    AnagramList* anagrams = View().Anagrams();
    WeedList* weeds = View().Weeds();
    ASSERT_GE(anagrams->GetRowCount(), 3u);
    Anagram* top = Engine().keptAnagrams.At(1);
    Anagram* second = Engine().keptAnagrams.At(2);
    const std::string topText = top->displayText;

    // A double right click sends the top anagram straight, and marks it red.
    DoubleClick(anagrams, 0, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(RunUntil([&] { return Weeded().Count() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(Weeded().Entry(0).text, topText);
    EXPECT_EQ(Weeded().Entry(0).anagram, top);
    EXPECT_TRUE(top->HasMark(anagram_mark::kWeeded));
    EXPECT_EQ(weeds->GetRowCount(), 1u);
    EXPECT_EQ(HintCount(), 13);
    EXPECT_FALSE(anagrams->RightClickPending());  // no menu

    // A double left click prepares the second: its first two words are
    // clicked the other way round, the rest in order.
    std::string expected;
    script_.WhenShown<PrepareDialog>([&](PrepareDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Prepare anagram for weeded list");
        EXPECT_EQ(FromWx(dialog.TextBox()->GetValue()), second->displayText);
        ClickWindow(dialog.OrderButton());
        ASSERT_TRUE(dialog.InWordOrderMode());
        EXPECT_EQ(dialog.OrderButton()->GetLabel(), "Redo word order");
        EXPECT_TRUE(dialog.TextBox()->GetValue().empty());
        Screenshot("prepare-word-order");
        const auto& words = dialog.Words();
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < words.size(); ++i)
            order.push_back(i);
        if (words.size() >= 2)
            std::swap(order[0], order[1]);
        for (std::size_t i = 0; i < order.size(); ++i)
            expected = AppendClickedWord(expected, words[order[i]], i + 1 == order.size());
        // The last word places itself.
        for (std::size_t i = 0; i + 1 < order.size(); ++i)
            ClickWindow(dialog.WordButtons()[order[i]]);
        RunUntil([&] { return !dialog.InWordOrderMode(); }, std::chrono::seconds(5));
        EXPECT_EQ(FromWx(dialog.TextBox()->GetValue()), expected);
        EXPECT_EQ(dialog.OrderButton()->GetLabel(), "C&hange word order");
        Screenshot("prepare-reordered");
        ClickWindow(dialog.SendButton(), true);
    });
    DoubleClick(anagrams, 1, wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(RunUntil([&] { return Weeded().Count() == 2 && !ModalDialogOpen(); },
                         std::chrono::seconds(30)));
    ASSERT_FALSE(expected.empty());
    // Same words in a new order: the anagram takes the text and is linked.
    EXPECT_EQ(Weeded().Entry(1).text, expected);
    EXPECT_EQ(Weeded().Entry(1).anagram, second);
    EXPECT_EQ(second->displayText, expected);
    EXPECT_TRUE(second->HasMark(anagram_mark::kWeeded));
    EXPECT_EQ(anagrams->SelectedCount(), 0u);
    EXPECT_EQ(HintCount(), 13);  // the text was changed
    Screenshot("weed-entries");

    // Edit the first entry: a letter too many is refused and the dialog
    // stays; an exclamation mark is taken.
    script_.WhenShown<EditDialog>([&](EditDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit or Delete Weeded Anagram");
        EXPECT_TRUE(dialog.SubmitButton()->IsEnabled()) << "the archive submission is offered";
        TypeAtEnd(dialog.TextBox(), "x");
        wxUIActionSimulator().Char(WXK_RETURN);
        RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(5));
        ASSERT_EQ(messages_.Messages().size(), 1u);
        EXPECT_EQ(messages_.Messages()[0].caption, "Error");
        EXPECT_EQ(messages_.Messages()[0].text,
                  "This isn't an anagram because the number of 'X's vary from the input "
                  "text. Please try again.");
        EXPECT_TRUE(dialog.IsModal());
        Screenshot("edit-dialog");
        ClickWindow(dialog.TextBox());
        wxUIActionSimulator input;
        input.Char(WXK_END);
        input.Char(WXK_BACK);
        input.Text("!");
        RunFor(milliseconds(200));
        EXPECT_EQ(FromWx(dialog.TextBox()->GetValue()), topText + "!");
        ClickWindow(dialog.FindWindow(wxID_OK), true);
    });
    DoubleClick(weeds, 0, wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(RunUntil([&] { return Weeded().Entry(0).text != topText && !ModalDialogOpen(); },
                         std::chrono::seconds(30)));
    EXPECT_EQ(Weeded().Entry(0).text, topText + "!");
    EXPECT_EQ(Weeded().Entry(0).anagram, top);  // the link stays
    EXPECT_EQ(top->displayText, topText);
    EXPECT_EQ(weeds->SelectedCount(), 0u);

    // Erase the second entry with the Delete key: one row, no question; its
    // anagram is no longer red.
    Click(weeds, RowPoint(weeds, 1));
    EXPECT_EQ(weeds->SelectedRows(), std::vector<std::size_t>{1});
    wxUIActionSimulator().Char(WXK_DELETE);
    ASSERT_TRUE(RunUntil([&] { return Weeded().Count() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(messages_.Messages().size(), 1u);
    EXPECT_FALSE(second->HasMark(anagram_mark::kWeeded));
    EXPECT_TRUE(top->HasMark(anagram_mark::kWeeded));
    EXPECT_EQ(weeds->GetRowCount(), 1u);

    // Quit and start again: the same subject brings the entry back.
    Restart();
    GoToWeedStage("Clint Eastwood");
    ASSERT_EQ(Weeded().Count(), 1);
    EXPECT_EQ(Weeded().Entry(0).text, topText + "!");
    EXPECT_EQ(View().Weeds()->GetRowCount(), 1u);
    EXPECT_EQ(View().Weeds()->RowText(0), ToWx(topText + "!"));
    EXPECT_TRUE(messages_.Messages().size() == 1u);
}

TEST_F(WeedingTest, DropsMenusQuestionsAndTheHintCountdown) {
    GoToWeedStage("Clint Eastwood");
    AnagramList* anagrams = View().Anagrams();
    WeedList* weeds = View().Weeds();
    WeedCommands& weeding = View().Screens().weed->Commands();
    ASSERT_GT(anagrams->GetRowCount(), 205u);

    // A real drag: a click on row 0, then Shift and a press on row 2 (which
    // selects rows 0 to 2), moved onto the weeded list window and let go.
    // The moves come from another process, as the toolkit's drag loop holds
    // this one's timers until the drop.
    Click(anagrams, RowPoint(anagrams, 0));
    const wxPoint from = anagrams->ClientToScreen(RowPoint(anagrams, 2));
    const wxPoint to = weeds->ClientToScreen(wxPoint(weeds->GetClientSize().x / 2, 10));
    auto at = [](wxPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    std::string drag = "xdotool mousemove " + at(from) + " sleep 0.2 keydown shift mousedown 1";
    for (int step = 1; step <= 12; ++step)
        drag += " sleep 0.05 mousemove " + at(from + (to - from) * step / 12);
    drag +=
        " sleep 0.05 mousemove " + at(to + wxPoint(3, 0)) + " sleep 0.2 mouseup 1 keyup shift &";
    ASSERT_EQ(std::system(drag.c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return Weeded().Count() == 3; }, std::chrono::seconds(20)))
        << Weeded().Count() << " entries, " << anagrams->SelectedCount() << " selected";
    RunFor(milliseconds(500));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Weeded().Entry(i).anagram, Engine().keptAnagrams.At(i + 1)) << i;
    EXPECT_EQ(anagrams->SelectedCount(), 0u);

    // Drops of the selection: what is already there stays selected.
    for (std::size_t row = 0; row < 4; ++row)
        anagrams->SetSelected(row, true);
    weeding.DropSelection();
    EXPECT_EQ(Weeded().Count(), 4);
    EXPECT_EQ(anagrams->SelectedRows(), (std::vector<std::size_t>{0, 1, 2}));
    for (std::size_t row = 0; row <= 200; ++row)
        anagrams->SetSelected(row, true);
    weeding.DropSelection();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Sorry");
    EXPECT_EQ(messages_.Messages()[0].text,
              "Cannot drag more than 200 anagrams. Please try again with fewer selected. The "
              "weeded list is for the very best anagrams you can find.");
    EXPECT_EQ(Weeded().Count(), 4);
    anagrams->SetSelected(200, false);
    weeding.DropSelection();
    EXPECT_EQ(Weeded().Count(), 200);
    EXPECT_EQ(weeds->GetRowCount(), 200u);
    messages_.Clear();

    // Erase selected asks about two and more, and Cancel erases nothing.
    messages_.SetAnswer(wxCANCEL);
    weeds->SetSelected(1, true);
    weeds->SetSelected(2, true);
    weeding.EraseSelected();
    weeds->SetSelected(5, true);
    weeding.EraseSelected();
    EXPECT_EQ(Weeded().Count(), 200);
    messages_.SetAnswer(wxOK);
    const std::string third = Weeded().Entry(3).text, sixth = Weeded().Entry(6).text;
    weeding.EraseSelected();
    ASSERT_EQ(messages_.Messages().size(), 3u);
    EXPECT_EQ(messages_.Messages()[0].text, "This will erase both selected anagrams. Proceed?");
    EXPECT_EQ(messages_.Messages()[0].style,
              wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION);
    EXPECT_EQ(messages_.Messages()[1].text, "This will erase all 3 selected anagrams. Proceed?");
    // Entries 1, 2 and 5 went, though each removal moved the later ones.
    EXPECT_EQ(Weeded().Count(), 197);
    EXPECT_EQ(Weeded().Entry(1).text, third);
    EXPECT_EQ(Weeded().Entry(3).text, sixth);
    EXPECT_EQ(weeds->SelectedCount(), 0u);

    // Enter with two rows selected: only one can be edited.
    messages_.Clear();
    weeds->SetSelected(0, true);
    weeds->SetSelected(1, true);
    weeds->SetFocus();
    wxUIActionSimulator input;
    input.MouseMove(weeds->ClientToScreen(RowPoint(weeds, 3)));
    RunFor(milliseconds(100));
    input.Char(WXK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(messages_.Messages()[0].text, "Only one weeded anagram can be edited at one time.");
    auto menu = weeds->BuildContextMenu();
    EXPECT_FALSE(menu->IsEnabled(ID_WEED_EDIT));
    EXPECT_FALSE(menu->IsEnabled(ID_WEED_SUBMIT));
    EXPECT_TRUE(menu->IsEnabled(ID_WEED_ERASE_SELECTED));
    EXPECT_TRUE(menu->IsEnabled(ID_WEED_ERASE_ALL));
    EXPECT_EQ(menu->GetLabel(ID_WEED_ERASE_SELECTED), "Er&ase selected     Delete");

    // Erase ALL clears every red mark.
    messages_.Clear();
    weeding.EraseAll();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "This will erase ALL weeded anagrams. Proceed?");
    EXPECT_TRUE(Weeded().Empty());
    for (int position = 1; position <= Engine().keptAnagrams.Count(); ++position)
        ASSERT_FALSE(Engine().keptAnagrams.At(position)->HasMark(anagram_mark::kWeeded));

    // Sending selected rows straight from the menu deselects them.
    anagrams->ClearSelection();
    anagrams->SetSelected(4, true);
    anagrams->SetSelected(6, true);
    wxCommandEvent straight(wxEVT_MENU, ID_ANAGRAM_SEND_STRAIGHT);
    anagrams->ProcessWindowEvent(straight);
    EXPECT_EQ(Weeded().Count(), 2);
    EXPECT_EQ(anagrams->SelectedCount(), 0u);

    // Three unchanged sends through the Prepare dialog bring the hint; it
    // then waits for ten more.
    ASSERT_EQ(HintCount(), 3);
    for (std::size_t row = 10; row < 13; ++row) {
        script_.WhenShown<PrepareDialog>(
            [&](PrepareDialog& dialog) { ClickWindow(dialog.SendButton(), true); });
        weeding.PrepareNow(row);
    }
    EXPECT_EQ(View().Hints()->HintName(), "rightdoubleclickanagrams");
    EXPECT_TRUE(View().Hints()->IsShowing());
    EXPECT_EQ(HintCount(), 10);
    EXPECT_EQ(Weeded().Count(), 5);
    // Switched off, the hint neither counts down nor shows.
    setting::kHintRightDoubleClickAnagrams.Write(settings_, 0);
    script_.WhenShown<PrepareDialog>(
        [&](PrepareDialog& dialog) { ClickWindow(dialog.SendButton(), true); });
    weeding.PrepareNow(20);
    EXPECT_EQ(HintCount(), 10);
    Screenshot("weed-many-entries");
}

}  // namespace
}  // namespace quorlax::test
