// The options sheet as a person uses it: pages, checks, OK and Cancel, and
// the effects OK has on the store, the engine and the screen.
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/screens/engine_sources.h"
#include "engine/anagrams/anagram.h"
#include "engine/base/letter_counts.h"
#include "settings/settings_keys.h"
#include "tests/ui/browser_stub.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/lists/subword_list.h"
#include "ui/options/apostrophe_example.h"
#include "ui/options/options_page.h"
#include "ui/options/options_sheet.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

// Shared steps for driving the sheet. The callbacks given to WithSheet run while the sheet is
// modal, so each must end it, by PressOk or EndModal, or the command that opened it would not
// return.
class OptionsSheetTest : public ProgramTest {
  protected:
    // Opens the sheet, runs `act` on it while it is shown, and returns when
    // it has closed.
    void WithSheet(std::function<void(CMyPropertySheet&)> act) {
        // Registered before the command is sent, because the command does not come back until the
        // sheet has closed.
        WhenShown<CMyPropertySheet>(std::move(act));
        Command(ID_OPTIONS);
    }

    template <class T>
    static T* Control(CMyPropertySheet& sheet, int id) {
        // Null both when the sheet has no window with this id and when that window is of another
        // class than T.
        return wxDynamicCast(sheet.FindWindow(id), T);
    }

    void ShowPage(CMyPropertySheet& sheet, int page) {
        // SetSelection, unlike ChangeSelection, sends the page-changing event, so the sheet can
        // refuse the move. A caller that expects a refusal has to compare ShownPage afterwards.
        sheet.GetBookCtrl()->SetSelection(static_cast<std::size_t>(page));
        RunFor(milliseconds(100));
    }

    // A real click on a control of the sheet.
    void ClickControl(CMyPropertySheet& sheet, int id) {
        wxWindow* control = sheet.FindWindow(id);
        ASSERT_TRUE(control);
        ASSERT_TRUE(control->IsShownOnScreen());
        wxSize size = control->GetSize();
        // Aims at the left end, where a check box or radio button has its mark, since the control
        // may be wider than its label. A control of 200 by 20 is clicked at (8, 10), one 10 wide
        // at x = 5.
        Click(control, wxPoint(std::min(8, size.x / 2), size.y / 2));
    }

    void PressOk(CMyPropertySheet& sheet) {
        // The event is handled before ProcessWindowEvent returns, so a test can look at the sheet
        // on its next line, whether OK was accepted or refused.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(sheet.FindWindow(wxID_OK));
        sheet.FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    }

    // The view's pixels in a band left of the stage buttons' bottom, where
    // only the background shows.
    wxImage Background() {
        // Refresh only marks the view as out of date and Update paints it; the pixels are read
        // from the screen, so the painting has to come first.
        View().Refresh();
        View().Update();
        RunFor(milliseconds(100));
        wxClientDC screen(&View());
        // The band starts 60 pixels above the bottom edge and is 50 high, which leaves 10 below
        // it: in a view 600 high it covers rows 540 to 589.
        wxRect band(0, View().GetClientSize().y - 60, 40, 50);
        wxBitmap copy(band.width, band.height);
        wxMemoryDC memory(copy);
        memory.Blit(0, 0, band.width, band.height, &screen, band.x, band.y);
        // The bitmap has to be released from the memory DC before it is converted.
        memory.SelectObject(wxNullBitmap);
        return copy.ConvertToImage();
    }

    // A result of 1 means a plain area. The set drops repeated colours, so the count does not
    // depend on the size of the image.
    static int DistinctColours(const wxImage& image) {
        std::set<std::tuple<int, int, int>> colours;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x)
                colours.emplace(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        }
        return static_cast<int>(colours.size());
    }
};

