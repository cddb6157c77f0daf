// The Edit dialog on its own, driven with the mouse: what each button
// answers, and OK without a change counting as Cancel.
#include "ui/dialogs/edit_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "tests/ui/modal_script.h"
#include "tests/ui/ui_test_support.h"
#include "ui/ids.h"

namespace quorlax::test {
namespace {

TEST(EditDialogTest, EachButtonAnswersWithoutTouchingTheText) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Edit", wxPoint(0, 0), wxSize(800, 600));
    frame->Show();
    const LetterCounts subject = LetterCounts::Of("Clint Eastwood");
    MessageRecorder messages;
    struct Case {
        const char* name;
        int button;
        EditDialog::Outcome expect;
    } cases[] = {
        {"OK without a change", wxID_OK, EditDialog::Outcome::Cancelled},
        {"Cancel", wxID_CANCEL, EditDialog::Outcome::Cancelled},
        {"Delete", IDC_EDIT_DELETE, EditDialog::Outcome::Delete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript script;
        script.WhenShown<EditDialog>(
            [&](EditDialog& dialog) { ClickWindow(dialog.FindWindow(c.button), true); });
        EditDialog dialog(frame, "Old West action.", subject, frame->GetFont(), false);
        EXPECT_EQ(dialog.Run(), c.expect);
        EXPECT_EQ(dialog.TextBox()->GetValue(), "Old West action.");
        EXPECT_TRUE(dialog.EditedText().empty());
    }
    EXPECT_TRUE(messages.Messages().empty());
    frame->Destroy();
}

}  // namespace
}  // namespace quorlax::test
