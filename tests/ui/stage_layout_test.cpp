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
    // Too narrow and too low to centre: pinned to the work area's corner.
    InputLayout tight = LayOutInput(Screen(wxSize(640, 380)), panel, false);
    EXPECT_EQ(tight.inputPanel.GetTopLeft(), wxPoint(76, 8));
    EXPECT_EQ(tight.inputPanel.GetSize(), panel);
    // The hint window shares the width and stands right beside the panel.
    InputLayout hinted = LayOutInput(Screen(wxSize(1200, 800), wxSize(200, 300)), panel, false);
    EXPECT_EQ(hinted.inputPanel.x, 200);
    EXPECT_EQ(hinted.hint, wxRect(800, hinted.inputPanel.y, 200, 300));
    // With no room beside the panel the hint stays whole at the right edge.
    InputLayout crowded = LayOutInput(Screen(wxSize(808, 500), wxSize(200, 300)), panel, false);
    EXPECT_EQ(crowded.inputPanel.x, 76);
    EXPECT_EQ(crowded.hint, wxRect(608, crowded.inputPanel.y, 200, 300));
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
