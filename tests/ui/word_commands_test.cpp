// The Word stage's commands driven with the mouse and the keyboard: the
// subword menu, compulsory words on the bar (by menu and by dragging), their
// release, and a re-rating that outlives the program.
#include <wx/button.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app/commands/word_commands.h"
#include "app/screens/engine_sources.h"
#include "engine/anagrams/anagram.h"
#include "engine/words/scoring.h"
#include "settings/settings_keys.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/hint_window.h"
#include "ui/lists/subword_list.h"
#include "ui/lists/subword_menu.h"
#include "ui/panels/compulsory_bar.h"
#include "ui/panels/stage_button.h"
#include "ui/panels/word_panel.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

// Runs an action once from inside whatever loop is running after a delay:
// a pop-up menu's or a modal dialog's.
class Later {
  public:
    void Run(milliseconds delay, std::function<void()> action) {
        action_ = std::move(action);
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (action_) {
                auto run = std::move(action_);
                action_ = nullptr;
                run();
            }
        });
        timer_.StartOnce(static_cast<int>(delay.count()));
    }
    bool Pending() const { return static_cast<bool>(action_); }

  private:
    wxTimer timer_;
    std::function<void()> action_;
};

class WordCommandsTest : public ProgramTest {
  protected:
    SubwordList* List() { return View().Subwords(); }
    CompulsoryBar* Bar() { return View().Compulsory(); }

    // The list's row of a subword, scrolled into view.
    int ShownRow(const char* text) {
        int row = Engine().FindSubword(text, true);
        if (row >= 0) {
            List()->ScrollToRow(static_cast<std::size_t>(row));
            RunFor(milliseconds(100));
        }
        return row;
    }
    wxPoint RowCentre(int row) {
        wxRect rect = List()->RowRect(static_cast<std::size_t>(row));
        return wxPoint(rect.x + 20, rect.y + rect.height / 2);
    }

    // A right press on the row; `inMenu` runs while the menu is open and
    // must close it.
    void RightClickRow(int row, std::function<void()> inMenu) {
        Later later;
        later.Run(milliseconds(400), std::move(inMenu));
        wxUIActionSimulator input;
        input.MouseMove(List()->ClientToScreen(RowCentre(row)));
        RunFor(milliseconds(50));
        input.MouseClick(wxMOUSE_BTN_RIGHT);
        RunUntil([&] { return !later.Pending(); }, std::chrono::seconds(10));
        RunFor(milliseconds(200));
    }

    void SelectOnly(int row) {
        List()->ClearSelection();
        List()->SetSelected(static_cast<std::size_t>(row), true);
    }

    static void Key(int key) {
        wxUIActionSimulator input;
        input.Char(key);
    }

    // Presses on a row and drags it onto the compulsory bar.
    void DragRowToBar(int row) {
        wxUIActionSimulator input;
        input.MouseMove(List()->ClientToScreen(RowCentre(row)));
        RunFor(milliseconds(50));
        input.MouseDown();
        RunFor(milliseconds(50));
        wxPoint target = Bar()->ClientToScreen(wxPoint(Bar()->GetClientSize().x - 10, 30));
        wxPoint start = List()->ClientToScreen(RowCentre(row));
        for (int step = 1; step <= 10; ++step) {
            input.MouseMove(start + (target - start) * step / 10);
            RunFor(milliseconds(30));
        }
        input.MouseUp();
        RunFor(milliseconds(200));
    }
};

