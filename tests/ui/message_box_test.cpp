// The real message boxes, not the recorder the other tests answer with: a
// question shows its icon.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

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

// The text of a box, as the label shows it.
wxStaticText* TextOf(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        auto* label = wxDynamicCast(child, wxStaticText);
        if (label && !label->GetLabel().empty())
            return label;
    }
    return nullptr;
}

struct BoxCase {
    const char* name;
    const char* text;
    long style;
    int answerToReturn;
};

// A question is read whole beside its icon, and Return picks the safe answer:
// Cancel where agreeing loses work.
TEST(MessageBoxTest, QuestionsWrapBesideTheirIconAndReturnGivesTheDefault) {
    const BoxCase cases[] = {
        {"abort-question", "This may lose many anagrams. Are you sure?",
         wxOK | wxCANCEL | wxICON_QUESTION, wxCANCEL},
        {"erase-all-question", "This will erase ALL weeded anagrams. Proceed?",
         wxOK | wxCANCEL | wxICON_EXCLAMATION, wxCANCEL},
        {"no-anagrams-question",
         "You haven't weeded any anagrams yet. (To weed the anagrams go to the Weed stage and "
         "double click on the best anagrams.) The report contains the anagrams you have weeded "
         "and a list of the longest subwords. Without any weeded anagrams you will just get this "
         "latter list. Proceed anyway?",
         wxYES_NO | wxICON_QUESTION, wxYES},
        {"sanity-question", "Really?", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, wxNO},
        {"browser-failure",
         "The web browser could not be opened on "
         "http://dictionary.example.com/search.aspx?word=quixotic&cobrand=quorlax. Please open "
         "this address yourself.",
         wxOK | wxICON_EXCLAMATION, wxOK},
    };
    wxFrame owner(nullptr, wxID_ANY, "owner", wxPoint(200, 150), wxSize(900, 600));
    owner.Show();
    RunFor(std::chrono::milliseconds(200));
    RealMessageBoxes real;
    for (const BoxCase& box : cases) {
        SCOPED_TRACE(box.name);
        bool seen = false, picture = false, whole = false;
        wxRect shown;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxDialog* dialog = ModalDialog();
            if (!dialog || !dialog->IsShownOnScreen()) {
                poll.StartOnce(50);
                return;
            }
            seen = true;
            dialog->Update();
            picture = ShowsAPicture(dialog);
            shown = dialog->GetScreenRect();
            if (wxStaticText* label = TextOf(dialog)) {
                // Every line of the wrapped text fits in the label as laid out.
                wxSize need = label->GetBestSize();
                wxSize got = label->GetSize();
                // Wrapping turns spaces into line breaks; every word is there.
                wxString words = label->GetLabelText();
                words.Replace("\n", " ");
                whole = got.x >= need.x && got.y >= need.y && words == box.text;
            }
            Screenshot(box.name, false);
            wxUIActionSimulator input;
            input.Char(WXK_RETURN);
        });
        poll.StartOnce(300);
        int answer = ShowMessage(box.text, "query", box.style, &owner);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(picture) << "the box has its icon";
        EXPECT_TRUE(whole) << "the text is shown whole";
        EXPECT_LT(shown.width, 960) << "wrapped, not one long line";
        // Centred on its owner.
        wxPoint middle = owner.GetScreenRect().GetPosition() + owner.GetSize() / 2;
        EXPECT_TRUE(shown.Contains(middle));
        EXPECT_EQ(answer, box.answerToReturn);
    }
}

}  // namespace
}  // namespace quorlax::test
