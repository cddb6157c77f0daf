// The keyboard around the program's secondary windows, under a window
// manager (QUORLAX_WINDOW_MANAGER) for real focus and placement: F1 works as
// soon as the Options sheet has closed, Escape closes the help viewer and the
// print preview, and dialogs open over the main window.
#include <wx/button.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/print.h>
#include <wx/uiaction.h>

#include "app/frame_help.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/add_word_dialog.h"
#include "ui/help/help_book.h"
#include "ui/ids.h"
#include "ui/options/options_sheet.h"
#include "ui/panels/word_panel.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;
using KeyboardAfterDialogsTest = ProgramTest;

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
    return std::abs(a.x - b.x) <= outer.width / 10 && std::abs(a.y - b.y) <= outer.height / 10;
}

TEST_F(KeyboardAfterDialogsTest, F1WorksAtOnceAfterTheOptionsSheetAndEscapeClosesTheHelp) {
    View().Input()->SubjectBox()->SetFocus();
    RunFor(milliseconds(200));
    ModalScript script;
    script.WhenShown<CMyPropertySheet>(
        [](CMyPropertySheet& sheet) { sheet.EndModal(wxID_CANCEL); });
    Command(ID_OPTIONS);
    RunFor(milliseconds(500));
    wxUIActionSimulator keys;
    keys.Char(WXK_F1);
    HelpBook& book = Frame().Help()->Book();
    ASSERT_TRUE(RunUntil(
        [&] {
            return book.Viewer() && book.Viewer()->GetFrame() &&
                   book.Viewer()->GetFrame()->IsShown() && book.LastRequest() == "inputstage.html";
        },
        std::chrono::seconds(10)))
        << "last page asked for: " << book.LastRequest();
    wxWeakRef<wxFrame> viewer(book.Viewer()->GetFrame());
    viewer->Raise();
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
    wxRect placed;
    ModalScript script;
    script.WhenShown<AddWordDialog>([&](AddWordDialog& dialog) {
        placed = dialog.GetScreenRect();
        Screenshot("add-word-placed", false);
        dialog.EndModal(wxID_CANCEL);
    });
    Click(add);
    ASSERT_TRUE(RunUntil([&] { return !placed.IsEmpty() && !ModalDialogOpen(); }));
    EXPECT_TRUE(CentredOver(placed, Frame().GetScreenRect()))
        << "at " << placed.x << "," << placed.y << " size " << placed.width;
}

}  // namespace
}  // namespace quorlax::test
