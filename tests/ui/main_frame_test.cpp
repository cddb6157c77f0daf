// The main frame and the view around the stages: menus, toolbar, status
// bar, caption, first showing and the remembered place, the stage buttons'
// pictures, the custom dictionary list of the Input screen, the splash window.
#include <wx/menu.h>
#include <wx/splash.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <fstream>
#include <functional>
#include <set>

#include "app/window_geometry.h"
#include "engine/lexicon/custom_dictionary.h"
#include "settings/settings_keys.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/panels/stage_button.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;
using MainFrameTest = ProgramTest;

TEST_F(MainFrameTest, MenusCarryTheirCommands) {
    wxMenuBar* bar = Frame().GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    const char* titles[] = {"&File", "&View", "S&tage", "&Save", "&Print", "&Help"};
    // Titles are compared with their ampersands, so the access keys are tested along with the
    // words.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    // Labels such as "&Print..." and "Pre&view" occur three times, so an item can only be told
    // apart by its command number.
    struct {
        int number;
        const char* label;
    } items[] = {
        {32793, "&Pause"},
        {32794, "Con&tinue"},
        {32789, "&Abort Search"},
        {57606, "P&rint Setup..."},
        {32792, "&Options..."},
        {32797, "&Email report..."},
        {32796, "&Copy report"},
        {57665, "E&xit"},
        {59392, "&Toolbar"},
        {59393, "&Status Bar"},
        {32768, "&Input"},
        {32769, "Wo&rd"},
        {32770, "&Search"},
        {32771, "&Weed"},
        {32785, "Save &Report..."},
        {32795, "Save &HTML..."},
        {32786, "Save &Subwords..."},
        {32787, "Save Raw &Anagrams..."},
        {32781, "&Print..."},
        {32782, "Pre&view"},
        {32779, "&Print..."},
        {32780, "Pre&view"},
        {32777, "&Print..."},
        {32778, "Pre&view"},
        {57666, "&Help Topics"},
        {57670, "Help on this &stage (F1)"},
        {32799, "&Reset hint windows"},
        {57664, "&About Quorlax..."},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.number);
        // The number is turned into the program's own id to find the item, and the item's id is
        // turned back below, so the mapping is tested in both directions.
        wxMenuItem* found = bar->FindItem(FromCommandNumber(item.number));
        ASSERT_NE(found, nullptr);
        // The menu text, without the shortcut shown beside it.
        EXPECT_EQ(found->GetItemLabel().BeforeFirst('\t'), item.label);
        EXPECT_EQ(CommandNumber(found->GetId()), item.number);
    }
    // The desktop's usual keys beside the menu texts.
    const std::pair<int, const char*> shortcuts[] = {{ID_COPY_REPORT, "Ctrl+C"},
                                                     {ID_APP_EXIT, "Ctrl+Q"},
                                                     {ID_SAVE_REPORT, "Ctrl+S"},
                                                     {ID_PRINT_REPORT, "Ctrl+P"}};
    // An item's full label is its text, a tab and the keys, so the part after the first tab is the
    // shortcut.
    for (const auto& [id, keys] : shortcuts)
        EXPECT_EQ(bar->FindItem(id)->GetItemLabel().AfterFirst('\t'), keys) << CommandNumber(id);
    EXPECT_EQ(bar->FindItem(ID_RESET_HINTS)->GetHelp(), "All hints will be displayed again.");
}

// Every command a person can reach (a menu item, a tool, the F1 keys) is one
// row of the frame's command table, and no command is bound twice.
TEST_F(MainFrameTest, EveryCommandHasOneRowInTheCommandTable) {
    // These two are put in by hand, because they are reached by keys and the walk below sees only
    // menus and tools.
    std::set<int> reachable = {ID_HELP, ID_CONTEXT_HELP};
    // A std::function rather than a plain lambda, because it calls itself for submenus.
    std::function<void(const wxMenu&)> collect = [&](const wxMenu& menu) {
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            // An item that opens a submenu is no command itself, so only its contents are
            // collected.
            if (item->IsSubMenu()) {
                collect(*item->GetSubMenu());
            } else if (!item->IsSeparator()) {
                reachable.insert(item->GetId());
            }
        }
    };
    wxMenuBar* bar = Frame().GetMenuBar();
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        collect(*bar->GetMenu(i));
    wxToolBar* toolbar = Frame().GetToolBar();
    for (std::size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
        if (!tool->IsSeparator())
            reachable.insert(tool->GetId());
    }

    const std::vector<int>& rows = Frame().CommandIds();
    // The set drops repeats, so it comes out smaller than the list exactly when some id has two
    // rows.
    const std::set<int> tabled(rows.begin(), rows.end());
    EXPECT_EQ(tabled.size(), rows.size()) << "a command has two rows";
    // Compared both ways: a reachable command without a row would do nothing, and a row that
    // nothing reaches would be left over.
    for (int id : reachable)
        EXPECT_TRUE(tabled.count(id)) << "no row for command " << CommandNumber(id);
    for (int id : tabled)
        EXPECT_TRUE(reachable.count(id)) << "no way to command " << CommandNumber(id);
}

