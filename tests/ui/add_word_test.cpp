// Adding a word of the user's own from the Word stage: a search for a
// missing word offers it, the Add word dialog describes it, and it goes into
// the run as Superb and into a new custom dictionary that later runs read.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "engine/words/scoring.h"
#include "settings/settings_keys.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/add_word_dialog.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/lists/subword_list.h"
#include "ui/panels/stage_button.h"
#include "ui/panels/word_panel.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

class AddWordTest : public ProgramTest {
  protected:
    // Steps run one after the other from the timer, inside the dialog's
    // own event loop; real input reaches the dialog between them. A step
    // that returns false is tried again at the next tick.
    void Schedule(std::vector<std::function<bool()>> steps) {
        steps_ = std::move(steps);
        next_ = 0;
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (next_ < steps_.size() && steps_[next_]())
                ++next_;
            if (next_ >= steps_.size())
                timer_.Stop();
        });
        timer_.Start(300);
    }
    bool StepsDone() const { return next_ >= steps_.size(); }

    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
    wxTimer timer_;
};

TEST_F(AddWordTest, AMissingSearchTermIsAddedToANewDictionaryAndLaterRuns) {
    ScanSubject("Clint Eastwood");
    ASSERT_LT(Engine().FindSubword("WOODCLINT", true), 0);
    messages_.SetAnswer(wxYES);  // "add it?" and "create the dictionary?"

    wxTextCtrl* search = View().WordStagePanel()->SearchBox();
    Click(search);
    wxUIActionSimulator keys;
    keys.Text("woodclint");
    RunUntil([&] { return search->GetValue() == "woodclint"; }, std::chrono::seconds(5));

    AddWordDialog* dialog = nullptr;
    Schedule({
        [&] {
            dialog = ShownWindow<AddWordDialog>();
            if (!dialog)
                return false;
            Screenshot("add-word-dialog", false);
            AddWordChoices choices;
            choices.singular = true;
            dialog->SetChoices(choices);
            dialog->DictionaryBox()->SetFocus();
            wxUIActionSimulator().Text("mine");
            return true;
        },
        [&] {
            if (dialog->DictionaryBox()->GetValue() != "mine")
                return false;
            EXPECT_EQ(dialog->TermBox()->GetValue(), "woodclint");
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            wxUIActionSimulator input;
            input.MouseMove(ok->ClientToScreen(wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2)));
            input.MouseClick();
            return true;
        },
    });
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return StepsDone() && !ShownWindow<AddWordDialog>(); },
                         std::chrono::seconds(20)));
    RunFor(milliseconds(300));

    ASSERT_GE(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[0].text, "Search term not found. Would you like to add it?");
    EXPECT_EQ(messages_.Messages()[1].text,
              "Dictionary 'mine' doesn't appear to exist. Would you like it created?");
    EXPECT_EQ(messages_.Messages()[1].caption, "query");

    const int row = Engine().FindSubword("WOODCLINT", true);
    ASSERT_GE(row, 0);
    EXPECT_EQ(View().Subwords()->RowText(static_cast<std::size_t>(row)), "woodclint (Superb)");
    EXPECT_TRUE(View().Subwords()->IsSelected(static_cast<std::size_t>(row)));
    EXPECT_EQ(View().Subwords()->SelectedCount(), 1u);

    const std::string dictionary = FileText(folder_.Dictionaries() / "mine.txt");
    EXPECT_EQ(dictionary.rfind("! Quorlax custom dictionary: mine\n", 0), 0u);
    EXPECT_NE(dictionary.find("\nwoodclint,N,,5\n"), std::string::npos);
    EXPECT_EQ(FileText(folder_.Dictionaries() / "addedwords.dat"), "mine,woodclint,N,,5\n");
    ASSERT_EQ(Engine().dictionaries.entries.size(), 1u);

    // Restart without the saved subword changes: the word can only come
    // from the dictionary now.
    setting::kInputSubwordChanges.Write(settings_, 0);
    Restart();

    DictionaryCheckList* list = View().Input()->DictionaryListWindow();
    ASSERT_EQ(list->GetRowCount(), 1u);
    wxRect first = list->RowRect(0);
    Click(list, wxPoint(first.x + 8, first.y + first.height / 2));
    ASSERT_TRUE(Engine().dictionaries.entries[0].selected);
    ScanSubject("Clint Eastwood");
    const int again = Engine().FindSubword("WOODCLINT", true);
    ASSERT_GE(again, 0);
    const Subword* word = Engine().SubwordAt(again + 1);
    EXPECT_TRUE(word->Has(subword_state::kFromCustomDictionary));
    EXPECT_FALSE(word->Has(subword_state::kUserRated));
}

}  // namespace
}  // namespace quorlax::test
