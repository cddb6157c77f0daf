// The main window under a real window manager (the ctest entry of this file
// sets QUORLAX_WINDOW_MANAGER): its remembered place, a place no screen
// shows, and the smallest window the user can make of it.
#include <wx/display.h>
#include <wx/statbox.h>

#include "app/window_geometry.h"
#include "settings/settings_keys.h"
#include "tests/ui/program_fixture.h"
#include "ui/panels/input_panel.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

class WindowPlaceTest : public ProgramTest {
  protected:
    // Closes the program, stores `rect` as the remembered place and starts
    // it again.
    void RestartAt(const wxRect& rect) {
        Frame().Close(true);
        RunUntil([this] { return !frame_; });
        SaveWindowRect(settings_, rect);
        SetUp();
    }
};

TEST_F(WindowPlaceTest, TheRememberedPlaceIsRestoredAndSavedBack) {
    const wxRect remembered(300, 250, 900, 640);
    RestartAt(remembered);
    EXPECT_TRUE(RunUntil([&] { return Frame().GetPosition() == remembered.GetPosition(); },
                         std::chrono::seconds(5)))
        << "at " << Frame().GetPosition().x << "," << Frame().GetPosition().y;
    EXPECT_EQ(Frame().GetSize(), remembered.GetSize());

    // Closed without a move: the same place is saved, not the manager's.
    Frame().Close(true);
    RunUntil([this] { return !frame_; });
    EXPECT_EQ(setting::kPositionX.Read(settings_), remembered.x);
    EXPECT_EQ(setting::kPositionY.Read(settings_), remembered.y);
}

TEST_F(WindowPlaceTest, APlaceOffEveryScreenIsBroughtOntoTheScreen) {
    RestartAt(wxRect(-5000, 9000, 900, 640));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    RunFor(milliseconds(500));
    const wxRect shown = Frame().GetRect();
    EXPECT_TRUE(screen.Contains(shown.GetTopLeft())) << "at " << shown.x << "," << shown.y;
    Frame().Close(true);
    RunUntil([this] { return !frame_; });
    EXPECT_TRUE(screen.Contains(
        wxPoint(setting::kPositionX.Read(settings_), setting::kPositionY.Read(settings_))));
}

TEST(WindowGeometryTest, OntoVisibleDisplay) {
    const std::vector<wxRect> screens = {wxRect(0, 0, 1600, 1200), wxRect(1600, 0, 1024, 768)};
    struct {
        const char* name;
        wxRect window;
        wxRect expect;
    } cases[] = {
        {"on the first screen", wxRect(100, 100, 800, 600), wxRect(100, 100, 800, 600)},
        {"on the second screen", wxRect(1700, 50, 800, 600), wxRect(1700, 50, 800, 600)},
        {"partly off, its top still shown", wxRect(1500, -10, 800, 600),
         wxRect(1500, -10, 800, 600)},
        {"far off to the left and below", wxRect(-5000, 9000, 800, 600), wxRect(0, 600, 800, 600)},
        {"above every screen", wxRect(200, -700, 800, 600), wxRect(200, 0, 800, 600)},
        {"beyond the right of the last", wxRect(9000, 100, 800, 600), wxRect(800, 100, 800, 600)},
        {"larger than the screen", wxRect(-3000, -3000, 2000, 1500), wxRect(0, 0, 2000, 1500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OntoVisibleDisplay(c.window, screens), c.expect);
    }
}

// Every control that is shown lies inside the view's client area (the
// frames of control groups are no controls: the toolkit draws them a few
// pixels taller than the layout reckons).
void ExpectAllReachable(wxWindow* view, wxWindow* window) {
    const wxRect visible(view->GetScreenPosition(), view->GetClientSize());
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown())
            continue;
        if (wxDynamicCast(child, wxStaticBox)) {
            ExpectAllReachable(view, child);
            continue;
        }
        const wxRect place(child->GetScreenPosition(), child->GetSize());
        EXPECT_TRUE(visible.Contains(place))
            << child->GetClassInfo()->GetClassName() << " \"" << child->GetLabel() << "\" at "
            << place.x << "," << place.y << " " << place.width << "x" << place.height;
        ExpectAllReachable(view, child);
    }
}

TEST_F(WindowPlaceTest, TheSmallestWindowShowsTheWholeInputPanel) {
    Frame().SetClientSize(Frame().GetMinClientSize());
    RunFor(milliseconds(500));
    EXPECT_EQ(Frame().GetClientSize(), Frame().GetMinClientSize());
    ExpectAllReachable(&View(), View().Input());
    Screenshot("input-minimum-size");
}

}  // namespace
}  // namespace quorlax::test