TEST_F(WordCommandsTest, MenuMakesAWordCompulsoryForTheWholeSearch) {
    ScanSubject("Clint Eastwood");
    const int row = ShownRow("SLOW");
    ASSERT_GE(row, 0);
    // Through the keyboard of the open menu: the first item is Make Compulsory.
    std::string prompt;
    Later choose;
    RightClickRow(row, [&] {
        // Off the menu, so that the pointer does not take the highlight back.
        wxUIActionSimulator().MouseMove(Frame().GetScreenPosition() + wxPoint(2, 2));
        Key(WXK_DOWN);
        // The highlight moves once this handler has returned.
        choose.Run(milliseconds(300), [&] {
            prompt = FromWx(Frame().GetStatusLine());
            Key(WXK_RETURN);
        });
    });
    RunUntil([&] { return !choose.Pending(); }, std::chrono::seconds(10));
    RunFor(milliseconds(200));
    EXPECT_EQ(prompt, "This word must appear in all anagrams");
    EXPECT_EQ(Frame().GetStatusLine(), "Subword search complete.") << "restored after the menu";
    ASSERT_EQ(Engine().compulsoryWords.size(), 1u) << "messages: " << messages_.Messages().size();
    EXPECT_EQ(Engine().compulsoryWords[0]->text, "SLOW");
    ASSERT_EQ(Bar()->ButtonCount(), 1);
    EXPECT_EQ(Bar()->ButtonAt(0)->GetLabel(), "slow");
    EXPECT_EQ(Bar()->CommandOf(0), kFirstCompulsoryCommand);
    EXPECT_TRUE(Bar()->ButtonAt(0)->IsShown());
    EXPECT_EQ(Bar()->Caption(), "Compulsory (click to release)");
    EXPECT_EQ(static_cast<int>(List()->GetRowCount()), Engine().SubwordCount());
    EXPECT_EQ(View().WordStagePanel()->GetValue(WordPanel::Compulsory), 1);
    EXPECT_EQ(View().WordStagePanel()->GetValue(WordPanel::TotalWords), Engine().subwordTotal);

    Click(View().Button(Stage::Search));
    ASSERT_TRUE(
        RunUntil([&] { return Engine().stage == Stage::Search && SearchCompleted(Engine()); },
                 std::chrono::minutes(5)));
    EngineAnagrams anagrams(Engine());
    ASSERT_GT(anagrams.AnagramCount(), 0);
    for (int i = 1; i <= anagrams.AnagramCount(); ++i) {
        const std::string text = anagrams.AnagramAt(i)->displayText;
        std::string lower;
        for (char c : text)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE((" " + lower + " ").find("slow"), std::string::npos) << text;
    }
}

TEST_F(WordCommandsTest, DraggedWordJoinsTheBarAndAClickReleasesIt) {
    ScanSubject("Clint Eastwood");
    int row = ShownRow("SLOW");
    ASSERT_GE(row, 0);
    RightClickRow(row, [] {
        Key('c');  // Make &Compulsory
    });
    ASSERT_EQ(Bar()->ButtonCount(), 1);

    row = ShownRow("DIN");
    ASSERT_GE(row, 0);
    DragRowToBar(row);
    ASSERT_EQ(Bar()->ButtonCount(), 2) << "messages: " << messages_.Messages().size();
    EXPECT_EQ(Engine().compulsoryWords[1]->text, "DIN");
    EXPECT_EQ(Bar()->CommandOf(1), kFirstCompulsoryCommand + 1);

    // A wider window lays the buttons out again (they already have the
    // largest font, so they keep their places).
    Frame().SetSize(wxSize(1000, 700));
    RunFor(milliseconds(400));
    EXPECT_TRUE(Bar()->ButtonAt(1)->IsShown());
    EXPECT_TRUE(Bar()->GetClientRect().Contains(Bar()->ButtonAt(1)->GetRect()));

    // The picture: two buttons and the subword menu open.
    row = ShownRow("ACE");
    if (row < 0)
        row = 0;
    RightClickRow(row, [] {
        Screenshot("word-compulsory-menu", false);
        Key(WXK_ESCAPE);
    });
    EXPECT_EQ(Bar()->ButtonCount(), 2);

    // Releasing the first word selects it alone at the top of the list.
    Click(Bar()->ButtonAt(0));
    RunUntil([&] { return Bar()->ButtonCount() == 1 && List()->HasFocus(); });
    ASSERT_EQ(Bar()->ButtonCount(), 1);
    EXPECT_EQ(Engine().compulsoryWords[0]->text, "DIN");
    const int released = Engine().FindSubword("SLOW", true);
    ASSERT_GE(released, 0);
    EXPECT_TRUE(List()->IsSelected(static_cast<std::size_t>(released)));
    EXPECT_EQ(List()->SelectedCount(), 1u);
    EXPECT_EQ(List()->TopRow(), released - released % List()->RowsPerColumn());
    EXPECT_TRUE(List()->HasFocus());
    // The remaining button moved up to the first command number's place.
    EXPECT_EQ(Bar()->CommandOf(0), kFirstCompulsoryCommand + 1);

    // The keyboard presses a button too.
    Bar()->ButtonAt(0)->SetFocus();
    RunUntil([&] { return Bar()->ButtonAt(0)->HasFocus(); });
    Key(WXK_SPACE);
    RunUntil([&] { return Bar()->ButtonCount() == 0; });
    EXPECT_EQ(Bar()->ButtonCount(), 0);
    EXPECT_EQ(Bar()->Caption(), "Compulsory words");
    EXPECT_EQ(static_cast<int>(List()->GetRowCount()), Engine().SubwordCount());
}

