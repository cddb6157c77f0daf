// Texts shown whole at the program's first size: the compulsory bar's
// caption and the tall letters of the subject box.
#include <wx/statbox.h>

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
    ScanSubject("Clint Eastwood");
    CompulsoryBar* bar = View().Compulsory();
    const int caption = bar->GetTextExtent("Compulsory (click to release)").x;
    EXPECT_GE(bar->GetSize().x, caption + 16)
        << "bar " << bar->GetSize().x << ", caption " << caption;
}

}  // namespace
}  // namespace quorlax::test
