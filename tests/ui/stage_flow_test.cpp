// The road of one subject through the program, driven with the mouse and the
// keyboard: Input, Word, Search and back.
#include <wx/uiaction.h>

#include "app/screens/engine_sources.h"
#include "engine/anagrams/anagram.h"
#include "engine/words/scoring.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/subword_list.h"
#include "ui/lists/weed_list.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/search_stage_panel.h"
#include "ui/panels/stage_button.h"
#include "ui/panels/word_panel.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

class StageFlowTest : public ProgramTest {
  protected:
    // Presses Word and pauses in the first idle cycle that finds the run under
    // way: the frame gets its idle event after the application has driven the
    // view, so the pause comes before the next slice. False when it never could.
    bool PauseAsSoonAsTheRunCan() {
        bool paused = false;
        auto pauseEarly = [&](wxIdleEvent& event) {
            event.Skip();
            if (!paused && Controller().CanPause()) {
                paused = true;
                Command(ID_PAUSE);
            }
        };
        Frame().Bind(wxEVT_IDLE, pauseEarly);
        Click(View().Button(Stage::Word));
        RunUntil([&] { return paused; });
        Frame().Unbind(wxEVT_IDLE, pauseEarly);
        return paused;
    }
};

TEST_F(StageFlowTest, StartsAtTheInputStage) {
    EXPECT_EQ(Frame().GetTitle(), "(awaiting subject text) - Quorlax v9");
    EXPECT_EQ(Controller().ShownStage(), Stage::Input);
    EXPECT_TRUE(View().Input()->IsShown());
    EXPECT_TRUE(View().Button(Stage::Input)->IsTarget());
    EXPECT_EQ(View().Button(Stage::Input)->CurrentPictureName(), "INPUTLD");
    EXPECT_EQ(View().Button(Stage::Word)->CurrentPictureName(), "SCANU");
    EXPECT_TRUE(View().Input()->SubjectBox()->HasFocus());
    EXPECT_FALSE(MenuEnabled(ID_PAUSE));
    EXPECT_FALSE(MenuEnabled(ID_CONTINUE));
    EXPECT_FALSE(MenuEnabled(ID_ABORT_SEARCH));
    Screenshot("input-start");
}

TEST_F(StageFlowTest, TypedSubjectAndWordButtonScanTheSubwords) {
    TypeSubject("Clint Eastwood");
    Screenshot("input");
    Click(View().Button(Stage::Word));
    EXPECT_TRUE(View().Button(Stage::Word)->IsTarget());
    EXPECT_FALSE(View().Button(Stage::Input)->IsTarget());
    ASSERT_TRUE(WaitForScan()) << "status: " << Frame().GetStatusLine();

    EXPECT_EQ(Frame().GetTitle(), "Clint Eastwood - Quorlax v9");
    EXPECT_EQ(Controller().ShownStage(), Stage::Word);
    EXPECT_TRUE(View().Subwords()->IsShown());
    EXPECT_FALSE(View().Input()->IsShown());
    EXPECT_EQ(View().Button(Stage::Word)->CurrentPictureName(), "SCANLD");
    EXPECT_TRUE(Controller().SubwordChangeAutosaveRunning());

    // The list follows the engine row for row.
    SubwordList* list = View().Subwords();
    ASSERT_GT(Engine().SubwordCount(), 0);
    EXPECT_EQ(static_cast<int>(list->GetRowCount()), Engine().SubwordCount());
    const Subword* first = Engine().SubwordAt(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list->RowText(0), ToWx(DisplayForm(*first)) + " (" + ToWx(RatingName(*first)) + ")");
    EXPECT_EQ(View().WordStagePanel()->GetValue(WordPanel::TotalWords), Engine().subwordTotal);
    EXPECT_EQ(View().WordStagePanel()->GetValue(WordPanel::Complete), 100);
    int ratings = 0;
    for (int box = WordPanel::Superb; box <= WordPanel::Terrible; ++box) {
        ratings += View().WordStagePanel()->GetValue(static_cast<WordPanel::Box>(box));
    }
    EXPECT_EQ(ratings, Engine().subwordTotal);
    // Nothing more to do: idle cycles have stopped asking for more.
    EXPECT_FALSE(View().Drive());
    RunFor(milliseconds(300));
    EXPECT_LE(list->GetColumns(), MultiColumnList::kDefaultColumns);
    Screenshot("word");
}

