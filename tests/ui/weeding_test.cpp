// The Weed stage as a person uses it, with the mouse and the keyboard: an
// anagram sent straight, one prepared with its words reordered, an entry
// edited and one erased, and the list found again after a restart.
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/weed_commands.h"
#include "engine/anagrams/anagram.h"
#include "engine/files/weeded_list.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/edit_dialog.h"
#include "ui/dialogs/prepare_dialog.h"
#include "ui/dialogs/word_order.h"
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

    void Restart() {
        frame_->Close(true);
        ASSERT_TRUE(RunUntil([this] { return !frame_; }));
        StartOptions options;
        options.splash = false;
        options.firstShowDelayMs = 0;
        options.programDirectory = folder_.Path();
        ASSERT_TRUE(App().StartMainWindow(options, settings_));
        frame_ = App().Frame();
        ASSERT_TRUE(frame_);
        frame_->Raise();
        RunFor(milliseconds(300));
    }

    WeededList& Weeded() { return Engine().weededList; }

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
    EXPECT_EQ(View().Weeding()->HintCountdown(), 13);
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
    EXPECT_EQ(View().Weeding()->HintCountdown(), 13);  // the text was changed
    Screenshot("weed-entries");

    // Edit the first entry: a letter too many is refused and the dialog
    // stays; an exclamation mark is taken.
    script_.WhenShown<EditDialog>([&](EditDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit or Delete Weeded Anagram");
        EXPECT_FALSE(dialog.SubmitButton()->IsEnabled());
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

}  // namespace
}  // namespace quorlax::test