// Starts from a store without values, so what the controls show are the program's own defaults,
// and what the store holds afterwards was put there by OK.
TEST_F(OptionsSheetTest, EmptyStoreShowsTheDefaultsAndOkWritesThemBack) {
    // Set inside the callback and asserted after it; otherwise a sheet that never opened would
    // skip the checks in there unnoticed.
    bool seen = false;
    WithSheet([&](CMyPropertySheet& sheet) {
        seen = true;
        EXPECT_EQ(sheet.GetTitle(), "Options");
        EXPECT_EQ(sheet.ShownPage(), 0);
        EXPECT_FALSE(sheet.FindWindow(wxID_APPLY));
        EXPECT_FALSE(sheet.FindWindow(wxID_HELP));
        EXPECT_EQ(Control<wxTextCtrl>(sheet, IDC_OPT_KEEP_COUNT)->GetValue(), "1000");
        EXPECT_EQ(Control<wxChoice>(sheet, IDC_OPT_PRESSURE)->GetSelection(), 4);
        EXPECT_TRUE(Control<wxCheckBox>(sheet, IDC_OPT_INCLUDE_ARCHIVE)->GetValue());
        EXPECT_FALSE(Control<wxCheckBox>(sheet, IDC_OPT_APOSTROPHES)->GetValue());
        EXPECT_FALSE(Control<wxCheckBox>(sheet, IDC_OPT_SENSE_SCORING)->GetValue());

        const char* names[] = {"anagram-search", "subword-search", "emphasis",    "animation",
                               "archive",        "shortcuts",      "misc-display"};
        for (int page = 0; page < CMyPropertySheet::kPageCount; ++page) {
            ShowPage(sheet, page);
            wxWindow* shown = sheet.GetBookCtrl()->GetPage(static_cast<std::size_t>(page));
            // Nothing clipped: the page has at least the room its sizer asks for.
            EXPECT_GE(shown->GetSize().x, shown->GetBestSize().x) << names[page];
            EXPECT_GE(shown->GetSize().y, shown->GetBestSize().y) << names[page];
            Screenshot(std::string("options-") + std::to_string(page + 1) + "-" + names[page]);
        }
        // OK records the page on show as the last one used. Without going back, the loop would
        // leave the last page there and the check for 0 below would fail.
        ShowPage(sheet, 0);
        PressOk(sheet);
    });
    ASSERT_TRUE(seen);
    // The fallback of each read differs from the expected value, so a key that was never written
    // cannot pass. This key is the reverse of its check box: unchecked is stored as 1.
    EXPECT_EQ(settings_.ReadInt("Search", "apostraphes", -1), 1);
    EXPECT_EQ(settings_.ReadText("Input", "spressure", "none"), "4");
    EXPECT_EQ(settings_.ReadInt("Input", "anaglimitvalue", -1), 1000);
    EXPECT_EQ(settings_.ReadInt("Shortcuts", "word", -1), 2);
    // The fallback "none" tells an empty name that was written from a name that is missing.
    EXPECT_EQ(settings_.ReadText("Archive", "name", "none"), "");
    // Display values are written only when they change.
    EXPECT_EQ(settings_.ReadInt("Display", "tile", -1), -1);
    EXPECT_EQ(View().Display().lastOptionsPage, 0);
    EXPECT_TRUE(messages_.Messages().empty());
}

// The word filters' defaults: written on OK, and the Input panel of the next
// start begins from them.
TEST_F(OptionsSheetTest, WordFilterDefaultsReachTheNextStart) {
    WithSheet([&](CMyPropertySheet& sheet) {
        ShowPage(sheet, 1);
        auto* names = Control<wxCheckBox>(sheet, IDC_OPT_NO_NAMES);
        auto* length = Control<wxChoice>(sheet, IDC_OPT_MIN_WORD_LENGTH);
        ASSERT_TRUE(names && length);
        EXPECT_FALSE(names->GetValue());
        EXPECT_EQ(length->GetStringSelection(), "Off");
        ClickControl(sheet, IDC_OPT_NO_NAMES);
        EXPECT_TRUE(names->GetValue());
        // SetStringSelection sends no event, so OK has to find the new length in the control
        // itself.
        length->SetStringSelection("5");
        Screenshot("options-2-subword-search-word-filters");
        PressOk(sheet);
    });
    EXPECT_EQ(settings_.ReadInt("Input", "nonames", -1), 1);
    EXPECT_EQ(settings_.ReadInt("Input", "minwordlength", -1), 5);
    // A fatal failure inside a helper ends just that helper; the macro makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(Restart());
    const InputValues& input = View().Input()->Values();
    EXPECT_TRUE(input.noNames);
    // One choice fills two values: picking "5" turns the filter on and sets its count to 5.
    EXPECT_TRUE(input.minWordLength);
    EXPECT_EQ(input.minWordLengthCount, 5);
    EXPECT_TRUE(wxDynamicCast(View().Input()->FindWindow(IDC_NO_NAMES), wxCheckBox)->GetValue());
}