TEST_F(WordCommandsTest, RefusalsShowTheirMessages) {
    ScanSubject("Clint Eastwood");
    // "Selected..." with nothing selected explains itself.
    List()->ClearSelection();
    Click(View().WordStagePanel()->SelectedButton());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Information");

    // Two words that both need the subject's only C.
    messages_.Clear();
    int first = Engine().FindSubword("CLOT", true);
    int second = Engine().FindSubword("CAT", true);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    List()->ClearSelection();
    List()->SetSelected(static_cast<std::size_t>(first), true);
    List()->SetSelected(static_cast<std::size_t>(second), true);
    View().Screens().word->Commands().ApplyRating(kCodeCompulsory);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Sorry: Not possible");
    EXPECT_EQ(messages_.Messages()[0].text,
              "There are two subwords selected and they cannot both be made compulsory because "
              "the number of C's exceed the number in the subject text. Please try again.");
    EXPECT_TRUE(Engine().compulsoryWords.empty());
    EXPECT_EQ(List()->SelectedCount(), 2u) << "a refusal changes nothing";
}

TEST_F(WordCommandsTest, DoubleClickFollowsTheSettingAtOnce) {
    ScanSubject("Clint Eastwood");
    const int row = ShownRow("SLOW");
    ASSERT_GE(row, 0);
    wxUIActionSimulator input;

    setting::kShortcutsWord.Write(settings_, 0);  // Makes it Superb
    input.MouseMove(List()->ClientToScreen(RowCentre(row)));
    RunFor(milliseconds(50));
    input.MouseDblClick();
    RunFor(milliseconds(300));
    const Subword* slow = Engine().SubwordAt(row + 1);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->score, 1);
    EXPECT_TRUE(Engine().compulsoryWords.empty());

    setting::kShortcutsWord.Write(settings_, 1);  // Compulsory and Superb
    RunFor(milliseconds(600));                    // not one double click with the last
    input.MouseDblClick();
    RunUntil([&] { return Engine().compulsoryWords.size() == 1; });
    ASSERT_EQ(Engine().compulsoryWords.size(), 1u);
    EXPECT_EQ(Engine().compulsoryWords[0]->text, "SLOW");
}

TEST_F(WordCommandsTest, KeysReachTheMenuAndMoveBetweenListAndSearchBox) {
    ScanSubject("Clint Eastwood");
    const int row = ShownRow("DIN");
    ASSERT_GE(row, 0);
    Click(List(), RowCentre(row));
    ASSERT_TRUE(List()->HasFocus());
    Later rate;
    rate.Run(milliseconds(500), [] { Key('s'); });  // Rate &Superb
    Key(WXK_RETURN);
    RunUntil([&] { return !rate.Pending(); }, std::chrono::seconds(10));
    RunFor(milliseconds(200));
    EXPECT_EQ(RatingName(*Engine().SubwordAt(row + 1)), "Superb");
    EXPECT_EQ(View().Hints()->Countdown(CountedHint::DoubleClickWord).Value(), 2)
        << "only menus from the mouse move the hint's countdown";

    Key(WXK_TAB);
    RunUntil([&] { return View().WordStagePanel()->SearchBox()->HasFocus(); });
    EXPECT_TRUE(View().WordStagePanel()->SearchBox()->HasFocus());
    Key(WXK_TAB);
    RunUntil([&] { return List()->HasFocus(); });
    EXPECT_TRUE(List()->HasFocus());
}