TEST_F(StageFlowTest, ReturnInTheSubjectBoxMovesOnToTheWordStage) {
    TypeSubject("Old West Action");
    wxUIActionSimulator input;
    input.Char(WXK_RETURN);
    ASSERT_TRUE(WaitForScan());
    EXPECT_EQ(Engine().targetStage, Stage::Word);
    EXPECT_EQ(std::string(Engine().subject.View()), "Old West Action");
}

TEST_F(StageFlowTest, TheKeyboardAloneReachesTheAnagramList) {
    TypeSubject("Clint Eastwood");
    wxUIActionSimulator keys;
    keys.Char(WXK_RETURN);  // Return goes on to the Word stage
    ASSERT_TRUE(WaitForScan());
    // The Word screen starts in the search box.
    EXPECT_TRUE(View().WordStagePanel()->SearchBox()->HasFocus());
    keys.Char('t', wxMOD_ALT);  // S&tage
    RunFor(milliseconds(300));
    keys.Char('s');  // &Search
    ASSERT_TRUE(RunUntil(
        [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); },
        std::chrono::minutes(5)))
        << "shown stage " << static_cast<int>(Controller().ShownStage());
    EXPECT_GT(View().Anagrams()->GetRowCount(), 0u);
}

TEST_F(StageFlowTest, GoingBackToInputAndForwardAgainDoesNotRescan) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    int total = Engine().subwordTotal;
    std::size_t rows = View().Subwords()->GetRowCount();

    Click(View().Button(Stage::Input));
    EXPECT_EQ(Controller().ShownStage(), Stage::Input);
    EXPECT_EQ(Engine().stage, Stage::Input);
    EXPECT_TRUE(View().Input()->IsShown());
    EXPECT_FALSE(View().Subwords()->IsShown());
    EXPECT_EQ(Frame().GetStatusLine(), "Enter the text to be processed and set the flags.");
    EXPECT_EQ(View().Input()->SubjectBox()->GetValue(), "Clint Eastwood");

    // Through the Stage menu this time.
    Command(ID_STAGE_WORD);
    ASSERT_TRUE(WaitForScan());
    EXPECT_NE(Engine().LastInputDecision(), InputDecision::Rescan);
    EXPECT_EQ(Engine().subwordTotal, total);
    EXPECT_EQ(View().Subwords()->GetRowCount(), rows);
    Frame().CommandStateRefresh();
    EXPECT_TRUE(Frame().GetMenuBar()->IsChecked(ID_STAGE_WORD));
}

TEST_F(StageFlowTest, PauseAndContinueChangeTheCaption) {
    TypeSubject("Clint Eastwood");
    ASSERT_TRUE(PauseAsSoonAsTheRunCan());

    EXPECT_EQ(Frame().GetTitle(), "Clint Eastwood - Quorlax v9 (paused)");
    EXPECT_TRUE(Engine().paused);
    EXPECT_FALSE(MenuEnabled(ID_PAUSE));
    EXPECT_TRUE(MenuEnabled(ID_CONTINUE));
    int progress = Engine().wordProgress;
    RunFor(milliseconds(300));
    EXPECT_EQ(Engine().wordProgress, progress) << "a paused run is not stepped";
    EXPECT_FALSE(Engine().ScanComplete());
    Screenshot("input-paused");

    Command(ID_CONTINUE);
    EXPECT_EQ(Frame().GetTitle(), "Clint Eastwood - Quorlax v9");
    EXPECT_FALSE(Engine().paused);
    ASSERT_TRUE(WaitForScan());
}

