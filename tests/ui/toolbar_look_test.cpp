// The toolbar as the user sees it: a tool that cannot be used looks greyed,
// whether its picture comes from the icon theme or from our own drawings.
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdlib>

#include "tests/ui/program_fixture.h"
#include "ui/ids.h"

namespace quorlax::test {
namespace {

// The darkest visible pixel's luminance, 0 (black) .. 1 (white).
double DarkestLuminance(const wxBitmap& bitmap) {
    wxImage image = bitmap.ConvertToImage();
    double darkest = 1.0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.HasAlpha() && image.GetAlpha(x, y) < 128)
                continue;
            double l = (0.2126 * image.GetRed(x, y) + 0.7152 * image.GetGreen(x, y) +
                        0.0722 * image.GetBlue(x, y)) /
                       255.0;
            darkest = std::min(darkest, l);
        }
    }
    return darkest;
}

using ToolbarLookTest = ProgramTest;

// The mean opacity of a picture, 0..255.
double MeanAlpha(const wxBitmap& bitmap) {
    wxImage image = bitmap.ConvertToImage();
    if (!image.HasAlpha())
        return 255.0;
    double sum = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            sum += image.GetAlpha(x, y);
    return sum / (image.GetWidth() * image.GetHeight());
}

// True when every visible pixel is a shade of grey.
bool AllGrey(const wxBitmap& bitmap) {
    wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.HasAlpha() && image.GetAlpha(x, y) == 0)
                continue;
            int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            if (std::abs(r - g) > 8 || std::abs(g - b) > 8)
                return false;
        }
    }
    return true;
}

TEST_F(ToolbarLookTest, EveryToolHasAGreyedPictureForWhenItIsDisabled) {
    wxToolBar* toolbar = Frame().GetToolBar();
    ASSERT_NE(toolbar, nullptr);
    Frame().CommandStateRefresh();
    int disabled = 0;
    for (size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
        if (tool->IsSeparator())
            continue;
        SCOPED_TRACE(tool->GetShortHelp().utf8_string());
        wxBitmap greyed = tool->GetDisabledBitmap();
        ASSERT_TRUE(greyed.IsOk());
        EXPECT_TRUE(AllGrey(greyed));
        // Faded too, for the theme's pictures that are grey already.
        EXPECT_LT(MeanAlpha(greyed), 0.6 * MeanAlpha(tool->GetNormalBitmap()));
        // An enabled picture must not look like a greyed one: in colour, or dark.
        wxBitmap normal = tool->GetNormalBitmap();
        EXPECT_TRUE(!AllGrey(normal) || DarkestLuminance(normal) < 0.3)
            << "darkest " << DarkestLuminance(normal);
        disabled += !toolbar->GetToolEnabled(tool->GetId());
    }
    // Nothing can be paused, continued, saved or shown yet at the start.
    EXPECT_GT(disabled, 0);
    RunFor(std::chrono::milliseconds(300));
    Screenshot("toolbar-disabled");
}

// While a search runs Pause can be used, and once paused Continue: both look it.
TEST_F(ToolbarLookTest, PauseAndContinueLookUsableWhenTheyAre) {
    ScanSubject("Marlene Dietrich and Gregory Peck");
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil([&] { return MenuEnabled(ID_PAUSE); }, std::chrono::minutes(2)));
    RunFor(std::chrono::milliseconds(300));
    Screenshot("toolbar-pause-enabled");
    Command(ID_PAUSE);
    ASSERT_TRUE(MenuEnabled(ID_CONTINUE));
    RunFor(std::chrono::milliseconds(300));
    Screenshot("toolbar-continue-enabled");
    Command(ID_CONTINUE);
}

}  // namespace
}  // namespace quorlax::test
