// A second run from the Input screen, pausing and aborting, as a new user
// meets them: the status line follows the run, a new subject replaces the
// old one, a stage button releases a pause, and Abort ends a hopeless search
// at once and says so.
#include <wx/uiaction.h>

#include <wx/choice.h>
#include <wx/textctrl.h>
#include "app/screens/engine_sources.h"
#include "engine/anagrams/anagram.h"
#include "engine/search/search_control.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/subword_list.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/progress_panel.h"
#include "ui/panels/search_stage_panel.h"
#include "ui/panels/stage_button.h"
#include "ui/panels/word_panel.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;
using RunControlTest = ProgramTest;

constexpr char kLongSubject[] = "Sir William Shakespeare and the Quick Brown Foxes";

TEST_F(RunControlTest, TheStatusLineFollowsASecondSearchFromInput) {
    TypeSubject(kLongSubject);
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil(
        [&] {
            return Engine().stage == Stage::Search && SearchRunning(Engine()) &&
                   Frame().GetStatusLine() == "Searching for anagrams...";
        },
        std::chrono::minutes(2)));

    // Back to Input in the middle of the search and on again: once the
    // search runs the status line must say so, not keep the preparation's
    // text.
    Click(View().Button(Stage::Input));
    bool preparingWhileSearching = false;
    int searchingCycles = 0;
    auto watch = [&](wxIdleEvent& event) {
        event.Skip();
        if (Engine().stage != Stage::Search || !Engine().indexBuilt || !SearchRunning(Engine()))
            return;
        // A cycle has had its chance to write the search's text.
        if (++searchingCycles > 2 && Frame().GetStatusLine() == "Preparing for anagram search...")
            preparingWhileSearching = true;
    };
    Frame().Bind(wxEVT_IDLE, watch);
    Click(View().Button(Stage::Search));
    bool searched = RunUntil([&] { return searchingCycles > 5; }, std::chrono::minutes(2));
    Frame().Unbind(wxEVT_IDLE, watch);
    ASSERT_TRUE(searched);
    EXPECT_FALSE(preparingWhileSearching);
    EXPECT_EQ(Frame().GetStatusLine(), "Searching for anagrams...");
}

TEST_F(RunControlTest, AbortEndsAHopelessSearchAtOnceAndSaysSo) {
    // 200 characters of which no anagram is found for a long while.
    std::string subject;
    while (subject.size() < 200)
        subject += "Sir William Shakespeare and the quick brown foxes ";
    subject.resize(200);
    TypeSubject(subject.c_str());
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil(
        [&] {
            return Engine().stage == Stage::Search && SearchRunning(Engine()) &&
                   Engine().Search().searchTime > 100;
        },
        std::chrono::minutes(2)));
    ASSERT_EQ(EngineAnagrams(Engine()).AnagramCount(), 0);

    int cyclesAfterAbort = 0;
    auto count = [&](wxIdleEvent& event) {
        event.Skip();
        if (Engine().abortRequested && SearchRunning(Engine()))
            ++cyclesAfterAbort;
    };
    Frame().Bind(wxEVT_IDLE, count);
    Command(ID_ABORT_SEARCH);
    bool ended = RunUntil([&] { return !SearchRunning(Engine()); }, std::chrono::minutes(1));
    Frame().Unbind(wxEVT_IDLE, count);
    ASSERT_TRUE(ended);
    // One slice ends the walk; the cycle that runs it may be counted too.
    EXPECT_LE(cyclesAfterAbort, 2);

    ASSERT_EQ(messages_.Messages().size(), 1u) << "only the question, no diagnosis after it";
    const ShownMessage& question = messages_.Messages().front();
    EXPECT_EQ(question.text, "This may lose many anagrams. Are you sure?");
    EXPECT_EQ(question.caption, "Warning");
    EXPECT_TRUE(question.style & wxICON_QUESTION);
    RunFor(milliseconds(200));
    EXPECT_EQ(Frame().GetStatusLine(), "Anagram search aborted.");
    EXPECT_EQ(Controller().ShownStage(), Stage::Search);
    EXPECT_FALSE(MenuEnabled(ID_ABORT_SEARCH));
}

