#include "app/stage_layout.h"

#include <gtest/gtest.h>

#include "app/window_geometry.h"
#include "settings/memory_settings_store.h"

namespace quorlax {
namespace {

ScreenMetrics Screen(wxSize view, wxSize hint = wxSize(0, 0), int strip = 0) {
    ScreenMetrics screen;
    screen.view = view;
    screen.workArea = wxPoint(76, 8);
    screen.hint = hint;
    screen.stripHeight = strip;
    return screen;
}

TEST(StageLayoutTest, InputPanelCentredButNeverLeftOfOrAboveTheWorkArea) {
    wxSize panel(600, 400);
    // Room to spare: centred across the view, a quarter of the spare height down.
    InputLayout wide = LayOutInput(Screen(wxSize(1200, 800)), panel, false);
    EXPECT_EQ(wide.inputPanel, wxRect(300, 8 + 100, 600, 400));
    // Too narrow and too low to centre: pinned to the work area's corner and
    // cut to the room there (it scrolls).
    InputLayout tight = LayOutInput(Screen(wxSize(640, 380)), panel, false);
    EXPECT_EQ(tight.inputPanel, wxRect(76, 8, 564, 372));
}

// The hint never covers the panel: beside it where the width allows, below it
// where only the height does, else at the right edge with the panel narrowed
// (it scrolls); neither runs past the view.
TEST(StageLayoutTest, InputHintBesideBelowOrAtTheEdgeNeverOverThePanel) {
    const wxSize panel(600, 400);
    struct Case {
        const char* name;
        wxSize view;
        wxRect panel;
        wxRect hint;
    } cases[] = {
        {"room beside: both centred together", wxSize(1200, 800), wxRect(200, 108, 600, 400),
         wxRect(800, 108, 200, 300)},
        {"room below only: the hint takes the panel's width under it", wxSize(808, 700),
         wxRect(104, 83, 600, 400), wxRect(104, 483, 600, 217)},
        {"no room: at the edge, the panel ends before it", wxSize(808, 500),
         wxRect(76, 33, 532, 400), wxRect(608, 33, 200, 300)},
        {"too low for either: both cut to the view's height", wxSize(700, 300),
         wxRect(76, 8, 424, 292), wxRect(500, 8, 200, 292)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenMetrics screen = Screen(c.view, wxSize(200, 300));
        screen.hintMinHeight = 150;
        const InputLayout layout = LayOutInput(screen, panel, false);
        EXPECT_EQ(layout.inputPanel, c.panel);
        EXPECT_EQ(layout.hint, c.hint);
        EXPECT_FALSE(layout.inputPanel.Intersects(layout.hint));
    }
}

TEST(StageLayoutTest, InputPanelTopLeftWhenAsked) {
    InputLayout layout = LayOutInput(Screen(wxSize(1200, 800)), wxSize(600, 400), true);
    EXPECT_EQ(layout.inputPanel, wxRect(76, 8, 600, 400));
}

TEST(StageLayoutTest, WordScreen) {
    WordLayout layout = LayOutWord(Screen(wxSize(1000, 700)), wxSize(500, 180));
    EXPECT_EQ(layout.wordPanel, wxRect(500, 520, 500, 180));
    EXPECT_EQ(layout.subwordList, wxRect(76, 8, 924, 512));
    EXPECT_EQ(layout.compulsoryBar, wxRect(76, 520, 424, 180));
    EXPECT_TRUE(layout.hint.IsEmpty());
    EXPECT_TRUE(layout.strip.IsEmpty());
}

TEST(StageLayoutTest, WordScreenWithStripAndHint) {
    WordLayout layout =
        LayOutWord(Screen(wxSize(1000, 700), wxSize(150, 90), 60), wxSize(500, 180));
    EXPECT_EQ(layout.strip, wxRect(76, 8, 924, 60));
    // The list starts 2 pixels under the strip and stops at the hint window.
    EXPECT_EQ(layout.subwordList, wxRect(76, 70, 774, 450));
    EXPECT_EQ(layout.hint, wxRect(850, 70, 150, 450));
}

TEST(StageLayoutTest, SearchScreen) {
    SearchLayout layout = LayOutSearch(Screen(wxSize(1000, 700)), wxSize(400, 120));
    EXPECT_EQ(layout.searchPanel, wxRect(600, 580, 400, 120));
    EXPECT_EQ(layout.anagramList, wxRect(76, 8, 924, 572));
    EXPECT_EQ(layout.progressPanel, wxRect(76, 580, 524, 120));
}

TEST(StageLayoutTest, WeedScreen) {
    WeedLayout layout = LayOutWeed(Screen(wxSize(1000, 700), wxSize(150, 90)), 120);
    // The weeded list spans the whole width; the hint only shortens the list below it.
    EXPECT_EQ(layout.weedList, wxRect(76, 8, 924, 120));
    EXPECT_EQ(layout.anagramList, wxRect(76, 128, 774, 572));
    EXPECT_EQ(layout.hint, wxRect(850, 128, 150, 572));
}

TEST(WindowGeometryTest, DefaultRectangle) {
    // Room for the Input panel and its hint side by side.
    EXPECT_EQ(DefaultWindowRect(wxRect(0, 0, 1600, 1000)), wxRect(270, 80, 1060, 640));
    // A smaller desktop: nine tenths of its width, never off its top-left.
    EXPECT_EQ(DefaultWindowRect(wxRect(0, 0, 1024, 768)), wxRect(52, 0, 921, 640));
    // A desktop smaller than the smallest window: the whole desktop.
    EXPECT_EQ(DefaultWindowRect(wxRect(0, 0, 640, 480)), wxRect(0, 0, 640, 480));
    // A desktop that does not start at the origin.
    EXPECT_EQ(DefaultWindowRect(wxRect(100, 50, 1024, 768)), wxRect(152, 38, 921, 640));
}

TEST(WindowGeometryTest, FirstShowUsesTheStoredRectangle) {
    MemorySettingsStore settings;
    FirstPlacement fresh = PlaceFirstShow(wxRect(0, 0, 1024, 768), settings);
    EXPECT_EQ(fresh.rect, wxRect(52, 0, 921, 640));
    EXPECT_FALSE(fresh.maximised);

    SaveWindowRect(settings, wxRect(30, 40, 900, 600));
    FirstPlacement saved = PlaceFirstShow(wxRect(0, 0, 1024, 768), settings);
    EXPECT_EQ(saved.rect, wxRect(30, 40, 900, 600));
    EXPECT_FALSE(saved.maximised);

    // A window saved as wide as the desktop (maximised) opens maximised,
    // with the default rectangle to return to.
    SaveWindowRect(settings, wxRect(0, 0, 1024, 740));
    FirstPlacement wide = PlaceFirstShow(wxRect(0, 0, 1024, 768), settings);
    EXPECT_TRUE(wide.maximised);
    EXPECT_EQ(wide.restored, wxRect(52, 0, 921, 640));
}

}  // namespace
}  // namespace quorlax