// Each bad value is tried twice, once by leaving the page and once by OK, which accounts for the
// two equal messages. A value outside the range and a text that gives no integer have different
// messages.
TEST_F(OptionsSheetTest, KeepCountIsCheckedWhenThePageIsLeftAndOnOk) {
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"150", "Please enter an integer between 200 and 1000000."},
        {"1000001", "Please enter an integer between 200 and 1000000."},
        {"", "Please enter an integer."},
        {"99999999999999999999", "Please enter an integer."},  // beyond any integer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The recorder keeps messages across cases, and the count of two below is for one case.
        messages_.Clear();
        WithSheet([&](CMyPropertySheet& sheet) {
            auto* keep = Control<wxTextCtrl>(sheet, IDC_OPT_KEEP_COUNT);
            // ChangeValue sends no text event, so the check is set off by leaving the page or by
            // OK, not by the typing.
            keep->ChangeValue(c.typed);
            ShowPage(sheet, 5);
            EXPECT_EQ(sheet.ShownPage(), 0) << "a failed check keeps the page";
            PressOk(sheet);
            EXPECT_TRUE(sheet.IsShown()) << "a failed check keeps the sheet open";
            EXPECT_EQ(wxWindow::FindFocus(), keep);
            // The sheet is still open here, so the same control can be corrected and the second OK
            // has to close it.
            keep->ChangeValue("5000");
            PressOk(sheet);
            EXPECT_FALSE(sheet.IsModal());
        });
        ASSERT_EQ(messages_.Messages().size(), 2u);
        EXPECT_EQ(messages_.Messages()[0].text, c.message);
        EXPECT_EQ(messages_.Messages()[1].text, c.message);
        EXPECT_EQ(settings_.ReadInt("Input", "anaglimitvalue", -1), 5000);
    }
}

TEST_F(OptionsSheetTest, ShortcutAndBackgroundTakeEffectAtOnce) {
    // Taken before the change, to show that the band does hold tiles; the single colour found
    // later would otherwise prove nothing.
    const wxImage tiled = Background();
    EXPECT_GT(DistinctColours(tiled), 2) << "the letter tiles show";

    WithSheet([&](CMyPropertySheet& sheet) {
        ShowPage(sheet, 5);
        // The radio buttons of a group have consecutive ids, and the offset from the first is the
        // value stored: 0 here, 2 for the tile below.
        ClickControl(sheet, IDC_OPT_DOUBLE_CLICK + 0);  // "Makes it &Superb"
        ShowPage(sheet, 6);
        ClickControl(sheet, IDC_OPT_TILE + 2);  // "Blank"
        EXPECT_TRUE(Control<wxRadioButton>(sheet, IDC_OPT_TILE + 2)->GetValue());
        PressOk(sheet);
    });
    EXPECT_EQ(settings_.ReadInt("Shortcuts", "word", -1), 0);
    EXPECT_EQ(settings_.ReadInt("Display", "tile", -1), 2);
    EXPECT_EQ(View().Display().tile, 2);
    EXPECT_EQ(DistinctColours(Background()), 1) << "the background is blank at once";
    EXPECT_EQ(View().Display().lastOptionsPage, 6);

    // The next opening shows the page confirmed last; Cancel changes nothing.
    WithSheet([&](CMyPropertySheet& sheet) {
        EXPECT_EQ(sheet.ShownPage(), 6);
        // Picks another tile and then cancels, so the stored 2 checked below shows that the pick
        // was dropped.
        ClickControl(sheet, IDC_OPT_TILE + 0);
        sheet.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(View().Display().lastOptionsPage, 6);
    EXPECT_EQ(settings_.ReadInt("Display", "tile", -1), 2);
}

// The texts of the subword menu as it opens on a right press on `row`.
std::vector<std::string> OpenedSubwordMenu(SubwordList& list, std::size_t row) {
    std::vector<std::string> labels;
    auto record = [&](wxMenuEvent& event) {
        event.Skip();
        // Stops at the first menu with items, so a submenu opening later adds nothing to the list.
        if (wxMenu* menu = event.GetMenu(); menu && labels.empty()) {
            for (const wxMenuItem* item : menu->GetMenuItems())
                labels.push_back(item->GetItemLabel().ToStdString());
        }
    };
    list.Bind(wxEVT_MENU_OPEN, record);
    // An open popup menu holds up the code that showed it. The Escape that closes it therefore has
    // to be scheduled before the right press.
    wxTimer close;
    close.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
    close.StartOnce(400);
    const wxRect rect = list.RowRect(row);
    wxUIActionSimulator input;
    input.MouseMove(list.ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2)));
    RunFor(milliseconds(50));
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    // The timer stops once it has fired, so this waits for the Escape to be sent; the pause after
    // it gives the menu time to close.
    RunUntil([&] { return !close.IsRunning(); }, std::chrono::seconds(10));
    RunFor(milliseconds(200));
    // `record` refers to the local `labels`, so it must not stay bound after the return.
    list.Unbind(wxEVT_MENU_OPEN, record);
    return labels;
}

