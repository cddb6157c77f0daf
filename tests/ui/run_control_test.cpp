// A second run from the Input screen, pausing and aborting, as a new user
// meets them: the status line follows the run, a new subject replaces the
// old one, a stage button releases a pause, and Abort ends a hopeless search
// at once and says so.
#include <wx/uiaction.h>

#include "app/screens/engine_sources.h"
#include "engine/search/search_control.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/panels/stage_button.h"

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

}  // namespace
}  // namespace quorlax::test