TEST_F(RunControlTest, ANewSubjectTypedAfterGoingBackReplacesTheOld) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());

    Click(View().Button(Stage::Input));
    wxTextCtrl* box = View().Input()->SubjectBox();
    EXPECT_TRUE(box->HasFocus());
    long from = 0, to = 0;
    box->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, box->GetLastPosition()) << "the whole subject is selected";

    // Typed straight away, without a click into the box.
    wxUIActionSimulator keys;
    keys.Text("Old West Action");
    ASSERT_TRUE(
        RunUntil([box] { return box->GetValue() == "Old West Action"; }, std::chrono::seconds(5)))
        << "box reads \"" << box->GetValue() << "\"";
}

TEST_F(RunControlTest, AStageButtonReleasesAPauseDuringTheScan) {
    // Long enough for the scan to take several slices.
    TypeSubject(kLongSubject);
    auto pauseInScan = [&](wxIdleEvent& event) {
        event.Skip();
        if (!Engine().paused && Engine().stage == Stage::Word && Controller().CanPause() &&
            Controller().ShownStage() == Stage::Word)
            Command(ID_PAUSE);
    };
    Frame().Bind(wxEVT_IDLE, pauseInScan);
    Click(View().Button(Stage::Word));
    bool paused = RunUntil([&] { return Engine().paused; });
    Frame().Unbind(wxEVT_IDLE, pauseInScan);
    ASSERT_TRUE(paused);
    ASSERT_FALSE(Engine().ScanComplete());
    EXPECT_EQ(Frame().GetTitle(), wxString(kLongSubject) + " - Quorlax v9 (paused)");

    // The Search button: the pause ends and the run goes on to the search.
    Click(View().Button(Stage::Search));
    EXPECT_FALSE(Engine().paused);
    EXPECT_EQ(Frame().GetTitle(), wxString(kLongSubject) + " - Quorlax v9");
    EXPECT_TRUE(View().Button(Stage::Search)->IsTarget());
    EXPECT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Search; },
                         std::chrono::minutes(2)));
}

// A search taken up again after it had completed: while it runs the status
// line says so, never the earlier search's "completed".
TEST_F(RunControlTest, TheStatusLineFollowsASearchTakenUpAgainWithMoreToKeep) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(
        RunUntil([&] { return Engine().stage == Stage::Search && SearchCompleted(Engine()); },
                 std::chrono::minutes(5)));
    RunFor(milliseconds(200));
    EXPECT_EQ(Frame().GetStatusLine(), "Anagram search completed!");
    // Once ended, no partial anagram and no end estimate stay on show.
    EXPECT_EQ(View().Progress()->GetPartialText(), "");
    EXPECT_EQ(View().SearchFields()->GetField(SearchStagePanel::End), "");
    Screenshot("search-ended-texts-cleared");

    Click(View().Button(Stage::Input));
    auto* keep = wxDynamicCast(View().Input()->FindWindow(IDC_KEEP_COUNT), wxTextCtrl);
    ASSERT_TRUE(keep);
    keep->ChangeValue("20000");
    bool staleWhileSearching = false;
    int searchingCycles = 0;
    auto watch = [&](wxIdleEvent& event) {
        event.Skip();
        if (Engine().stage != Stage::Search || !SearchRunning(Engine()))
            return;
        ++searchingCycles;
        const wxString status = Frame().GetStatusLine();
        if (status == "Anagram search completed!" || status == "Subword search complete.")
            staleWhileSearching = true;
    };
    Frame().Bind(wxEVT_IDLE, watch);
    Click(View().Button(Stage::Search));
    bool searched = RunUntil([&] { return searchingCycles > 5 || SearchCompleted(Engine()); },
                             std::chrono::minutes(2));
    Frame().Unbind(wxEVT_IDLE, watch);
    ASSERT_TRUE(searched);
    EXPECT_GT(searchingCycles, 0);
    EXPECT_FALSE(staleWhileSearching);
}

