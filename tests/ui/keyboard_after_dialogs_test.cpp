// The keyboard around the program's secondary windows, under a window
// manager (QUORLAX_WINDOW_MANAGER) for real focus and placement: F1 works as
// soon as the Options sheet has closed, Escape closes the help viewer and the
// print preview, and dialogs open over the main window.
#include <wx/button.h>
#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/print.h>
#include <wx/uiaction.h>

#include "app/frame_help.h"
#include "app/screens/engine_sources.h"
#include "engine/anagrams/anagram.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/add_word_dialog.h"
#include "ui/dialogs/submission_dialog.h"
#include "ui/help/help_book.h"
#include "ui/ids.h"
#include "ui/lists/weed_list.h"
#include "ui/options/options_sheet.h"
#include "ui/panels/word_panel.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;
using KeyboardAfterDialogsTest = ProgramTest;

// Searches depth first: a child is tested before its own subtree, and `window` itself is not
// tested. GetLabelText drops mnemonic ampersands, so `label` is given as the user reads it. The
// result is null when nothing matches.
wxButton* ButtonLabelled(wxWindow* window, const wxString& label) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = wxDynamicCast(child, wxButton);
            button && button->GetLabelText() == label)
            return button;
        if (wxButton* found = ButtonLabelled(child, label))
            return found;
    }
    return nullptr;
}

// The middle of `inner` lies within a tenth of the outer window's size of
// the middle of `outer`.
bool CentredOver(const wxRect& inner, const wxRect& outer) {
    wxPoint a = inner.GetPosition() + inner.GetSize() / 2;
    wxPoint b = outer.GetPosition() + outer.GetSize() / 2;
    // The slack comes from `outer` alone, for each axis and rounded down: over a window of 1005 by
    // 700 the middles may lie 100 pixels apart across and 70 down.
    return std::abs(a.x - b.x) <= outer.width / 10 && std::abs(a.y - b.y) <= outer.height / 10;
}

TEST_F(KeyboardAfterDialogsTest, F1WorksAtOnceAfterTheOptionsSheetAndEscapeClosesTheHelp) {
    View().Input()->SubjectBox()->SetFocus();
    RunFor(milliseconds(200));
    ModalScript script;
    // The handler has to be registered before the command, because a modal sheet runs its own
    // event loop and the test could not reach a later line to end it.
    script.WhenShown<CMyPropertySheet>(
        [](CMyPropertySheet& sheet) { sheet.EndModal(wxID_CANCEL); });
    Command(ID_OPTIONS);
    RunFor(milliseconds(500));
    wxUIActionSimulator keys;
    // A simulated key goes to whichever window has the focus, so the result depends on where the
    // closed sheet left it, not on a window named by the test.
    keys.Char(WXK_F1);
    HelpBook& book = Frame().Help()->Book();
    ASSERT_TRUE(RunUntil(
        [&] {
            // The null tests come first because polling may start before the viewer or its frame
            // exists.
            return book.Viewer() && book.Viewer()->GetFrame() &&
                   book.Viewer()->GetFrame()->IsShown() && book.LastRequest() == "inputstage.html";
        },
        std::chrono::seconds(10)))
        << "last page asked for: " << book.LastRequest();
    // The weak reference turns null when the frame is destroyed, so the last wait can accept a
    // destroyed viewer as well as a hidden one without touching a dead pointer.
    wxWeakRef<wxFrame> viewer(book.Viewer()->GetFrame());
    viewer->Raise();
    // The result is left unchecked: this only gives the frame time to become active, since Escape
    // must reach it. The wait after the key decides the test.
    RunUntil([&] { return viewer && viewer->IsActive(); }, std::chrono::seconds(5));
    RunFor(milliseconds(300));
    Screenshot("help-after-options");
    keys.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !viewer || !viewer->IsShown(); }, std::chrono::seconds(10)));
}

