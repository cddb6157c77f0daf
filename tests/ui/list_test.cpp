// The list windows on fixed data: the column rule, the row under a point,
// selection by mouse and keys, the dictionary check boxes, and the anagram
// list's rows, colours and context menu.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine/lexicon/custom_dictionary.h"
#include "engine/words/score_percent.h"
#include "engine/words/subword.h"
#include "tests/ui/ui_test_support.h"
#include "ui/ids.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/lists/list_sources.h"
#include "ui/lists/subword_list.h"

namespace quorlax {
namespace {

using std::chrono::milliseconds;
using test::RunFor;
using test::RunUntil;

// Positions here count from 1, while list rows count from 0, so row 0 shows SubwordAt(1). Each
// word sits in its own heap allocation, so a pointer handed to the list keeps its target for as
// long as the source lives.
class FixedSubwords final : public SubwordSource {
  public:
    // Every word starts with the same score of 20. A test that needs another rating, state or
    // attribute changes the word afterwards through At().
    explicit FixedSubwords(std::vector<std::string> texts) {
        for (auto& text : texts) {
            auto word = std::make_unique<Subword>();
            word->text = std::move(text);
            word->score = 20;
            words_.push_back(std::move(word));
        }
    }
    int SubwordCount() const override { return static_cast<int>(words_.size()); }
    const Subword* SubwordAt(int position) const override {
        // Position 0 and positions past the end give null rather than an error. With three words,
        // 1 to 3 are valid, and 0 and 4 are not.
        if (position < 1 || position > SubwordCount())
            return nullptr;
        return words_[static_cast<std::size_t>(position - 1)].get();
    }
    // For writing to a word after construction. The position must lie in 1 to SubwordCount(),
    // since no range check is made here.
    Subword& At(int position) { return *words_[static_cast<std::size_t>(position - 1)]; }

  private:
    std::vector<std::unique_ptr<Subword>> words_;
};

class FixedAnagrams final : public AnagramSource {
  public:
    // The returned reference stays valid when more anagrams are added, because growing the vector
    // moves only the pointers. The context menu test uses it to fill in the words of a row. With
    // no marks given, no mark bit is set.
    Anagram& Add(const std::string& text, std::int32_t score, std::uint8_t marks = 0) {
        auto anagram = std::make_unique<Anagram>();
        anagram->displayText = text;
        anagram->score = score;
        anagram->marks = marks;
        anagrams_.push_back(std::move(anagram));
        return *anagrams_.back();
    }
    int AnagramCount() const override { return static_cast<int>(anagrams_.size()); }
    const Anagram* AnagramAt(int position) const override {
        if (position < 1 || position > AnagramCount())
            return nullptr;
        return anagrams_[static_cast<std::size_t>(position - 1)].get();
    }
    // Hands out a copy of the public vector, so a test can assign to it at any time and the next
    // call gives the new words.
    std::vector<const Subword*> CompulsoryWords() const override { return compulsory; }

    // Not owned: the Subword objects belong to the test and must outlive the list that asks for
    // them.
    std::vector<const Subword*> compulsory;

  private:
    std::vector<std::unique_ptr<Anagram>> anagrams_;
};

// A frame of fixed size holding one list that fills it.
class ListFrame {
  public:
    ListFrame()
        : frame_(new wxFrame(nullptr, wxID_ANY, "list", wxPoint(50, 50), wxSize(800, 400))) {}
    // The list reads a source that dies with the test: the window must be
    // gone first, not merely scheduled for deletion.
    ~ListFrame() {
        // Destroy() on a top-level window only queues the deletion, so events have to run until
        // the weak reference turns null. A plain pointer could not tell when that has happened.
        wxWeakRef<wxFrame> frame = frame_;
        frame_->Destroy();
        test::RunUntil([&] { return !frame; });
    }
    wxFrame* Get() const { return frame_; }
    template <typename List>
    void Show(List* list) {
        // The order matters: the list takes the client size of the shown frame, and only then is
        // the column count reset, so that narrowing starts from the final width. The run at the
        // end gives the list time to paint, and it is painting that narrows the columns.
        frame_->Show();
        list->SetSize(frame_->GetClientSize());
        list->ResetColumns();
        frame_->Raise();
        RunFor(milliseconds(300));
    }

