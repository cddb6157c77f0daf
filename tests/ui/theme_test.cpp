// The program under the light and the dark theme (this file runs twice, once
// with GTK_THEME=Adwaita:dark): the theme's text reads on the background tiles.
#include <wx/artprov.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/art_provider.h"
#include "app/screens/engine_sources.h"
#include "tests/ui/program_fixture.h"

namespace quorlax::test {
namespace {

double Luminance(unsigned char r, unsigned char g, unsigned char b) {
    auto linear = [](unsigned char c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The least contrast ratio (1..21) between `text` and any pixel of `picture`.
double LeastContrast(const wxBitmap& picture, const wxColour& text) {
    wxImage image = picture.ConvertToImage();
    double ink = Luminance(text.Red(), text.Green(), text.Blue());
    double least = 21.0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            double ground =
                Luminance(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            double ratio = (std::max(ink, ground) + 0.05) / (std::min(ink, ground) + 0.05);
            least = std::min(least, ratio);
        }
    }
    return least;
}

double Contrast(const wxColour& a, const wxColour& b) {
    double la = Luminance(a.Red(), a.Green(), a.Blue());
    double lb = Luminance(b.Red(), b.Green(), b.Blue());
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Labels given a ground of their own (the Search stage's figures) whose text
// does not read on it.
void CollectUnreadableLabels(wxWindow* window, std::vector<wxString>& unreadable) {
    for (wxWindow* child : window->GetChildren()) {
        auto* label = wxDynamicCast(child, wxStaticText);
        if (label && label->UseBgCol() &&
            Contrast(label->GetForegroundColour(), label->GetBackgroundColour()) < 4.5)
            unreadable.push_back(label->GetLabelText());
        CollectUnreadableLabels(child, unreadable);
    }
}

using ThemeTest = ProgramTest;

TEST_F(ThemeTest, TheThemesTextReadsOnEveryBackgroundTile) {
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    for (const char* tile : {kArtTileLetters, kArtTileSteel}) {
        SCOPED_TRACE(tile);
        wxBitmap picture = wxArtProvider::GetBitmap(tile, kProgramArtClient);
        ASSERT_TRUE(picture.IsOk());
        // 4.5 is the usual least contrast for body text.
        EXPECT_GE(LeastContrast(picture, text), 4.5);
    }
}

// Every stage's screen, for the eye: labels, figures and buttons on the tile.
TEST_F(ThemeTest, EveryStageScreenUnderTheTheme) {
    const char* theme = std::getenv("GTK_THEME");
    const std::string look =
        theme && std::string(theme).find(":dark") != std::string::npos ? "-dark" : "-light";
    Screenshot("theme-input" + look);
    ScanSubject("Clint Eastwood");
    Screenshot("theme-word" + look);
    Click(View().Button(Stage::Search));
    ASSERT_TRUE(RunUntil(
        [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); },
        std::chrono::minutes(5)));
    RunFor(std::chrono::milliseconds(300));
    Screenshot("theme-search" + look);
    std::vector<wxString> unreadable;
    CollectUnreadableLabels(&View(), unreadable);
    EXPECT_TRUE(unreadable.empty()) << unreadable.size() << " labels, the first \""
                                    << (unreadable.empty() ? wxString() : unreadable[0]) << "\"";
}

}  // namespace
}  // namespace quorlax::test
