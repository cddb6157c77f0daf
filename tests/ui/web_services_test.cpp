// The web services as the browser sees them: the exact address each one hands
// over, the submission dialog's checks and remembered defaults, and the links.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app/commands/weed_commands.h"
#include "app/screens/engine_sources.h"
#include "engine/anagrams/anagram.h"
#include "reports/web_query.h"
#include "settings/settings_keys.h"
#include "tests/ui/browser_stub.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/edit_dialog.h"
#include "ui/dialogs/submission_dialog.h"
#include "ui/ids.h"
#include "ui/list_style.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/subword_list.h"
#include "ui/lists/weed_list.h"
#include "ui/message_box.h"
#include "ui/panels/stage_button.h"
#include "ui/static_link.h"
#include "ui/web_addresses.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

class WebServicesTest : public ProgramTest {
  protected:
    template <class T>
    static T* Control(wxWindow& parent, int id) {
        return wxDynamicCast(parent.FindWindow(id), T);
    }
    static void Set(SubmissionDialog& dialog, int id, const char* text) {
        Control<wxTextCtrl>(dialog, id)->ChangeValue(text);
    }
    static void PressSubmit(SubmissionDialog& dialog) {
        wxCommandEvent submit(wxEVT_BUTTON, wxID_OK);
        submit.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.FindWindow(wxID_OK)->ProcessWindowEvent(submit);
    }

    BrowserStub browser_;
};

TEST_F(WebServicesTest, LookUpHandsOverTheExactAddress) {
    settings_.WriteText("Web", "dictionary", "https://dictionary.example/look");
    // One at a time: each browser starts on its own and may finish later.
    LookUpWord(settings_, "ICE CREAM");
    browser_.WaitForUrls(1);
    LookUpWord(settings_, "o'clock");
    browser_.WaitForUrls(2);
    LookUpWord(settings_, "");
    EXPECT_EQ(browser_.WaitForUrls(3),
              (std::vector<std::string>{
                  "https://dictionary.example/look?word=ICE+CREAM&cobrand=quorlax",
                  "https://dictionary.example/look?word=o%27clock&cobrand=quorlax",
                  "https://dictionary.example/look?word=&cobrand=quorlax",
              }));
}

TEST_F(WebServicesTest, AnagramListMenuLooksUpTheWordUnderThePointer) {
    settings_.WriteText("Web", "dictionary", "https://dictionary.example/look");
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil(
        [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); },
        std::chrono::minutes(5)));
    AnagramList* list = View().Anagrams();
    ASSERT_GT(list->GetRowCount(), 0u);
    const wxRect row = list->RowRect(0);
    const std::string text = Engine().keptAnagrams.At(1)->displayText;
    const std::string firstWord = text.substr(0, text.find_first_of(" ,.!"));

    auto lookUpAt = [&](wxPoint point) {
        std::unique_ptr<wxMenu> menu = list->BuildContextMenu(point);
        // The label up to its shortcut text.
        wxString label = menu->FindItem(ID_ANAGRAM_LOOK_UP)->GetItemLabel().BeforeFirst('\t');
        label = label.substr(0, label.find(" on web") + 7);
        wxCommandEvent command(wxEVT_MENU, ID_ANAGRAM_LOOK_UP);
        command.SetEventObject(list);
        list->ProcessWindowEvent(command);
        return label;
    };
    EXPECT_EQ(lookUpAt(wxPoint(row.x + kRowTextInset + 3, row.y + row.height / 2)).ToStdString(),
              "Look up &meaning of '" + firstWord + "' on web");
    browser_.WaitForUrls(1);
    // Where no word lies under the pointer (past the rows of the list's
    // last column): empty quotes, empty word.
    const wxSize client = list->GetClientSize();
    wxPoint empty(-1, -1);
    for (int x = client.x - 2; x > 0 && empty.x < 0; x -= 3) {
        for (int y = client.y - 2; y > 0 && empty.x < 0; y -= 3) {
            if (list->WordUnderPointer(wxPoint(x, y)).empty())
                empty = wxPoint(x, y);
        }
    }
    ASSERT_GE(empty.x, 0);
    EXPECT_EQ(lookUpAt(empty).ToStdString(), "Look up &meaning of '' on web");
    EXPECT_EQ(browser_.WaitForUrls(2),
              (std::vector<std::string>{
                  "https://dictionary.example/look?word=" + firstWord + "&cobrand=quorlax",
                  "https://dictionary.example/look?word=&cobrand=quorlax"}));
}