TEST_F(MainFrameTest, AlwaysAvailableCommandsAreEnabled) {
    // Brings the menu items up to date at once, so that the checks read the present state.
    Frame().CommandStateRefresh();
    for (int id : {ID_STAGE_INPUT, ID_STAGE_WORD, ID_STAGE_SEARCH, ID_STAGE_WEED, ID_OPTIONS,
                   ID_APP_EXIT, ID_RESET_HINTS, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_HELP_TOPICS,
                   ID_APP_ABOUT, ID_PRINT_SETUP}) {
        EXPECT_TRUE(Frame().GetMenuBar()->IsEnabled(id)) << CommandNumber(id);
    }
    // The radio mark follows the target stage.
    EXPECT_TRUE(Frame().GetMenuBar()->IsChecked(ID_STAGE_INPUT));
    TypeSubject("Clint Eastwood");
    // The target changes as soon as the command is given, while the scan may still be running.
    // That is why the marks are checked before the wait.
    Command(ID_STAGE_WORD);
    Frame().CommandStateRefresh();
    EXPECT_TRUE(Frame().GetMenuBar()->IsChecked(ID_STAGE_WORD));
    EXPECT_FALSE(Frame().GetMenuBar()->IsChecked(ID_STAGE_INPUT));
    EXPECT_TRUE(View().Button(Stage::Word)->IsTarget());
    // Lets the scan finish, so the test does not end in the middle of it.
    ASSERT_TRUE(WaitForScan());
}

TEST_F(MainFrameTest, ToolbarAndStatusBar) {
    wxToolBar* toolbar = Frame().GetToolBar();
    ASSERT_NE(toolbar, nullptr);
    // The tools from left to right. Separators are counted on their own below, so a gap more or
    // less does not upset the comparison of ids.
    const int tools[] = {ID_SAVE_REPORT, ID_PRINT_REPORT, ID_COPY_REPORT, ID_EMAIL_REPORT, ID_PAUSE,
                         ID_CONTINUE,    ID_OPTIONS,      ID_APP_ABOUT,   ID_HELP_TOPICS};
    std::vector<int> ids;
    int gaps = 0;
    for (std::size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
        if (tool->IsSeparator()) {
            ++gaps;
        } else {
            ids.push_back(tool->GetId());
            EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << tool->GetId();
        }
    }
    EXPECT_EQ(ids, std::vector<int>(std::begin(tools), std::end(tools)));
    EXPECT_EQ(gaps, 4);

    wxStatusBar* status = Frame().GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(Frame().GetStatusLine(), CMainFrame::kIdleStatus);

    // Hiding the toolbar gives the view its room; the menu item follows.
    int viewHeight = View().GetSize().y;
    Command(ID_VIEW_TOOLBAR);
    // The layout follows through the event loop, so the test waits for both the hidden bar and the
    // taller view before it checks them.
    RunUntil([&] { return !toolbar->IsShown() && View().GetSize().y > viewHeight; });
    EXPECT_FALSE(toolbar->IsShown());
    EXPECT_GT(View().GetSize().y, viewHeight);
    Frame().CommandStateRefresh();
    EXPECT_FALSE(Frame().GetMenuBar()->IsChecked(ID_VIEW_TOOLBAR));
    Command(ID_VIEW_TOOLBAR);
    // The toolbar comes back while the status bar goes, which shows that the two are switched
    // independently.
    Command(ID_VIEW_STATUS_BAR);
    RunUntil([&] { return toolbar->IsShown() && !status->IsShown(); });
    EXPECT_TRUE(toolbar->IsShown());
    EXPECT_FALSE(status->IsShown());
    // Shown again, so both bars end as they began.
    Command(ID_VIEW_STATUS_BAR);
}

