// The end of the desktop session as the program hears of it: asked whether
// it may end, it saves at once and does not refuse; told that the session
// ends, it closes, saving every unsaved list without asking anything, a
// dialog still open included. A settings warning is told in the program.
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app.h"
#include "engine/anagrams/weeded_list.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/prepare_dialog.h"
#include "ui/lists/anagram_list.h"
#include "ui/panels/stage_button.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SessionEndTest : public ProgramTest {
  protected:
    void GoToWeedStage() {
        TypeSubject("Clint Eastwood");
        Click(View().Button(Stage::Weed));
        ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; },
                             std::chrono::minutes(5)));
        RunFor(milliseconds(300));
    }

    // A double click on a row of the anagram list with `button`.
    void DoubleClickAnagram(std::size_t row, int button) {
        AnagramList* list = View().Anagrams();
        const wxRect rect = list->RowRect(row);
        wxUIActionSimulator input;
        input.MouseMove(list->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2)));
        RunFor(milliseconds(100));
        input.MouseDblClick(button);
    }

    bool SessionEvent(wxEventType type) {
        wxCloseEvent event(type);
        event.SetCanVeto(type == wxEVT_QUERY_END_SESSION);
        App().ProcessEvent(event);
        return event.GetVeto();
    }

    std::string WeedFile() { return Engine().dataDirectory + "clint_eastwood_weed"; }
};

TEST_F(SessionEndTest, QueryEndSavesAndTheEndClosesWithEverythingSaved) {
    GoToWeedStage();
    ASSERT_GE(View().Anagrams()->GetRowCount(), 2u);
    const std::string first = Engine().keptAnagrams.At(1)->displayText;
    const std::string second = Engine().keptAnagrams.At(2)->displayText;
    const std::string weedFile = WeedFile();  // the engine goes with the window
    DoubleClickAnagram(0, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(RunUntil([&] { return Engine().weededList.Count() == 1; }));
    ASSERT_FALSE(std::filesystem::exists(WeedFile()));  // the autosave has not run

    EXPECT_FALSE(SessionEvent(wxEVT_QUERY_END_SESSION));
    EXPECT_EQ(ReadAll(WeedFile()), first + "\n");
    ASSERT_TRUE(frame_);

    // The end comes while the Prepare dialog is open over a second entry.
    DoubleClickAnagram(1, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(RunUntil([&] { return Engine().weededList.Count() == 2; }));
    bool dialogShown = false;
    ModalScript script;
    script.WhenShown<PrepareDialog>([&](PrepareDialog&) {
        dialogShown = true;
        // The dialog is cancelled by the end, not by this script.
        SessionEvent(wxEVT_END_SESSION);
    });
    DoubleClickAnagram(2, wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(RunUntil([&] { return !frame_; }, std::chrono::seconds(60)));
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(ReadAll(weedFile), first + "\n" + second + "\n");
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(SessionEndTest, SettingsWarningIsToldInTheProgram) {
    TellSettingsWarning("The settings file \"/x/quorlax.conf\" is damaged (a line).");
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }));
    EXPECT_EQ(messages_.Messages()[0].caption, "Warning");
    EXPECT_EQ(messages_.Messages()[0].text,
              "The settings file \"/x/quorlax.conf\" is damaged (a line).");
}

}  // namespace
}  // namespace quorlax::test