TEST_F(WebServicesTest, SubwordMenuAndControlDoubleClickLookUpTheStoredText) {
    settings_.WriteText("Web", "dictionary", "https://dictionary.example/look");
    ScanSubject("Clint Eastwood");
    SubwordList* list = View().Subwords();
    auto centreOf = [&](const char* text) {
        const int row = Engine().FindSubword(text, true);
        EXPECT_GE(row, 0) << text;
        list->ScrollToRow(static_cast<std::size_t>(std::max(row, 0)));
        RunFor(milliseconds(100));
        const wxRect rect = list->RowRect(static_cast<std::size_t>(std::max(row, 0)));
        return list->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2));
    };

    // "&Definition on web" chosen by its mnemonic in the open menu.
    wxTimer choose;
    choose.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char('d'); });
    wxUIActionSimulator input;
    input.MouseMove(centreOf("A LOT"));
    RunFor(milliseconds(50));
    choose.StartOnce(400);
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(
        browser_.WaitForUrls(1),
        (std::vector<std::string>{"https://dictionary.example/look?word=A+LOT&cobrand=quorlax"}));

    // Control and a double click: the word under the pointer, whatever the
    // double-click setting.
    input.MouseMove(centreOf("ACE'S"));
    RunFor(milliseconds(50));
    input.KeyDown(WXK_CONTROL);
    input.MouseDblClick();
    input.KeyUp(WXK_CONTROL);
    const std::vector<std::string> urls = browser_.WaitForUrls(2);
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[1], "https://dictionary.example/look?word=ACE%27S&cobrand=quorlax");
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(WebServicesTest, WeededEntryGoesToTheSubmissionFromTheMenuAndTheEditDialog) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil(
        [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); },
        std::chrono::minutes(5)));
    Controller().SelectTargetStage(Stage::Weed);
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; }));
    // One found by the search: the archive's own cannot be submitted.
    Anagram* top = nullptr;
    for (int i = 1; i <= Engine().keptAnagrams.Count() && !top; ++i) {
        if (!Engine().keptAnagrams.At(i)->HasMark(anagram_mark::kArchive))
            top = Engine().keptAnagrams.At(i);
    }
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(Engine().weededList.SendStraight(*top));
    WeedList* weeds = View().Weeds();
    weeds->WeedListSync();
    const std::string text = top->displayText;

    auto expectSubmission = [&](SubmissionDialog& dialog) {
        EXPECT_EQ(FromWx(Control<wxTextCtrl>(dialog, IDC_SUBMIT_ANAGRAM)->GetValue()), text);
        EXPECT_EQ(Control<wxTextCtrl>(dialog, IDC_SUBMIT_SUBJECT)->GetValue(), "Clint Eastwood");
        dialog.EndModal(wxID_CANCEL);
    };

    // "&Submit to QX Archive..." of the weeded list's menu.
    weeds->SetSelected(0, true);
    EXPECT_TRUE(weeds->BuildContextMenu()->IsEnabled(ID_WEED_SUBMIT));
    weeds->ClearSelection();  // the menu may have followed the pointer
    weeds->SetSelected(0, true);
    bool shown = false;
    WhenShown<SubmissionDialog>([&](SubmissionDialog& dialog) {
        shown = true;
        expectSubmission(dialog);
    });
    wxCommandEvent submit(wxEVT_MENU, ID_WEED_SUBMIT);
    weeds->ProcessWindowEvent(submit);
    EXPECT_TRUE(shown);
    EXPECT_EQ(weeds->SelectedCount(), 0u) << "Cancel clears the selection";

    // The Edit dialog's button closes it and submits the selected entry. The
    // submission dialog opens after the Edit dialog's loop has ended, so it
    // is watched for by a timer rather than from inside that loop.
    weeds->SetSelected(0, true);
    shown = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (SubmissionDialog* dialog = ShownTopLevel<SubmissionDialog>(); dialog && !shown) {
            shown = true;
            expectSubmission(*dialog);
        }
    });
    watch.Start(50);
    WhenShown<EditDialog>([&](EditDialog& edit) {
        ASSERT_TRUE(edit.SubmitButton()->IsEnabled());
        wxCommandEvent press(wxEVT_BUTTON, edit.SubmitButton()->GetId());
        press.SetEventObject(edit.SubmitButton());
        edit.SubmitButton()->ProcessWindowEvent(press);
    });
    View().Screens().weed->Commands().EditSelected();
    RunUntil([&] { return shown; }, std::chrono::seconds(10));
    watch.Stop();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Engine().weededList.Entry(0).text, text) << "the entry is left as it was";
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(WebServicesTest, DefaultAddressesAreSetAndUsable) {
    EXPECT_EQ(DictionaryAddress(settings_), "https://www.thefreedictionary.com/_/search.aspx");
    const std::string site = ProductSiteAddress(settings_);
    EXPECT_EQ(site.substr(0, 8), "https://");
    EXPECT_EQ(site.back(), '/');
    settings_.WriteText("Web", "site", "https://mirror.example");
    EXPECT_EQ(ProductSiteAddress(settings_), "https://mirror.example/");
}