TEST_F(MainFrameTest, FirstShowingUsesTheDefaultRectangleAndTheFrameRemembersItsPlace) {
    // An empty store on the 1600 x 1200 test screen: centred, a tenth up.
    wxRect expected = DefaultWindowRect(wxRect(0, 0, 1600, 1200));
    // Across, (1600 - 1060) / 2 = 270. Down, the centre would be (1200 - 640) / 2 = 280, and a
    // tenth of 1200 less gives 160.
    EXPECT_EQ(expected, wxRect(270, 160, 1060, 640));
    EXPECT_EQ(Frame().GetRect(), expected);
    wxSize minimum = Frame().GetMinClientSize();
    // The smallest client area still has to reach past the corner of the work area, whose place
    // the view decides.
    EXPECT_GT(minimum.x, View().WorkArea().x);
    EXPECT_GE(minimum.y, View().WorkArea().GetBottom());

    // Moved and resized, closed, started again: the same place.
    Frame().SetSize(wxRect(120, 80, 1000, 700));
    RunFor(milliseconds(200));
    // Read back rather than assumed, because the window system may grant a slightly different
    // rectangle from the one asked for.
    wxRect moved = Frame().GetRect();
    Frame().Close(true);
    // The stored place is read only after the frame is gone, when closing has had its chance to
    // write it.
    RunUntil([this] { return !frame_; });
    EXPECT_EQ(setting::kPositionX.Read(settings_), moved.x);
    EXPECT_EQ(setting::kPositionWidth.Read(settings_), moved.width);
    // Starts the program again on the same settings object, so the place can only come from what
    // was stored at closing.
    SetUp();
    EXPECT_EQ(Frame().GetRect(), moved);
    EXPECT_FALSE(Frame().IsMaximized());

    // The window grows and shrinks with the frame; the input panel stays whole.
    Frame().SetSize(wxSize(1400, 1000));
    RunFor(milliseconds(200));
    wxRect input = View().Input()->GetRect();
    EXPECT_GE(input.x, View().WorkArea().x);
    EXPECT_LE(input.GetRight(), View().GetClientSize().x);
}

// The picture names, on the Word button: SCANU at rest, SCANUH under the pointer, SCANLD when its
// stage is both shown and target, SCANLU when shown but no longer target, SCANLUH for that under
// the pointer.
TEST_F(MainFrameTest, StageButtonPicturesFollowThePointerAndTheStage) {
    StageButton* input = View().Button(Stage::Input);
    StageButton* word = View().Button(Stage::Word);
    StageButton* search = View().Button(Stage::Search);
    wxUIActionSimulator mouse;
    // Moves the real pointer to the middle of the window and lets the events run, since the
    // picture changes only when they are handled.
    auto hover = [&](wxWindow* window) {
        mouse.MouseMove(window->GetScreenPosition() + window->GetSize() / 2);
        RunFor(milliseconds(80));
    };
    hover(word);
    EXPECT_EQ(word->CurrentPictureName(), "SCANUH");
    // Moving over the view itself drops every hover picture.
    mouse.MouseMove(View().GetScreenPosition() + wxPoint(4, View().GetSize().y - 4));
    RunFor(milliseconds(80));
    EXPECT_EQ(word->CurrentPictureName(), "SCANU");
    // The shown Input button does not change under the pointer.
    hover(input);
    EXPECT_EQ(input->CurrentPictureName(), "INPUTLD");

    TypeSubject("Clint Eastwood");
    Click(word);
    ASSERT_TRUE(WaitForScan());
    // The shown, target Word button is down; once another stage is the
    // target it is lit, and lit-and-hovered under the pointer.
    EXPECT_EQ(word->CurrentPictureName(), "SCANLD");
    EXPECT_EQ(input->CurrentPictureName(), "INPUTU");
    // Changes only this button's mark, so Word stays the shown stage while the button behaves as
    // if another were the target.
    word->SetTarget(false);
    mouse.MouseMove(View().GetScreenPosition() + wxPoint(4, View().GetSize().y - 4));
    RunFor(milliseconds(80));
    EXPECT_EQ(word->CurrentPictureName(), "SCANLU");
    hover(word);
    EXPECT_EQ(word->CurrentPictureName(), "SCANLUH");
    // Search was neither shown, target nor hovered at any time, so it still has its resting
    // picture.
    EXPECT_EQ(search->CurrentPictureName(), "SEARCHU");
}

TEST_F(MainFrameTest, StageButtonsWorkFromTheKeyboard) {
    TypeSubject("Clint Eastwood");
    // The space bar presses whichever button has the focus, so no mouse is involved in changing
    // the stage.
    View().Button(Stage::Word)->SetFocus();
    wxUIActionSimulator().Char(WXK_SPACE);
    ASSERT_TRUE(WaitForScan());
    EXPECT_EQ(Controller().ShownStage(), Stage::Word);
}