TEST_F(WordCommandsTest, DoubleClickMenusBringTheirHintRightPressesPutItOff) {
    ScanSubject("Clint Eastwood");
    View().HideHint();  // the Word stage's own hint
    RunFor(milliseconds(200));
    const int row = ShownRow("SLOW");
    ASSERT_GE(row, 0);
    auto doubleClickMenu = [&] {
        Later close;
        close.Run(milliseconds(400), [] { Key(WXK_ESCAPE); });
        wxUIActionSimulator input;
        input.MouseMove(List()->ClientToScreen(RowCentre(row)));
        RunFor(milliseconds(50));
        input.MouseDblClick();
        RunUntil([&] { return !close.Pending(); }, std::chrono::seconds(10));
        RunFor(milliseconds(600));  // past the double-click time
    };
    const HintCountdown& countdown = View().Hints()->Countdown(CountedHint::DoubleClickWord);
    doubleClickMenu();
    EXPECT_FALSE(View().Hints()->IsShowing());
    doubleClickMenu();
    EXPECT_TRUE(View().Hints()->IsShowing());
    EXPECT_EQ(View().Hints()->HintName(), "doubleclickword");
    EXPECT_EQ(countdown.Value(), HintCountdown::kRestart);
    RightClickRow(row, [] { Key(WXK_ESCAPE); });
    EXPECT_EQ(countdown.Value(), 2 * HintCountdown::kRestart);
}

TEST_F(WordCommandsTest, CompulsoryDoubleClickThatIsRefusedDoesNothingAtAll) {
    ScanSubject("Clint Eastwood");
    const int row = ShownRow("SLOW");
    ASSERT_GE(row, 0);
    const Subword* slow = Engine().SubwordAt(row + 1);
    const std::uint8_t score = slow->score;
    // A word limit of one word is reached by SLOW alone.
    Engine().settings.maxWords = true;
    Engine().settings.maxWordsCount = 1;
    setting::kShortcutsWord.Write(settings_, 1);
    wxUIActionSimulator input;
    input.MouseMove(List()->ClientToScreen(RowCentre(row)));
    RunFor(milliseconds(50));
    input.MouseDblClick();
    RunFor(milliseconds(300));
    EXPECT_EQ(slow->score, score);
    EXPECT_TRUE(Engine().compulsoryWords.empty());
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_TRUE(Engine().subwordChanges.Empty());
}

TEST_F(WordCommandsTest, ButtonsFollowTheCompulsoryWordsThroughTheInputStage) {
    ScanSubject("Clint Eastwood");
    const int row = ShownRow("SLOW");
    ASSERT_GE(row, 0);
    SelectOnly(row);
    View().Screens().word->Commands().ApplyRating(kCodeCompulsory);
    ASSERT_EQ(Bar()->ButtonCount(), 1);

    // Back and forward without a change keeps them.
    Click(View().Button(Stage::Input));
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    EXPECT_EQ(Bar()->ButtonCount(), 1);

    // A new subject releases every word, and the buttons go with them.
    Click(View().Button(Stage::Input));
    View().Input()->SubjectBox()->SetValue("Old West Action");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    EXPECT_TRUE(Engine().compulsoryWords.empty());
    EXPECT_EQ(Bar()->ButtonCount(), 0);
    EXPECT_EQ(Bar()->Caption(), "Compulsory words");
}

TEST_F(WordCommandsTest, SuperbRatingOutlivesTheProgram) {
    ScanSubject("Clint Eastwood");
    const int row = ShownRow("DIN");
    ASSERT_GE(row, 0);
    ASSERT_NE(RatingName(*Engine().SubwordAt(row + 1)), "Superb");
    RightClickRow(row, [] {
        Key('s');  // Rate &Superb
    });
    ASSERT_EQ(RatingName(*Engine().SubwordAt(row + 1)), "Superb");
    ASSERT_EQ(Engine().subwordChanges.Entries().size(), 1u);

    // The program ends (saving the change file) and starts again.
    Restart();

    ScanSubject("Clint Eastwood");
    const int again = Engine().FindSubword("DIN", true);
    ASSERT_GE(again, 0);
    const Subword* din = Engine().SubwordAt(again + 1);
    EXPECT_EQ(RatingName(*din), "Superb");
    EXPECT_TRUE(din->Has(subword_state::kUserRated));
    EXPECT_EQ(List()->RowText(static_cast<std::size_t>(again)), "din (Superb)");
}

}  // namespace
}  // namespace quorlax::test