TEST_F(KeyboardAfterDialogsTest, ThePreviewIsTitledOverTheMainWindowAndEscapeClosesIt) {
    ScanSubject("Clint Eastwood");
    Command(ID_PREVIEW_SUBWORDS);
    wxPreviewFrame* preview = nullptr;
    // The predicate also stores the frame it finds, so `preview` is set once the wait succeeds,
    // and the assertion stops the test before a null pointer is used.
    ASSERT_TRUE(RunUntil([&] { return (preview = ShownWindow<wxPreviewFrame>()) != nullptr; }));
    wxWeakRef<wxFrame> shown(preview);
    RunUntil([&] { return shown && shown->IsActive(); }, std::chrono::seconds(5));
    RunFor(milliseconds(500));
    EXPECT_TRUE(preview->GetTitle().StartsWith("Print Preview - ")) << preview->GetTitle();
    EXPECT_TRUE(preview->GetTitle().EndsWith("Quorlax v9")) << preview->GetTitle();
    EXPECT_TRUE(CentredOver(preview->GetScreenRect(), Frame().GetScreenRect()))
        << "preview at " << preview->GetScreenPosition().x << "," << preview->GetScreenPosition().y
        << " " << preview->GetSize().x << "x" << preview->GetSize().y << ", main at "
        << Frame().GetScreenPosition().x << "," << Frame().GetScreenPosition().y << " "
        << Frame().GetSize().x << "x" << Frame().GetSize().y << " active " << shown->IsActive();
    Screenshot("preview-titled");
    wxUIActionSimulator keys;
    // Activity and focus are read before the key is sent, so that a failure reports the state
    // Escape met and not the one after ten seconds of waiting.
    const bool active = shown->IsActive();
    wxWindow* focus = wxWindow::FindFocus();
    keys.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !shown || !shown->IsShown(); }, std::chrono::seconds(10)))
        << "active " << active << " focus in preview "
        << (focus && wxGetTopLevelParent(focus) == preview);
}

TEST_F(KeyboardAfterDialogsTest, TheAddWordDialogOpensOverTheMainWindow) {
    ScanSubject("Clint Eastwood");
    wxButton* add = ButtonLabelled(View().WordStagePanel(), "Add...");
    ASSERT_TRUE(add);
    // Stays empty until the handler fills it, so it doubles as the sign that the dialog was shown.
    // It is declared before the script, which holds a reference to it, and so outlives it.
    wxRect placed;
    ModalScript script;
    script.WhenShown<AddWordDialog>([&](AddWordDialog& dialog) {
        // Measured here because the dialog's rectangle can be read only while the dialog exists;
        // the checks run after it has closed.
        placed = dialog.GetScreenRect();
        Screenshot("add-word-placed", false);
        dialog.EndModal(wxID_CANCEL);
    });
    Click(add);
    ASSERT_TRUE(RunUntil([&] { return !placed.IsEmpty() && !ModalDialogOpen(); }));
    EXPECT_TRUE(CentredOver(placed, Frame().GetScreenRect()))
        << "at " << placed.x << "," << placed.y << " size " << placed.width;
    // Its columns fit over the main window, and the whole of it on the screen.
    EXPECT_LE(placed.width, Frame().GetSize().x);
    // The client area leaves out task bars and panels, and Contains asks for the whole rectangle,
    // not just a corner.
    EXPECT_TRUE(wxDisplay(&Frame()).GetClientArea().Contains(placed))
        << placed.width << "x" << placed.height;
}

// Asked from the weeded list's menu, the submission dialog opens over the
// main window, not where the list would put it.
TEST_F(KeyboardAfterDialogsTest, TheSubmissionDialogOpensOverTheMainWindow) {
    TypeSubject("Tom Cruise");
    Click(View().Button(Stage::Weed));
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; },
                         std::chrono::minutes(5)));
    ASSERT_TRUE(RunUntil([&] { return SearchCompleted(Engine()); }, std::chrono::minutes(5)));
    Anagram* found = nullptr;
    // Engine lists count from 1. The loop stops at the first anagram without the archive mark; if
    // each one has it, `found` stays null and the assertion below ends the test.
    for (int i = 1; i <= Engine().keptAnagrams.Count() && !found; ++i) {
        if (!Engine().keptAnagrams.At(i)->HasMark(anagram_mark::kArchive))
            found = Engine().keptAnagrams.At(i);
    }
    ASSERT_TRUE(found);
    ASSERT_TRUE(Engine().weededList.SendStraight(*found));
    WeedList* weeds = View().Weeds();
    // The entry went into the engine's list, so the control is synchronised before its row is
    // selected. Rows of the control count from 0, unlike the engine's entries.
    weeds->WeedListSync();
    weeds->SetSelected(0, true);
    wxRect placed;
    ModalScript script;
    script.WhenShown<SubmissionDialog>([&](SubmissionDialog& dialog) {
        placed = dialog.GetScreenRect();
        Screenshot("submission-placed", false);
        dialog.EndModal(wxID_CANCEL);
    });
    // The command is handed straight to the list's event handling, so no popup menu has to be
    // opened and clicked.
    wxCommandEvent submit(wxEVT_MENU, ID_WEED_SUBMIT);
    weeds->ProcessWindowEvent(submit);
    ASSERT_TRUE(RunUntil([&] { return !placed.IsEmpty() && !ModalDialogOpen(); }));
    EXPECT_TRUE(CentredOver(placed, Frame().GetScreenRect()))
        << "at " << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height
        << ", main at " << Frame().GetScreenPosition().x << "," << Frame().GetScreenPosition().y
        << " " << Frame().GetSize().x << "x" << Frame().GetSize().y;
}

}  // namespace
}  // namespace quorlax::test