TEST_F(MainFrameTest, RefreshListRereadsTheDictionariesFolder) {
    // The fixture has already started the program without these dictionaries. It is closed and
    // started again so that they are in the folder from the outset.
    Frame().Close(true);
    RunUntil([this] { return !frame_; });
    folder_.AddDictionary("names", "bob\n");
    folder_.AddDictionary("places", "york\n");
    SetUp();
    DictionaryCheckList* list = View().Input()->DictionaryListWindow();
    ASSERT_EQ(list->GetRowCount(), 2u);
    EXPECT_EQ(list->RowText(0), "names");
    wxRect first = list->RowRect(0);
    Click(list, wxPoint(first.x + 4, first.y + first.height / 2));  // checks "names"
    // Without a checked entry here, the last loop would pass even if the refresh kept the checks.
    ASSERT_TRUE(Engine().dictionaries.entries[0].selected);
    folder_.AddDictionary("slang", "gaff\n");
    Click(View().Input()->FindWindow(IDC_REFRESH_DICTIONARIES));
    ASSERT_EQ(list->GetRowCount(), 3u);
    EXPECT_EQ(list->RowText(2), "slang");
    for (const auto& dictionary : Engine().dictionaries.entries) {
        // Reading the folder again brings in the new dictionary and clears every check, the one on
        // "names" included.
        EXPECT_FALSE(dictionary.selected) << dictionary.name;
    }
}

// The ordinary start: a splash window first, closed by the first key press,
// which does nothing else; the main window follows after its pause.
class SplashTest : public testing::Test {
  protected:
    // Unlike the other fixture, this one does not start the program: the test does so itself, to
    // catch the splash window before the main one.
    ScratchProgramFolder folder_;
    MemorySettingsStore settings_;
    MessageRecorder messages_;
};

TEST_F(SplashTest, AKeyPressClosesTheSplashAndIsConsumed) {
    StartOptions options;
    options.programDirectory = folder_.Path();
    // The pause has to outlast the 300 ms run below, so that the splash is up while the main
    // window is still hidden.
    options.firstShowDelayMs = 1000;
    ASSERT_TRUE(App().StartMainWindow(options, settings_));
    wxWeakRef<CMainFrame> frame = App().Frame();
    RunFor(milliseconds(300));
    wxSplashScreen* splash = nullptr;
    // The test holds no pointer to the splash window, so it looks through wxWidgets' list of all
    // top-level windows.
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = wxDynamicCast(window, wxSplashScreen))
            splash = found;
    }
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsShown());
    EXPECT_FALSE(frame->IsShown()) << "the main window waits for its pause";
    // Paints at once, so the picture is complete when the screenshot is taken.
    splash->Update();
    Screenshot("splash", false);

    // Keys go to the window under the pointer on a display without a
    // window manager.
    wxUIActionSimulator keys;
    keys.MouseMove(splash->GetScreenPosition() + splash->GetSize() / 2);
    RunFor(milliseconds(50));
    keys.Char('x');
    RunFor(milliseconds(200));
    bool splashLeft = false;
    for (wxWindow* window : wxTopLevelWindows) {
        // A closed window can stay in the list until it is deleted, so only one that is still
        // shown counts as left.
        if (wxDynamicCast(window, wxSplashScreen) && window->IsShown())
            splashLeft = true;
    }
    EXPECT_FALSE(splashLeft);
    // The weak reference is tested first, because the frame could be gone and must not be touched
    // then.
    ASSERT_TRUE(RunUntil([&] { return frame && frame->IsShown(); }, std::chrono::seconds(5)));
    // The subject box is where typed text would end up. It is empty, so the "x" was used up by the
    // splash window.
    EXPECT_EQ(frame->View()->Input()->SubjectBox()->GetValue(), "");
    frame->Close(true);
    RunUntil([&] { return !frame; });
}

// Ctrl+Q and Ctrl+W, pressed as a person would, end the program.
TEST_F(MainFrameTest, CtrlQAndCtrlWCloseTheMainWindow) {
    for (char key : {'Q', 'W'}) {
        SCOPED_TRACE(key);
        // With the focus in a text box the keys first meet a control that handles Ctrl
        // combinations of its own, and the shortcut still has to get through.
        View().Input()->SubjectBox()->SetFocus();
        RunFor(milliseconds(200));
        wxUIActionSimulator keys;
        keys.Char(key, wxMOD_CONTROL);
        EXPECT_TRUE(RunUntil([&] { return !frame_; }, std::chrono::seconds(10)));
        // The first key has ended the program, so a new one is needed for the second. If the
        // window failed to close, the running one is kept.
        if (!frame_)
            StartProgram();
    }
}

}  // namespace
}  // namespace quorlax::test