TEST_F(StageFlowTest, PauseIsReleasedWhenTheScreenChanges) {
    TypeSubject("Clint Eastwood");
    // Paused right after the Input pass, before the Word screen is up.
    ASSERT_TRUE(PauseAsSoonAsTheRunCan());
    EXPECT_EQ(Controller().ShownStage(), Stage::Input);

    // Pressing Word again brings up the Word screen, which releases the pause.
    Click(View().Button(Stage::Word));
    EXPECT_FALSE(Engine().paused);
    EXPECT_EQ(Frame().GetTitle(), "Clint Eastwood - Quorlax v9");
    ASSERT_TRUE(WaitForScan());
}

TEST_F(StageFlowTest, SearchButtonRunsThroughWordAndSearchToTheAnagramList) {
    // The Search screen is shown at least once on the way; take its picture
    // as soon as it is up, whatever the search then says.
    bool searchScreenSeen = false;
    bool searchButtonDown = false;
    auto watchScreen = [&](wxIdleEvent& event) {
        event.Skip();
        if (!searchScreenSeen && Controller().ShownStage() == Stage::Search) {
            searchScreenSeen = true;
            searchButtonDown = View().Button(Stage::Search)->IsTarget();
        }
    };
    messages_.SetOnShow([&](const ShownMessage&) {
        if (Controller().ShownStage() == Stage::Search) {
            Frame().Update();
            Screenshot("search-message", false);
        }
    });
    Frame().Bind(wxEVT_IDLE, watchScreen);

    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Search));
    bool finished = RunUntil(
        [&] {
            return !messages_.Messages().empty() ||
                   (Engine().stage == Stage::Search && SearchCompleted(Engine()));
        },
        std::chrono::minutes(5));
    Frame().Unbind(wxEVT_IDLE, watchScreen);
    ASSERT_TRUE(finished) << "status: " << Frame().GetStatusLine();
    EXPECT_TRUE(searchScreenSeen);
    EXPECT_TRUE(searchButtonDown);

    if (!messages_.Messages().empty()) {
        const ShownMessage& message = messages_.Messages().front();
        FAIL() << "message \"" << message.caption << "\": " << message.text;
    }

    EXPECT_EQ(Frame().GetStatusLine(), "Anagram search completed!");
    AnagramList* list = View().Anagrams();
    EngineAnagrams kept(Engine());
    ASSERT_GT(kept.AnagramCount(), 0);
    EXPECT_EQ(static_cast<int>(list->GetRowCount()), kept.AnagramCount());
    const Anagram* best = kept.AnagramAt(1);
    ASSERT_NE(best, nullptr);
    EXPECT_TRUE(list->RowText(0).StartsWith(ToWx(best->displayText)));
    EXPECT_FALSE(list->IsPreparing());
    EXPECT_TRUE(Controller().WeedAutosaveRunning());
    RunFor(milliseconds(300));
    Screenshot("search");

    // Back to Input and forward again: the same anagrams, no new scan.
    int total = Engine().subwordTotal;
    std::size_t rows = list->GetRowCount();
    Click(View().Button(Stage::Input));
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil(
        [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); }));
    EXPECT_NE(Engine().LastInputDecision(), InputDecision::Rescan);
    EXPECT_EQ(Engine().subwordTotal, total);
    EXPECT_EQ(list->GetRowCount(), rows);
}

TEST_F(StageFlowTest, AKeepCountOfZeroKeepsTheUserAtTheInputStage) {
    TypeSubject("Clint Eastwood");
    wxTextCtrl* keep = wxDynamicCast(View().Input()->FindWindow(IDC_KEEP_COUNT), wxTextCtrl);
    ASSERT_NE(keep, nullptr);
    keep->ChangeValue("0");
    Click(View().Button(Stage::Word));
    RunUntil([&] { return !messages_.Messages().empty(); });
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Please enter an integer between 1 and 1000000.");
    EXPECT_EQ(messages_.Messages()[0].caption, "Quorlax v9");
    EXPECT_EQ(Controller().ShownStage(), Stage::Input);
    EXPECT_EQ(Engine().targetStage, Stage::Input);
    EXPECT_TRUE(View().Button(Stage::Input)->IsTarget());
    EXPECT_FALSE(View().Button(Stage::Word)->IsTarget());
    EXPECT_TRUE(keep->HasFocus());
}