TEST(SubmissionCheckTest, ProblemsInTheDialogsOrder) {
    const SubmissionFields good{"Clint Eastwood", "Old West action", "Ann", "a@b", false, true};
    struct Case {
        const char* what;
        SubmissionFields fields;
        std::optional<SubmissionField> field;
        const char* start;
    } cases[] = {
        {"all there", good, std::nullopt, ""},
        {"no anagram and no subject",
         {"", "", "Ann", "a@b", false, true},
         SubmissionField::Anagram,
         "Please enter an anagram."},
        {"no subject",
         {"", "A", "Ann", "a@b", false, true},
         SubmissionField::Subject,
         "Please enter a subject."},
        {"no name, by name",
         {"S", "A", "", "a@b", false, true},
         SubmissionField::Name,
         "Please enter your name as you would like to be credited."},
        {"no name, anonymous",
         {"S", "A", "", "a@b", true, true},
         SubmissionField::Name,
         "Please supply your name."},
        {"no email",
         {"S", "A", "N", "", false, true},
         SubmissionField::Email,
         "Please enter your email address."},
        {"no at sign",
         {"S", "A", "N", "ann.example", false, true},
         SubmissionField::Email,
         "Your email address doesn't look right."},
        {"any at sign passes", {"S", "A", "N", "@", false, true}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<SubmissionProblem> problem = CheckSubmission(c.fields);
        ASSERT_EQ(problem.has_value(), c.field.has_value());
        if (problem) {
            EXPECT_EQ(problem->field, *c.field);
            EXPECT_EQ(std::string(problem->message).rfind(c.start, 0), 0u) << problem->message;
        }
    }
}

TEST_F(WebServicesTest, SubmissionDialogChecksSavesDefaultsAndOpensThePage) {
    settings_.WriteText("Web", "site", "https://site.example/");
    settings_.WriteText("Archive", "name", "Ann Lee");
    bool shown = false;
    WhenShown<SubmissionDialog>([&](SubmissionDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.GetTitle(), SubmissionDialog::kCaption);
        EXPECT_EQ(Control<wxTextCtrl>(dialog, IDC_SUBMIT_SUBJECT)->GetValue(), "Clint  Eastwood!");
        EXPECT_EQ(Control<wxTextCtrl>(dialog, IDC_SUBMIT_ANAGRAM)->GetValue(), "Old West action");
        EXPECT_EQ(Control<wxTextCtrl>(dialog, IDC_SUBMIT_NAME)->GetValue(), "Ann Lee");
        EXPECT_TRUE(Control<wxRadioButton>(dialog, IDC_SUBMIT_BY_NAME)->GetValue());
        EXPECT_TRUE(Control<wxCheckBox>(dialog, IDC_SUBMIT_SAVE_DEFAULTS)->GetValue());
        dialog.Update();
        Screenshot("submission-dialog");

        Set(dialog, IDC_SUBMIT_EMAIL, "   ");
        PressSubmit(dialog);
        EXPECT_TRUE(dialog.IsModal()) << "a failed check keeps the dialog open";
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(IDC_SUBMIT_EMAIL));
        Set(dialog, IDC_SUBMIT_EMAIL, " ann@x.example ");
        Control<wxRadioButton>(dialog, IDC_SUBMIT_ANONYMOUS)->SetValue(true);
        PressSubmit(dialog);
    });
    EXPECT_TRUE(SubmitToArchive(&Frame(), settings_, "Clint  Eastwood!", "Old West action"));
    EXPECT_TRUE(shown);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text.rfind("Please enter your email address.", 0), 0u);
    EXPECT_EQ(messages_.Messages()[0].caption, kProgramTitle);

    const std::string year = std::to_string(CurrentUtcYear());
    EXPECT_EQ(browser_.WaitForUrls(1),
              (std::vector<std::string>{
                  "https://site.example/qxasubmit.php?subject=Clint++Eastwood!&anagram=Old+West+"
                  "action&submitter=Ann+Lee&email=ann%40x.example&discovered=0&how=0&discoverer="
                  "&howack=2&year=" +
                  year + "&stage=1&agent=1"}));
    EXPECT_EQ(settings_.ReadText("Archive", "email", ""), "ann@x.example");
    EXPECT_EQ(settings_.ReadInt("Archive", "credit", -1), 1);

    // Unchecked "save defaults" leaves the stored ones; Cancel opens nothing.
    WhenShown<SubmissionDialog>([&](SubmissionDialog& dialog) {
        Set(dialog, IDC_SUBMIT_NAME, "Someone Else");
        Control<wxCheckBox>(dialog, IDC_SUBMIT_SAVE_DEFAULTS)->SetValue(false);
        PressSubmit(dialog);
    });
    EXPECT_TRUE(SubmitToArchive(&Frame(), settings_, "S", "A"));
    browser_.WaitForUrls(2);
    EXPECT_EQ(settings_.ReadText("Archive", "name", ""), "Ann Lee");
    WhenShown<SubmissionDialog>([](SubmissionDialog& dialog) { dialog.EndModal(wxID_CANCEL); });
    EXPECT_FALSE(SubmitToArchive(&Frame(), settings_, "S", "A"));
    RunFor(milliseconds(300));
    EXPECT_EQ(browser_.Urls().size(), 2u);
}

