// Texts shown whole at the program's first size: the compulsory bar's
// caption and the tall letters of the subject box; a window that fits the
// screen; the Input hint beside the panel's controls, never over them (this
// file runs a second time with GDK_SCALE=2, where a 1600 x 1000 screen holds
// 800 x 500).
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/statbox.h>

#include <cstdlib>
#include <set>
#include <string>

#include "tests/ui/program_fixture.h"
#include "tests/ui/toolkit_complaints.h"
#include "ui/dialogs/hint_window.h"
#include "ui/panels/compulsory_bar.h"

namespace quorlax::test {
namespace {

using CosmeticTest = ProgramTest;

TEST_F(CosmeticTest, TheSubjectBoxHoldsTallAccentedLetters) {
    wxTextCtrl* box = View().Input()->SubjectBox();
    box->ChangeValue(wxString::FromUTF8("\u00c1ngstr\u00f6m \u00c9lodie Bj\u00f6rk"));
    RunFor(std::chrono::milliseconds(200));
    const int line = box->GetTextExtent(wxString::FromUTF8("\u00c1\u00c9gy")).y;
    EXPECT_GE(box->GetSize().y, line + 8) << "line " << line;
    Screenshot("subject-tall-letters");
}

TEST_F(CosmeticTest, TheCompulsoryCaptionFitsAtTheFirstSize) {
    const char* scale = std::getenv("GDK_SCALE");
    if (scale && std::string(scale) == "2")
        GTEST_SKIP() << "an 800-pixel screen holds the Word panel, not the caption beside it";
    ScanSubject("Clint Eastwood");
    CompulsoryBar* bar = View().Compulsory();
    const int caption = bar->GetTextExtent("Compulsory (click to release)").x;
    EXPECT_GE(bar->GetSize().x, caption + 16)
        << "bar " << bar->GetSize().x << ", caption " << caption;
}

TEST_F(CosmeticTest, TheWindowAndItsMinimumFitTheScreen) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect frame = Frame().GetRect();
    EXPECT_LE(Frame().GetMinSize().y, area.height) << "minimum " << Frame().GetMinSize().y;
    EXPECT_LE(Frame().GetMinSize().x, area.width) << "minimum " << Frame().GetMinSize().x;
    EXPECT_TRUE(area.Contains(frame)) << frame.x << "," << frame.y << " " << frame.width << "x"
                                      << frame.height << " on " << area.width << "x" << area.height;
    const char* scale = std::getenv("GDK_SCALE");
    Screenshot(scale && std::string(scale) == "2" ? "first-window-scaled" : "first-window");
}

bool Within(wxWindow* ancestor, wxWindow* window) {
    for (; window; window = window->GetParent()) {
        if (window == ancestor)
            return true;
    }
    return false;
}

// Wherever the window is too small for the Input panel and its hint side by
// side, the hint covers none of the panel; the panel then scrolls, and every
// control the keyboard reaches comes into view.
TEST_F(CosmeticTest, TheInputHintCoversNoControlAndEveryControlComesIntoView) {
    InputPanel* panel = View().Input();
    HintWindow* hint = View().Hints();
    ASSERT_TRUE(hint->IsShowing());
    const wxSize screen = wxDisplay(0u).GetClientArea().GetSize();
    for (wxSize size : {Frame().GetSize(), wxSize(900, 620), wxSize(806, 553)}) {
        size.DecTo(screen);  // a scaled screen is smaller than these
        Frame().SetSize(size);
        RunFor(std::chrono::milliseconds(300));
        SCOPED_TRACE(std::to_string(Frame().GetSize().x) + "x" +
                     std::to_string(Frame().GetSize().y));
        EXPECT_FALSE(panel->GetRect().Intersects(hint->GetRect()))
            << "panel " << panel->GetRect().GetRight() << "," << panel->GetRect().GetBottom()
            << ", hint at " << hint->GetPosition().x << "," << hint->GetPosition().y;
        const wxRect shown(View().GetClientSize());
        EXPECT_TRUE(shown.Contains(panel->GetRect()));
        EXPECT_TRUE(shown.Contains(hint->GetRect()));
    }
    const char* scale = std::getenv("GDK_SCALE");
    Screenshot(scale && std::string(scale) == "2" ? "input-hint-scaled" : "input-hint-small");

    // Tab through the panel: each control that takes the keyboard is shown
    // whole inside what the panel shows.
    Click(panel->SubjectBox());
    wxUIActionSimulator keys;
    std::set<wxWindow*> reached;
    for (int step = 0; step < 80; ++step) {
        keys.Char(WXK_TAB);
        RunFor(std::chrono::milliseconds(60));
        wxWindow* focus = wxWindow::FindFocus();
        if (!focus)
            continue;  // inside a control wx does not know the parts of (a choice's list)
        if (!Within(panel, focus) || !reached.insert(focus).second)
            break;
        const wxRect client(panel->GetScreenPosition(), panel->GetClientSize());
        const wxRect place(focus->GetScreenPosition(), focus->GetSize());
        EXPECT_TRUE(client.Contains(place))
            << focus->GetClassInfo()->GetClassName() << " \"" << focus->GetLabel() << "\" at "
            << place.x - client.x << "," << place.y - client.y << " in " << client.width << "x"
            << client.height;
    }
    EXPECT_GT(reached.size(), 10u);
    Screenshot(scale && std::string(scale) == "2" ? "input-scrolled-scaled" : "input-scrolled");
}

// Beside the short list of a small screen the Word stage's hint keeps its
// check box and button whole, and its text no shorter than its scroll bar
// needs: the toolkit has nothing to complain about.
TEST_F(CosmeticTest, TheWordHintFitsItsRoomWithoutToolkitComplaints) {
    CapturedErrors errors;
    ScanSubject("Tom Cruise");
    RunFor(std::chrono::milliseconds(300));
    const std::string written = errors.Restore();
    std::fputs(written.c_str(), stderr);
    EXPECT_EQ(Complaints(written), "");
    HintWindow* hint = View().Hints();
    ASSERT_TRUE(hint->IsShowing());
    const wxRect inside(hint->GetClientSize());
    EXPECT_TRUE(inside.Contains(hint->DoNotShowAgain()->GetRect()));
    EXPECT_TRUE(inside.Contains(hint->CloseButton()->GetRect()));
    wxWindow* text = hint->Text();
    EXPECT_TRUE(!text->IsShown() || text->GetSize().y >= 3 * text->GetCharHeight())
        << "text " << text->GetSize().y << " high";
    const char* scale = std::getenv("GDK_SCALE");
    Screenshot(scale && std::string(scale) == "2" ? "word-hint-scaled" : "word-hint");
}

}  // namespace
}  // namespace quorlax::test
