// The toolbar as the user sees it: a tool that cannot be used looks greyed,
// whether its picture comes from the icon theme or from our own drawings.
#include <wx/toolbar.h>

#include <cstdlib>

#include "tests/ui/program_fixture.h"

namespace quorlax::test {
namespace {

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
        disabled += !toolbar->GetToolEnabled(tool->GetId());
    }
    // Nothing can be paused, continued, saved or shown yet at the start.
    EXPECT_GT(disabled, 0);
    RunFor(std::chrono::milliseconds(300));
    Screenshot("toolbar-disabled");
}

}  // namespace
}  // namespace quorlax::test
