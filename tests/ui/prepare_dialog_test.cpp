// The Prepare dialog on a fixed anagram, driven with the mouse and keyboard:
// words clicked into a new order, a refused text, and what each send leaves
// in the weeded list.
#include "ui/dialogs/prepare_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine/words/subword.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/ui_test_support.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

// Runs the Prepare dialog on the anagram "Love in Paris." and checks the text, the weeded list and
// the anagram's mark afterwards. SetUp builds the anagram by hand from three words, without a
// search or the main window. Run arms a script, shows the dialog modally and keeps its result and
// its unchanged flag in the fixture. A script must therefore end the dialog itself, by Send or
// Cancel. The list and the anagram outlast each dialog, so one test can send twice and compare.
class PrepareDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Prepare", wxPoint(0, 0), wxSize(800, 600));
        frame_->Show();
        love_.text = "LOVE";
        in_.text = "IN";
        paris_.text = "PARIS";
        paris_.attributes = attr::kCapitalised;
        // The anagram holds pointers to the fixture's own words, so these must live as long as it
        // does.
        anagram_.words = {&love_, &in_, &paris_};
        anagram_.displayText = "Love in Paris.";
        // Same letters as the anagram, in another order: new word orders pass, and one letter more
        // is refused.
        subject_ = LetterCounts::Of("Paris in love");
        RunFor(milliseconds(100));
    }
    void TearDown() override { frame_->Destroy(); }

    int Run(std::function<void(PrepareDialog&)> script) {
        // Declared before the dialog so that it outlives it, and armed before ShowModal, which
        // blocks until the dialog ends.
        ModalScript modal;
        modal.WhenShown<PrepareDialog>(std::move(script));
        PrepareDialog dialog(frame_, anagram_, list_, subject_, frame_->GetFont());
        result_ = dialog.ShowModal();
        // Read after the modal loop has ended but while the dialog object still exists.
        unchanged_ = dialog.SentUnchanged();
        return result_;
    }

    wxFrame* frame_ = nullptr;
    Subword love_, in_, paris_;
    Anagram anagram_;
    LetterCounts subject_;
    WeededList list_;
    MessageRecorder messages_;
    int result_ = 0;
    bool unchanged_ = false;
};

TEST_F(PrepareDialogTest, ClickedWordsMakeANewOrderAndTheLastPlacesItself) {
    std::vector<std::string> shownWords;
    Run([&](PrepareDialog& dialog) {
        EXPECT_EQ(dialog.TextBox()->GetValue(), "Love in Paris.");
        ClickWindow(dialog.OrderButton());
        ASSERT_TRUE(dialog.InWordOrderMode());
        // Copied out here because the dialog is gone when the words are compared.
        shownWords = dialog.Words();
        ASSERT_EQ(dialog.WordButtons().size(), 3u);
        EXPECT_GE(dialog.WordButtons()[0]->GetPosition().y,
                  dialog.OrderButton()->GetRect().GetBottom());
        ClickWindow(dialog.WordButtons()[2]);  // paris
        EXPECT_EQ(dialog.TextBox()->GetValue(), "Paris");
        // A used button loses its label but keeps its place in the vector, so the indices of the
        // others do not shift.
        EXPECT_TRUE(dialog.WordButtons()[2]->GetLabel().empty());
        ClickWindow(dialog.WordButtons()[2]);  // already used: nothing
        EXPECT_EQ(dialog.TextBox()->GetValue(), "Paris");
        ClickWindow(dialog.WordButtons()[1]);  // in, and love follows by itself
        // After "Paris" and "in" only one word is left, and the dialog places it without a click.
        // The wait ends when it leaves word order mode, and only the finished text has its full
        // stop.
        RunUntil([&] { return !dialog.InWordOrderMode(); }, std::chrono::seconds(5));
        EXPECT_EQ(dialog.TextBox()->GetValue(), "Paris in love.");
        EXPECT_EQ(dialog.OrderButton()->GetLabel(), "C&hange word order");
        ClickWindow(dialog.SendButton(), true);
    });
    EXPECT_EQ(result_, wxID_OK);
    EXPECT_EQ(shownWords, (std::vector<std::string>{"love", "in", "paris"}));
    // The same words: the anagram takes the new text and the entry links to it.
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(list_.Entry(0).text, "Paris in love.");
    EXPECT_EQ(list_.Entry(0).anagram, &anagram_);
    EXPECT_EQ(anagram_.displayText, "Paris in love.");
    EXPECT_TRUE(anagram_.HasMark(anagram_mark::kWeeded));
    EXPECT_FALSE(unchanged_);
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(PrepareDialogTest, ATextWithOtherLettersIsRefusedAndCancelChangesNothing) {
    Run([&](PrepareDialog& dialog) {
        ClickWindow(dialog.TextBox());
        wxUIActionSimulator input;
        // The click left the caret somewhere inside the text, so End moves it before typing. The
        // text becomes "Love in Paris.s", with two S against one in the subject.
        input.Char(WXK_END);
        input.Text("s");
        RunFor(milliseconds(200));
        input.Char(WXK_RETURN);  // the default button
        RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(5));
        // The refusal shows its message and leaves the dialog open, so the script still has to
        // cancel it.
        EXPECT_TRUE(dialog.IsModal());
        ClickWindow(dialog.FindWindow(wxID_CANCEL), true);
    });
    EXPECT_EQ(result_, wxID_CANCEL);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Error");
    EXPECT_EQ(messages_.Messages()[0].text,
              "This isn't an anagram because the number of 'S's vary from the input text. "
              "Please try again.");
    EXPECT_TRUE(list_.Empty());
    EXPECT_EQ(anagram_.displayText, "Love in Paris.");
    EXPECT_FALSE(anagram_.HasMark(anagram_mark::kWeeded));
}

TEST_F(PrepareDialogTest, UnchangedSendIsLinkedAndASecondAddsNothing) {
    // Both rounds use the same list and anagram: the first send adds the entry, and the second
    // must find it and leave the count at 1.
    for (int send = 0; send < 2; ++send) {
        SCOPED_TRACE(send);
        Run([&](PrepareDialog& dialog) { ClickWindow(dialog.SendButton(), true); });
        EXPECT_EQ(result_, wxID_OK);
        EXPECT_TRUE(unchanged_);
        ASSERT_EQ(list_.Count(), 1);
        EXPECT_EQ(list_.Entry(0).anagram, &anagram_);
        EXPECT_TRUE(anagram_.HasMark(anagram_mark::kWeeded));
    }
}

}  // namespace
}  // namespace quorlax::test