TEST_F(WebServicesTest, SubmitSelectedNeedsOneEntryNotFromTheArchive) {
    WeedList* window = View().Weeds();
    WeededList& list = Engine().weededList;
    Anagram archived;
    archived.marks = anagram_mark::kArchive;
    list.AddEntry("Old West action", &archived);
    window->WeedListSync();

    SubmitSelected(*window, list, settings_, "Clint Eastwood");
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Only one weeded anagram can be submitted to the archive at a time.");

    window->SetSelected(0, true);
    SubmitSelected(*window, list, settings_, "Clint Eastwood");
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[1].text,
              "This anagram is already in the archive (that is where it came from).");
    EXPECT_EQ(window->SelectedCount(), 0u);
    list.Unlink(archived);
}

TEST_F(WebServicesTest, LinkOpensItsPageAndTurnsPurple) {
    auto* link =
        new CStaticLink(&Frame(), wxID_ANY, "the Quorlax archive", "https://site.example/archive/");
    EXPECT_EQ(link->GetForegroundColour(), CStaticLink::kUnvisited);
    EXPECT_TRUE(link->GetFont().GetUnderlined());
    link->Follow();
    EXPECT_EQ(browser_.WaitForUrls(1), (std::vector<std::string>{"https://site.example/archive/"}));
    EXPECT_TRUE(link->Visited());
    EXPECT_EQ(link->GetForegroundColour(), CStaticLink::kVisited);

    auto* failing = new CStaticLink(&Frame(), wxID_ANY, "https://site.example/");
    std::string opened;
    failing->SetOpener([&](const std::string& url) {
        opened = url;
        return false;
    });
    failing->Follow();
    EXPECT_EQ(opened, "https://site.example/") << "a link without an address opens its text";
    EXPECT_FALSE(failing->Visited());
    EXPECT_EQ(failing->GetForegroundColour(), CStaticLink::kUnvisited);
    link->Destroy();
    failing->Destroy();
}

}  // namespace
}  // namespace quorlax::test