TEST_F(StageFlowTest, ARefusedSubjectIsShownAsAProblem) {
    struct {
        const char* subject;
        const char* message;
    } cases[] = {
        {"",
         "No subject text. The subject text is the subject from which the anagrams will be "
         "generated. Please enter it and try again."},
        {"1984",
         "Subject text doesn't contain any letters so anagram generation is impossible. "
         "Please try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        messages_.Clear();
        View().Input()->SubjectBox()->ChangeValue(c.subject);
        Click(View().Button(Stage::Word));
        RunUntil([&] { return !messages_.Messages().empty(); });
        ASSERT_EQ(messages_.Messages().size(), 1u);
        EXPECT_EQ(messages_.Messages()[0].text, c.message);
        EXPECT_EQ(messages_.Messages()[0].caption, "Problem");
        EXPECT_EQ(Controller().ShownStage(), Stage::Input);
        EXPECT_EQ(Engine().targetStage, Stage::Input);
    }
    // The title follows the subject as typed, or waits for one.
    EXPECT_EQ(Frame().GetTitle(), "1984 - Quorlax v9");
}

TEST_F(StageFlowTest, AMessageBoxDoesNotStartAnotherCycle) {
    // A message box runs an event loop with idle time of its own. Were a
    // cycle started there, the Input pass would check the bad field again
    // and show its message again, box within box.
    int nested = 0;
    messages_.SetOnShow([&](const ShownMessage&) {
        if (++nested < 5)
            RunFor(milliseconds(300));
    });
    TypeSubject("Clint Eastwood");
    wxDynamicCast(View().Input()->FindWindow(IDC_KEEP_COUNT), wxTextCtrl)->ChangeValue("0");
    Click(View().Button(Stage::Word));
    RunFor(milliseconds(300));
    EXPECT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(Controller().ShownStage(), Stage::Input);
    EXPECT_EQ(Engine().targetStage, Stage::Input);
}

TEST_F(StageFlowTest, WeedAtTheInputStageRunsThroughToTheWeedScreen) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Weed));
    ASSERT_TRUE(
        RunUntil([&] { return Controller().ShownStage() == Stage::Weed; }, std::chrono::minutes(5)))
        << "status: " << Frame().GetStatusLine();
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(Engine().stage, Stage::Weed);
    EXPECT_TRUE(View().Weeds()->IsShown());
    EXPECT_TRUE(View().Anagrams()->IsShown());
    EXPECT_FALSE(View().SearchFields()->IsShown());
    EXPECT_EQ(Frame().GetStatusLine(),
              "Double click on the best anagrams to transfer to the weeded list.");
    EXPECT_EQ(View().Button(Stage::Weed)->CurrentPictureName(), "WEEDLD");
    EXPECT_TRUE(Controller().WeedAutosaveRunning());
    EXPECT_GT(View().Anagrams()->GetRowCount(), 0u);
    EXPECT_TRUE(View().Anagrams()->HasFocus());
    wxRect weeds = View().Weeds()->GetRect(), anagrams = View().Anagrams()->GetRect();
    EXPECT_EQ(weeds.x, View().WorkArea().x);
    EXPECT_EQ(weeds.GetRight() + 1, View().GetClientSize().x);
    EXPECT_EQ(anagrams.y, weeds.GetBottom() + 1);
    EXPECT_EQ(anagrams.GetBottom() + 1, View().GetClientSize().y);
    // Nothing more to do at the Weed stage: no more idle cycles wanted.
    EXPECT_FALSE(View().Drive());
    Screenshot("weed");
}

}  // namespace
}  // namespace quorlax::test
