// Texts shown whole at the program's first size: the compulsory bar's
// caption and the tall letters of the subject box; and a window that fits the
// screen (this file runs a second time with GDK_SCALE=2, where a 1600 x 1200
// screen holds 800 x 600).
#include <wx/display.h>
#include <wx/statbox.h>

#include <cstdlib>
#include <string>

#include "tests/ui/program_fixture.h"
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

}  // namespace
}  // namespace quorlax::test