// Search pressed after an abort searches again, from the Search screen or
// through the Input screen with a changed pressure, and says it restarted.
TEST_F(RunControlTest, SearchAfterAnAbortSearchesAgainAndSaysSo) {
    TypeSubject(kLongSubject);
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil([&] { return Engine().stage == Stage::Search && SearchRunning(Engine()); },
                         std::chrono::minutes(2)));
    RunFor(milliseconds(300));
    for (const char* way : {"from the Search screen", "through Input with pressure 9"}) {
        SCOPED_TRACE(way);
        Command(ID_ABORT_SEARCH);
        ASSERT_TRUE(RunUntil([&] { return !SearchRunning(Engine()); }, std::chrono::minutes(1)));
        RunFor(milliseconds(200));
        EXPECT_EQ(Frame().GetStatusLine(), "Anagram search aborted.");
        EXPECT_EQ(View().SearchFields()->GetField(SearchStagePanel::End), "");
        const int kept = EngineAnagrams(Engine()).AnagramCount();
        if (std::string(way).find("Input") != std::string::npos) {
            Click(View().Button(Stage::Input));
            auto* pressure = wxDynamicCast(View().Input()->FindWindow(IDC_PRESSURE), wxChoice);
            ASSERT_TRUE(pressure);
            pressure->SetSelection(9);
        }
        Click(View().Button(Stage::Search));
        ASSERT_TRUE(RunUntil([&] { return SearchRunning(Engine()); }, std::chrono::seconds(30)));
        RunFor(milliseconds(200));
        EXPECT_EQ(Frame().GetStatusLine(), kSearchRestartedText);
        EXPECT_GE(EngineAnagrams(Engine()).AnagramCount(), kept) << "the kept anagrams stay";
        EXPECT_TRUE(MenuEnabled(ID_ABORT_SEARCH));
        Screenshot("search-restarted-after-abort");
    }
    EXPECT_EQ(Engine().settings.pressure, 9);
}

// Ctrl and a double right click on a word of an anagram, or the list's menu:
// the Word screen, with the word in the search box and selected in the list.
TEST_F(RunControlTest, ShowAtWordStageLooksTheWordUpOnTheWordScreen) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    // A term typed for this subject...
    Click(View().WordStagePanel()->SearchBox());
    wxUIActionSimulator keys;
    keys.Text("zz");
    RunFor(milliseconds(200));
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil(
        [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); },
        std::chrono::minutes(5)));
    RunFor(milliseconds(300));
    AnagramList* list = View().Anagrams();
    const wxRect row = list->RowRect(0);
    const std::string first = EngineAnagrams(Engine()).AnagramAt(1)->displayText;
    const std::string word = first.substr(0, first.find(' '));
    wxUIActionSimulator input;
    input.MouseMove(list->ClientToScreen(wxPoint(row.x + 4, row.y + row.height / 2)));
    RunFor(milliseconds(100));
    input.KeyDown(WXK_CONTROL);
    input.MouseDblClick(wxMOUSE_BTN_RIGHT);
    input.KeyUp(WXK_CONTROL);
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Word; },
                         std::chrono::seconds(10)));
    RunFor(milliseconds(300));
    const wxString shown = View().WordStagePanel()->SearchBox()->GetValue();
    EXPECT_TRUE(shown.Upper().StartsWith(ToWx(word).Upper().BeforeFirst('.')))
        << shown << " for " << word;
    EXPECT_EQ(View().Subwords()->SelectedCount(), 1u);
    Screenshot("show-at-word-stage");

    // ...is gone once another subject reaches the Word screen.
    Click(View().Button(Stage::Input));
    View().Input()->SubjectBox()->ChangeValue("Tom Cruise");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    EXPECT_EQ(View().WordStagePanel()->SearchBox()->GetValue(), "");
}

}  // namespace
}  // namespace quorlax::test