bool HasSuffix(const std::vector<std::string>& labels, const std::string& start) {
    for (const std::string& label : labels) {
        // With position 0, rfind matches at the very start or not at all, which makes this a
        // prefix test.
        if (label.rfind(start, 0) == 0)
            return label.find("double-left-click") != std::string::npos;
    }
    // Returning false alone would look like an item without the shortcut text, so a missing item
    // is reported as a failure of its own.
    ADD_FAILURE() << "no menu item " << start;
    return false;
}

TEST_F(OptionsSheetTest, DoubleClickShortcutMovesInTheSubwordMenu) {
    ScanSubject("Clint Eastwood");
    SubwordList& list = *View().Subwords();
    ASSERT_GT(list.GetRowCount(), 0u);
    std::vector<std::string> menu = OpenedSubwordMenu(list, 0);
    ASSERT_FALSE(menu.empty()) << "the menu was seen opening";
    EXPECT_FALSE(HasSuffix(menu, "Rate &Superb"));
    EXPECT_FALSE(HasSuffix(menu, "Super&b+Compulsory"));

    // The order matters: choice 2 comes after 1, so it also shows that the text is taken off the
    // item that had it. The list is not scanned again between cases, so the next opening of the
    // menu must pick up the change.
    const struct {
        int choice;
        bool onSuperb;
        bool onBoth;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        WithSheet([&](CMyPropertySheet& sheet) {
            ShowPage(sheet, 5);
            ClickControl(sheet, IDC_OPT_DOUBLE_CLICK + c.choice);
            PressOk(sheet);
        });
        EXPECT_EQ(settings_.ReadInt("Shortcuts", "word", -1), c.choice);
        menu = OpenedSubwordMenu(list, 0);
        EXPECT_EQ(HasSuffix(menu, "Rate &Superb"), c.onSuperb);
        EXPECT_EQ(HasSuffix(menu, "Super&b+Compulsory"), c.onBoth);
    }
}

TEST_F(OptionsSheetTest, EngineSwitchesAreSetAtOnce) {
    // The clicks below toggle, so their result is known only if the starting state is. These
    // checks pin it down.
    ASSERT_TRUE(Engine().settings.ignoreApostrophes);
    ASSERT_FALSE(Engine().settings.offensiveSecondTier);
    ASSERT_FALSE(Engine().settings.senseScoring);
    WithSheet([&](CMyPropertySheet& sheet) {
        // No ShowPage is needed for these two: the sheet opens on its first page here, and both
        // boxes are on it.
        ClickControl(sheet, IDC_OPT_APOSTROPHES);
        ClickControl(sheet, IDC_OPT_SENSE_SCORING);
        ShowPage(sheet, 1);
        ClickControl(sheet, IDC_OPT_SECOND_TIER);
        ClickControl(sheet, IDC_OPT_VULGAR);
        PressOk(sheet);
    });
    EXPECT_FALSE(Engine().settings.ignoreApostrophes);
    EXPECT_TRUE(Engine().settings.offensiveSecondTier);
    EXPECT_TRUE(Engine().settings.senseScoring);
    EXPECT_EQ(settings_.ReadInt("Search", "apostraphes", -1), 0);
    EXPECT_EQ(settings_.ReadInt("Search", "sensescoring", -1), 1);
    EXPECT_EQ(settings_.ReadInt("Search", "vulgardefinition", -1), 1);
    // An Input default only: the current run keeps what the panel shows.
    EXPECT_EQ(settings_.ReadInt("Input", "Vulgar", -1), 1);
    EXPECT_FALSE(Engine().settings.vulgar);
}

