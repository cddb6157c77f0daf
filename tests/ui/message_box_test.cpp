// The real message boxes, not the recorder the other tests answer with: a
// question shows its icon.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/timer.h>

#include <functional>

#include "tests/ui/ui_test_support.h"
#include "ui/message_box.h"

namespace quorlax::test {
namespace {

// Lets ShowMessage open real boxes while alive; afterwards any box fails
// the run again.
struct RealMessageBoxes {
    RealMessageBoxes() { SetMessageBoxHandler({}); }
    ~RealMessageBoxes() { MessageRecorder restoreTheRefusingHandler; }
};

// The modal dialog on show, if any.
wxDialog* ModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog && dialog->IsModal() && dialog->IsShown())
            return dialog;
    }
    return nullptr;
}

bool ShowsAPicture(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        auto* picture = wxDynamicCast(child, wxStaticBitmap);
        if (picture && picture->IsShown() && picture->GetBitmap().IsOk() &&
            picture->GetBitmap().GetWidth() >= 16)
            return true;
        if (ShowsAPicture(child))
            return true;
    }
    return false;
}

TEST(MessageBoxTest, TheAbortQuestionShowsAnIconAndAnswers) {
    RealMessageBoxes real;
    bool seen = false, picture = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxDialog* dialog = ModalDialog();
        if (!dialog) {
            poll.StartOnce(50);
            return;
        }
        seen = true;
        dialog->Update();
        picture = ShowsAPicture(dialog);
        Screenshot("abort-question", false);
        dialog->EndModal(wxID_OK);
    });
    poll.StartOnce(300);
    int answer = ShowMessage("This may lose many anagrams. Are you sure?", "Warning",
                             wxOK | wxCANCEL | wxICON_QUESTION);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(picture) << "the question has its icon";
    EXPECT_EQ(answer, wxOK);
}

}  // namespace
}  // namespace quorlax::test