  private:
    // A raw pointer, because wxWidgets deletes a top-level window itself once Destroy() has been
    // called.
    wxFrame* frame_;
};

// The heights are in pixels, 16 upright and 11 italic, so the layout does not follow the desktop's
// own font size. A width of 0 leaves the matching width to the platform.
ListFonts TestFonts() {
    return ListFonts{wxFont(wxFontInfo(wxSize(0, 16)).Family(wxFONTFAMILY_ROMAN)),
                     wxFont(wxFontInfo(wxSize(0, 11)).Family(wxFONTFAMILY_ROMAN).Italic())};
}

// A subword list of `rows` rows in the test fonts, filling `frame` on screen.
SubwordList* ShowSubwordList(ListFrame& frame, const SubwordSource& source, std::size_t rows) {
    // The frame owns the list as its child window and deletes it, so the tests never do. Fonts and
    // row count are set before the list is shown, so that the first paint already measures the
    // real rows.
    auto* list = new SubwordList(frame.Get(), wxID_ANY, source);
    list->SetFonts(TestFonts());
    list->SetRowCount(rows);
    frame.Show(list);
    return list;
}

// Moves the real pointer and clicks, so the window must be on screen and uncovered. The modifier
// is a key code such as WXK_CONTROL, held down around the click, and 0 means none. The waits let
// the window handle the move before the click, and the click before the caller checks its effect.
void ClickAt(wxWindow* window, wxPoint point, int modifier = 0) {
    wxUIActionSimulator input;
    input.MouseMove(window->ClientToScreen(point));
    RunFor(milliseconds(30));
    if (modifier)
        input.KeyDown(modifier);
    input.MouseClick();
    if (modifier)
        input.KeyUp(modifier);
    RunFor(milliseconds(80));
}

// The middle keeps a click clear of the row's edges. A row at (0, 60) of size 80 x 20 gives (40,
// 70).
wxPoint MiddleOf(const wxRect& rect) {
    return rect.GetPosition() + rect.GetSize() / 2;
}

TEST(ListTest, ColumnRuleNarrowsToTheWidestDrawnRow) {
    std::vector<std::string> texts;
    for (int i = 0; i < 60; ++i)
        texts.push_back("WORD " + std::to_string(i));
    // One long row among sixty short ones: it alone decides the column width.
    texts[7] = "A RATHER LONGER PHRASE THAN THE REST";
    FixedSubwords source(texts);
    ListFrame frame;
    auto* list = ShowSubwordList(frame, source, texts.size());

    // Measures what RowText gives rather than the raw texts, because a row is shown in its display
    // form with the rating in brackets after it.
    int widest = 0;
    for (std::size_t row = 0; row < texts.size(); ++row) {
        widest = std::max(widest, list->GetTextExtent(list->RowText(row)).x);
    }
    int total = list->GetClientSize().x;
    // With the default count still in place the list would not have narrowed at all, and the upper
    // bound below would not be tested.
    ASSERT_LT(list->GetColumns(), MultiColumnList::kDefaultColumns);
    // As many columns as the widest row allows, and no more.
    EXPECT_LE(widest + list->GetMargin(), list->GetColumnWidth());
    // One more column would make each too narrow. If the client area were 790 wide with 3 columns,
    // a fourth would leave 790 / 4 = 197 pixels, so the widest row and its margin must need more
    // than that.
    EXPECT_GT(widest + list->GetMargin(), total / (list->GetColumns() + 1));

    // A layout starts again from ten columns.
    list->ResetColumns();
    // Checked before any events run, so no paint has had the chance to narrow the list again.
    EXPECT_EQ(list->GetColumns(), MultiColumnList::kDefaultColumns);
}

// The 200 capital Ms are far wider than the 800 pixel frame, so no count of columns fits them. The
// narrowing has to stop at one instead of going on to zero.
TEST(ListTest, ARowWiderThanTheListLeavesOneColumn) {
    FixedSubwords source({"SHORT", std::string(200, 'M'), "SHORT TOO"});
    ListFrame frame;
    auto* list = ShowSubwordList(frame, source, 3);
    EXPECT_EQ(list->GetColumns(), 1);
}

TEST(ListTest, RowAtFollowsTheColumns) {
    std::vector<std::string> texts(30, "X");
    FixedSubwords source(texts);
    ListFrame frame;
    auto* list = new SubwordList(frame.Get(), wxID_ANY, source);
    list->SetFonts(TestFonts());
    // A fixed height of 20 pixels lets the test work out its points by hand, whatever the font
    // measures.
    list->SetFixedRowHeight(20);
    frame.Show(list);
    // Not a whole number of rows high, so each column ends above the bottom.
    list->SetSize(wxSize(700, 390));
    RunFor(milliseconds(100));
    // The list is on screen but has no row count yet, so even a point well inside it has no row
    // and counts as outside.
    EXPECT_EQ(list->RowAt(wxPoint(5, 5)).row, -1) << "an empty list has no rows";
    EXPECT_TRUE(list->RowAt(wxPoint(5, 5)).outside);

    list->SetRowCount(30);
    RunFor(milliseconds(100));
    int perColumn = list->RowsPerColumn();
    // Both bounds are needed: the points below assume a third row in the first column and a second
    // column to its right.
    ASSERT_GT(perColumn, 1);
    ASSERT_LT(perColumn, 30) << "the rows must fill more than one column";
    int width = list->GetColumnWidth();
    // Three pixels into the second column and 45 down: 45 / 20 gives the third row there. With 18
    // rows to a column that would be row 18 + 2 = 20.
    auto hit = list->RowAt(wxPoint(width + 3, 20 * 2 + 5));
    EXPECT_EQ(hit.row, perColumn + 2);
    EXPECT_FALSE(hit.outside);
    // Below the last row of a full column: that column's last row.
    int belowRows = perColumn * 20 + 2;
    // The strip under the last whole row must really exist, or the point would fall outside the
    // client area and meet the other rule.
    ASSERT_LT(belowRows, list->GetClientSize().y);
    EXPECT_EQ(list->RowAt(wxPoint(3, belowRows)).row, perColumn - 1);
    // Outside the client area the point is moved back onto its edges.
    auto outside = list->RowAt(wxPoint(-40, 25));
    // The point is flagged as outside and still gets a row: x moves from -40 to 0, and y = 25
    // falls in the second row, which is row 1.
    EXPECT_TRUE(outside.outside);
    EXPECT_EQ(outside.row, 1);
    // RowRect agrees with RowAt: the row after a full first column starts at the top of the
    // second.
    EXPECT_EQ(list->RowRect(static_cast<std::size_t>(perColumn)).GetTopLeft(), wxPoint(width, 0));
}

TEST(ListTest, MouseSelection) {
    std::vector<std::string> texts(12, "WORD");
    FixedSubwords source(texts);
    ListFrame frame;
    auto* list = ShowSubwordList(frame, source, texts.size());
    // Reads the selection afresh at each call, so the same lambda serves the checks and the waits.
    auto selected = [list] { return list->SelectedRows(); };
    using Rows = std::vector<std::size_t>;

    ClickAt(list, MiddleOf(list->RowRect(3)));
    EXPECT_EQ(selected(), Rows({3}));
    EXPECT_TRUE(list->HasFocus());
    ClickAt(list, MiddleOf(list->RowRect(5)), WXK_CONTROL);
    // Ctrl+click adds a row to the selection, and on a row already selected, as in the next step,
    // takes it out again.
    EXPECT_EQ(selected(), Rows({3, 5}));
    ClickAt(list, MiddleOf(list->RowRect(3)), WXK_CONTROL);
    EXPECT_EQ(selected(), Rows({5}));
    // Ctrl+click moved the anchor to row 3; Shift+click selects from it.
    ClickAt(list, MiddleOf(list->RowRect(8)), WXK_SHIFT);
    // The range replaces the old selection. It starts at row 3 although that row had just been
    // deselected, so the anchor is kept apart from the selection.
    EXPECT_EQ(selected(), Rows({3, 4, 5, 6, 7, 8}));
    ClickAt(list, MiddleOf(list->RowRect(1)));
    EXPECT_EQ(selected(), Rows({1}));

    wxUIActionSimulator keys;
    keys.Char(WXK_DOWN);
    // Simulated keys arrive through the event loop, so the test waits for the result. The wait's
    // own outcome is ignored because the check after it prints the rows if they differ.
    RunUntil([&] { return selected() == Rows({2}); });
    EXPECT_EQ(selected(), Rows({2}));
    // Shift keeps the anchor at row 2 while the caret moves on, so two presses extend the
    // selection to row 4.
    keys.Char(WXK_DOWN, wxMOD_SHIFT);
    keys.Char(WXK_DOWN, wxMOD_SHIFT);
    RunUntil([&] { return selected() == Rows({2, 3, 4}); });
    EXPECT_EQ(selected(), Rows({2, 3, 4}));
    EXPECT_EQ(list->GetCaret(), 4);
}

TEST(ListTest, ClearingALargeSelectionClearsEveryRow) {
    std::vector<std::string> texts(2000, "W");
    FixedSubwords source(texts);
    ListFrame frame;
    // The frame is never shown: selection is kept by the list itself and needs neither painting
    // nor layout.
    auto* list = new SubwordList(frame.Get(), wxID_ANY, source);
    list->SetRowCount(texts.size());
    // Rows 0 to 1499 are selected, so the checks after clearing look at both ends of the run.
    for (std::size_t row = 0; row < 1500; ++row)
        list->SetSelected(row, true);
    ASSERT_EQ(list->SelectedCount(), 1500u);
    list->ClearSelection();
    EXPECT_EQ(list->SelectedCount(), 0u);
    EXPECT_FALSE(list->IsSelected(0));
    EXPECT_FALSE(list->IsSelected(1499));
    // Fewer rows than before: the selection of the rows gone goes with them.
    list->SetSelected(10, true);
    // One row on each side of the new count of 100: row 10 stays selected and row 1990 goes, which
    // leaves a count of 1.
    list->SetSelected(1990, true);
    list->SetRowCount(100);
    EXPECT_EQ(list->SelectedCount(), 1u);
}

TEST(ListTest, SubwordRowsShowTheDisplayFormAndRating) {
    FixedSubwords source({"EAST", "CLINT", "O'NEILL"});
    // Position 2 is row 1, "CLINT". The attribute gives it a capital, while the other two words
    // are shown all in lower case.
    source.At(2).attributes = attr::kCapitalised;
    source.At(1).score = 1;
    // The rating word follows the score: 1, marked here as rated by the user, reads "Superb", and
    // the untouched 20 reads "Excellent".
    source.At(1).state = subword_state::kUserRated;
    ListFrame frame;
    auto* list = new SubwordList(frame.Get(), wxID_ANY, source);
    list->SetRowCount(3);
    EXPECT_EQ(list->RowText(0), "east (Superb)");
    EXPECT_EQ(list->RowText(1), "Clint (Excellent)");
    EXPECT_EQ(list->RowText(2), "o'neill (Excellent)");
    // Row 3 is one past the end and gives an empty text instead of failing.
    EXPECT_EQ(list->RowText(3), "");
}

TEST(DictionaryCheckListTest, EveryPressTogglesItsDictionary) {
    // The list works on this object directly, so each press can be read back from the entries. It
    // is declared before the frame and therefore outlives the window.
    DictionaryList dictionaries;
    for (const char* name : {"names", "places", "slang"}) {
        dictionaries.entries.push_back({std::string("/d/") + name + ".txt", name, 10, false});
    }
    ListFrame frame;
    auto* list = new DictionaryCheckList(frame.Get(), wxID_ANY, dictionaries);
    list->SetFixedRowHeight(22);
    frame.Show(list);
    ASSERT_EQ(list->GetRowCount(), 3u);
    EXPECT_EQ(list->RowText(1), "places");

    wxPoint second = MiddleOf(list->RowRect(1));
    ClickAt(list, second);
    EXPECT_TRUE(dictionaries.entries[1].selected);
    EXPECT_FALSE(dictionaries.entries[0].selected);
    // This click follows the first within a fraction of a second, so the desktop may report it as
    // part of a double click. It has to toggle all the same.
    ClickAt(list, second);
    EXPECT_FALSE(dictionaries.entries[1].selected);
    // The two presses of a double click toggle twice.
    wxUIActionSimulator input;
    input.MouseMove(list->ClientToScreen(MiddleOf(list->RowRect(2))));
    RunFor(milliseconds(30));
    input.MouseDblClick();
    RunFor(milliseconds(150));
    // False to true to false. A list that dropped the second press would leave the dictionary
    // checked.
    EXPECT_FALSE(dictionaries.entries[2].selected);
    // Below the rows nothing changes.
    ClickAt(list, wxPoint(5, 22 * 3 + 6));
    // The click was at y = 72, and three rows of 22 pixels end at 66, so it hit no row.
    for (const auto& dictionary : dictionaries.entries)
        EXPECT_FALSE(dictionary.selected);
    EXPECT_EQ(list->SelectedCount(), 0u) << "rows themselves are never selected";

    dictionaries.entries.clear();
    // The entries were emptied behind the list's back. This call brings the row count into line
    // before the next click asks for a row.
    list->DictionaryListSync();
    EXPECT_EQ(list->GetRowCount(), 0u);
    ClickAt(list, wxPoint(5, 5));  // an empty list ignores clicks
}

TEST(DictionaryCheckListTest, ALongNameNarrowsTheColumns) {
    DictionaryList dictionaries;
    dictionaries.entries.push_back({"/d/a.txt", "a", 1, false});
    // Ten columns in an 800 pixel frame have at most 80 pixels each, too few for a name of 60
    // letters.
    dictionaries.entries.push_back({"/d/b.txt", std::string(60, 'b'), 1, false});
    ListFrame frame;
    auto* list = new DictionaryCheckList(frame.Get(), wxID_ANY, dictionaries);
    frame.Show(list);
    EXPECT_LT(list->GetColumns(), MultiColumnList::kDefaultColumns);
}

// Exposes the row drawing, to look at the pixels of one row.
class DrawnAnagramList : public AnagramList {
  public:
    using AnagramList::AnagramList;
    // Draws into a bitmap on a white ground, so any other colour found comes from DrawRow. The
    // bitmap has to be released from the device context before it is converted, as it must not be
    // read while still selected there.
    wxImage Row(std::size_t row, bool selected, wxSize size = wxSize(500, 24)) {
        wxBitmap bitmap(size);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawRow(dc, wxRect(size), row, selected);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
};

// True as soon as one pixel is near the colour in all three channels. Smoothed letter edges mix
// with the ground, hence the tolerance: at 40, pure red matches (215, 40, 40) but not (214, 0, 0).
bool HasColour(const wxImage& image, const wxColour& colour, int tolerance = 40) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
                std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

TEST(AnagramListTest, RowsCarryTheirMarksInColour) {
    FixedAnagrams source;
    source.Add("Old West action", 30);
    source.Add("Cow toils, Dante", 40, anagram_mark::kWeeded);
    source.Add("Ascend, I wet loot", 50, anagram_mark::kArchive);
    Subword west;
    west.text = "WEST";
    ListFrame frame;
    auto* list = new DrawnAnagramList(frame.Get(), wxID_ANY, source);
    list->SetFonts(TestFonts());
    list->SetRowCount(3);

    // The three marks differ only in text colour: black without a mark, red for weeded, dark blue
    // for archive.
    EXPECT_TRUE(HasColour(list->Row(0, false), *wxBLACK, 60));
    EXPECT_FALSE(HasColour(list->Row(0, false), wxColour(255, 0, 0)));
    EXPECT_TRUE(HasColour(list->Row(1, false), wxColour(255, 0, 0)));
    EXPECT_TRUE(HasColour(list->Row(2, false), wxColour(0, 0, 170), 30));
    wxImage selected = list->Row(1, true);
    EXPECT_EQ(selected.GetRed(1, 1), 0);
    EXPECT_EQ(selected.GetBlue(1, 1), 128);  // navy behind a selected row
    // Selection overrides the mark: the same weeded row no longer has any red in it.
    EXPECT_FALSE(HasColour(selected, wxColour(255, 0, 0)));

    // The list is already built, so this also shows that the compulsory words are asked for at
    // drawing time. "WEST" is found in "Old West action" whatever the case, and although the
    // anagram has no words of its own here.
    source.compulsory = {&west};
    EXPECT_TRUE(HasColour(list->Row(0, false), wxColour(122, 150, 80), 25));
    list->SetColourCompulsory(false);
    EXPECT_FALSE(HasColour(list->Row(0, false), wxColour(122, 150, 80), 25));

    // While the search is being prepared nothing is drawn.
    list->SetPreparing(true);
    // The wide tolerance makes this check stricter: even a dark grey up to 100 in each channel
    // would fail it.
    EXPECT_FALSE(HasColour(list->Row(0, false), *wxBLACK, 100));
    EXPECT_EQ(list->RowText(0), "Old West action (" + PercentText(30) + ")")
        << "the text itself is still there";
}

TEST(AnagramListTest, ContextMenuAboutTheWordUnderThePointer) {
    FixedAnagrams source;
    Subword old, west, action;
    old.text = "OLD";
    west.text = "WEST";
    action.text = "ACTION";
    // Only this row knows its subwords. The other two have none, so a word there has to be found
    // from the letters of the text.
    source.Add("Old West action", 30).words = {&old, &west, &action};
    source.Add("Cow toils, Dante", 40);
    source.Add("Ascend, I wet loot", 50);
    ListFrame frame;
    auto* list = new AnagramList(frame.Get(), wxID_ANY, source);
    list->SetFonts(TestFonts());
    list->SetFixedRowHeight(20);
    list->SetRowCount(3);
    frame.Show(list);

    // Another row is selected first, so that the menu can be seen to take the selection away from
    // it.
    list->SetSelected(2, true);
    // Over "West" on the first row, which is not selected: it becomes the selection.
    wxClientDC dc(list);
    // Has to be the font the rows are drawn in, or the measured offset would miss the word.
    dc.SetFont(TestFonts().anagram);
    // The width of "Old We" puts the point inside "West", past its second letter, and y = 10 is
    // halfway down the 20 pixel row.
    wxPoint overWest(list->RowRect(0).x + kRowTextInset + dc.GetTextExtent("Old We").x, 10);
    // Building the menu also sets the selection and the current word. The menu is only returned,
    // not opened, so the test can read it without blocking.
    auto menu = list->BuildContextMenu(overWest);
    EXPECT_EQ(list->SelectedRows(), std::vector<std::size_t>({0}));
    EXPECT_EQ(list->CurrentWord(), "west");
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    // The gesture after each label is shown after a gap, not as an accelerator.
    EXPECT_EQ(menu->GetLabel(ID_ANAGRAM_LOOK_UP),
              "Look up &meaning of 'west' on web     Control+double-left-click");
    EXPECT_EQ(menu->GetLabel(ID_ANAGRAM_SHOW_AT_WORD),
              "Show 'west' at &Word Stage     Control+double-right-click");
    EXPECT_EQ(menu->GetLabel(ID_ANAGRAM_PREPARE),
              "&Prepare for weeded list...     double-left-click");
    // None of the four commands exists yet, so none is offered.
    for (int id : {ID_ANAGRAM_PREPARE, ID_ANAGRAM_SEND_STRAIGHT, ID_ANAGRAM_LOOK_UP,
                   ID_ANAGRAM_SHOW_AT_WORD}) {
        // No handlers have been set on the list so far, and an item without its handler is greyed.
        EXPECT_FALSE(menu->IsEnabled(id)) << id;
    }

    // With several rows selected over a selected row: the selection stays,
    // Prepare is greyed and the weeded items lose their shortcut text.
    bool prepared = false;
    // Only two of the handlers are filled in. Prepare takes a single row, which is why it needs
    // exactly one selected, while sending straight works on the whole selection.
    AnagramListCommands commands;
    commands.prepare = [&](std::size_t) { prepared = true; };
    commands.sendSelectedStraight = [] {};
    list->SetCommands(commands);
    list->SetSelected(1, true);
    auto several = list->BuildContextMenu(overWest);
    EXPECT_EQ(list->SelectedRows(), std::vector<std::size_t>({0, 1}));
    EXPECT_FALSE(several->IsEnabled(ID_ANAGRAM_PREPARE));
    EXPECT_TRUE(several->IsEnabled(ID_ANAGRAM_SEND_STRAIGHT));
    EXPECT_EQ(several->GetLabel(ID_ANAGRAM_PREPARE), "&Prepare for weeded list...");
    EXPECT_EQ(several->GetLabel(ID_ANAGRAM_SEND_STRAIGHT), "Send &straight to weeded list");
    list->ClearSelection();
    list->SetSelected(1, true);
    // One selected row and a handler: Prepare is offered again, so it was the number of rows that
    // greyed it before.
    auto single = list->BuildContextMenu(MiddleOf(list->RowRect(1)));
    EXPECT_TRUE(single->IsEnabled(ID_ANAGRAM_PREPARE));

    // Over an archive-style row without subwords: the letter run.
    list->BuildContextMenu(wxPoint(list->RowRect(2).x + kRowTextInset + 2, 45));
    // y = 45 lies in the third row, 40 to 59, and x is just inside its first letter. The run ends
    // at the space and keeps the case of the text, unlike "west" above.
    EXPECT_EQ(list->CurrentWord(), "Ascend");
    EXPECT_FALSE(prepared);
}

TEST(AnagramListTest, ASecondRightPressInTimeNeverOpensTheMenu) {
    FixedAnagrams source;
    source.Add("Old West action", 30);
    ListFrame frame;
    auto* list = new AnagramList(frame.Get(), wxID_ANY, source);
    list->SetRowCount(1);
    frame.Show(list);
    // The event goes straight to the window instead of through the simulator, so both presses are
    // handled at once and surely fall within the double-click time.
    auto press = [list] {
        wxMouseEvent event(wxEVT_RIGHT_DOWN);
        event.SetPosition(wxPoint(10, 5));
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
    };
    press();
    // A first press only starts the wait. The menu would open once the double-click time has
    // passed without another press.
    EXPECT_TRUE(list->RightClickPending());
    press();
    EXPECT_FALSE(list->RightClickPending());
    // Runs past the system's double-click time, so a wait that had not been cancelled would end
    // here and open the menu.
    RunFor(milliseconds(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 100));
    EXPECT_FALSE(list->RightClickPending());
}

}  // namespace
}  // namespace quorlax