// The subject and the two anagrams of the apostrophes example: the first
// three quoted texts of its note.
std::vector<std::string> QuotedTexts(wxString text) {
    // Takes the text by value because it is eaten from the front. In `"A" or "B"` the first cut
    // drops the opening quote, A is read up to the next one, and the second cut drops that. A
    // quote without a partner yields the rest of the text.
    std::vector<std::string> quoted;
    while (quoted.size() < 3 && text.Contains("\"")) {
        text = text.AfterFirst('"');
        quoted.push_back(text.BeforeFirst('"').utf8_string());
        text = text.AfterFirst('"');
    }
    return quoted;
}

// A text's words in lower case without their apostrophes, sorted.
std::vector<std::string> SortedWords(const std::string& text) {
    // "Tour's mice" becomes "tours mice" and then {"mice", "tours"}, the same as "Mice tours".
    // Characters other than letters and spaces vanish without splitting a word. The cast to
    // unsigned char is needed because the character functions are undefined for negative values.
    std::string kept;
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == ' ')
            kept += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::istringstream in(kept);
    std::vector<std::string> list{std::istream_iterator<std::string>(in), {}};
    std::sort(list.begin(), list.end());
    return list;
}

// Both texts are anagrams of the subject and their words differ only by an
// apostrophe and their order.
void ExpectApostrophePair(const std::string& subject, const std::string& possessive,
                          const std::string& plain) {
    // Equal letters alone would let two unrelated anagrams through; the comparison of sorted words
    // ties the pair together, and the last checks put the one apostrophe in the first text.
    EXPECT_EQ(LetterCounts::Of(possessive), LetterCounts::Of(subject)) << possessive;
    EXPECT_EQ(LetterCounts::Of(plain), LetterCounts::Of(subject)) << plain;
    EXPECT_EQ(SortedWords(possessive), SortedWords(plain));
    EXPECT_EQ(std::count(possessive.begin(), possessive.end(), '\''), 1) << possessive;
    EXPECT_EQ(plain.find('\''), std::string::npos) << plain;
    EXPECT_NE(possessive, plain);
}

// Reads the example back from the label on the sheet, so these tests judge what is displayed and
// not just what the example code returns.
class ApostropheExampleTest : public OptionsSheetTest {
  protected:
    // The example as the sheet's first page shows it.
    std::vector<std::string> Shown() {
        wxString example;
        WithSheet([&](CMyPropertySheet& sheet) {
            // A std::function, because the lambda has to call itself by name to go down through
            // nested windows.
            std::function<void(wxWindow*)> find = [&](wxWindow* window) {
                for (wxWindow* child : window->GetChildren()) {
                    auto* label = wxDynamicCast(child, wxStaticText);
                    // Windows that are not labels give an empty text, which cannot match below.
                    wxString text = label ? label->GetLabelText() : wxString();
                    text.Replace("\n", " ");  // the note is wrapped
                    if (text.Contains("differ only by an apostrophe"))
                        example = text;
                    find(child);
                }
            };
            find(&sheet);
            Screenshot("options-apostrophe-example");
            // Cancel, so that reading the example does not write any option.
            sheet.EndModal(wxID_CANCEL);
        });
        // If no label matched, the text is empty and so is the result, which the callers catch by
        // asserting three parts.
        return QuotedTexts(example);
    }
};

TEST_F(ApostropheExampleTest, WithoutAnagramsTheFixedPairIsShown) {
    const std::vector<std::string> quoted = Shown();
    ASSERT_EQ(quoted.size(), 3u);
    const ApostropheExample fixed = FixedApostropheExample();
    EXPECT_EQ(quoted, (std::vector<std::string>{fixed.subject, fixed.possessive, fixed.plain}));
    ExpectApostrophePair(quoted[0], quoted[1], quoted[2]);
}

// After a search the example is the subject's own: the best kept anagram
// with a possessive word, and the same words turned round without it.
TEST_F(ApostropheExampleTest, AfterASearchTheExampleFollowsTheSubject) {
    TypeSubject("Tom Cruise");
    Click(View().Button(Stage::Search));
    // The stage being on show is not taken as the end of the search; both conditions have to hold
    // before the kept anagrams are read.
    ASSERT_TRUE(RunUntil(
        [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); },
        std::chrono::minutes(5)));
    const std::vector<std::string> quoted = Shown();
    ASSERT_EQ(quoted.size(), 3u);
    EXPECT_EQ(quoted[0], "Tom Cruise");
    ExpectApostrophePair(quoted[0], quoted[1], quoted[2]);
    bool kept = false;
    // Positions in the kept list run from 1 up to and including Count().
    for (int position = 1; position <= Engine().keptAnagrams.Count() && !kept; ++position) {
        const std::string text = Engine().keptAnagrams.At(position)->displayText;
        // SortedWords ignores order, case and apostrophes, so "tours" would match "tour's"; the
        // separate search for an apostrophe rules out the plain form.
        kept = SortedWords(text) == SortedWords(quoted[1]) && text.find('\'') != std::string::npos;
    }
    EXPECT_TRUE(kept) << quoted[1] << " is no kept anagram";
}

// Which anagrams can make the example: built on subwords as a scan gives them.
TEST(ApostropheExampleOfTest, TakesOnlyOnePossessiveInSeveralWordsOfTheSubjectsLetters) {
    auto word = [](const char* text, std::uint32_t partsOfSpeech, std::uint32_t attributes = 0) {
        Subword subword;
        subword.text = text;
        subword.partsOfSpeech = partsOfSpeech;
        subword.attributes = attributes;
        return subword;
    };
    // The table below holds pointers to these subwords, so they have to outlive it.
    const Subword tours = word("TOUR'S", pos::kPossessive | pos::kNoun);
    const Subword mice = word("MICE", pos::kPluralNoun);
    const Subword its = word("IT'S", pos::kSentence);
    const Subword rome = word("ROME'S", pos::kPossessive, attr::kCapitalised);
    const Subword cut = word("CUT", pos::kVerbBase);
    const Subword i = word("I", pos::kPronoun, attr::kUppercase);
    const Subword dont = word("DON'T", pos::kVerbBase);
    struct Case {
        const char* subject;
        std::vector<const Subword*> words;
        const char* possessive;  // empty: no example
        const char* plain;
    };
    // In the first row the words are turned round and the apostrophe dropped: "Tour's mice" gives
    // "Mice tours". The second row covers capitals: "Rome" and "I" keep theirs wherever they
    // stand, while "cut" gains one at the front.
    const Case cases[] = {
        {"Tom Cruise", {&tours, &mice}, "Tour's mice", "Mice tours"},
        {"Tom Cruise", {&i, &rome, &cut}, "I Rome's cut", "Cut Romes I"},
        {"Tom Cruise", {&tours}, "", ""},               // one word has no order to change
        {"Tom Cruise", {&mice, &tours, &its}, "", ""},  // two apostrophes
        {"Sit it", {&its, &i, &i}, "", ""},             // a contraction, no possessive
        {"Tom Cruises", {&tours, &mice}, "", ""},       // a letter short of the subject
        {"Don't tour's", {&dont, &tours}, "", ""},      // two apostrophes again
    };
    for (const Case& c : cases) {
        Anagram anagram;
        anagram.words = c.words;
        const std::optional<ApostropheExample> example = ApostropheExampleOf(c.subject, anagram);
        if (*c.possessive == '\0') {
            // The streamed part is evaluated only when the check fails, that is when there is an
            // example, so reading through it is valid.
            EXPECT_FALSE(example) << c.subject << ": " << example->possessive;
            continue;
        }
        // Has to be an ASSERT: the lines below read through the optional.
        ASSERT_TRUE(example) << c.subject << ": " << c.possessive;
        EXPECT_EQ(example->subject, c.subject);
        EXPECT_EQ(example->possessive, c.possessive);
        EXPECT_EQ(example->plain, c.plain);
        ExpectApostrophePair(c.subject, example->possessive, example->plain);
    }
}

}  // namespace
}  // namespace quorlax::test
