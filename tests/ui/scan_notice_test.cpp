// What goes wrong during the scan without stopping it is told once: a
// selected custom dictionary that cannot be read is named with the reason.
#include <filesystem>

#include "tests/ui/program_fixture.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/panels/stage_button.h"

namespace quorlax::test {
namespace {

namespace fs = std::filesystem;
using ScanNoticeTest = ProgramTest;

TEST_F(ScanNoticeTest, UnreadableDictionaryIsNamedOnceAndTheScanGoesOn) {
    Frame().Close(true);
    RunUntil([this] { return !frame_; });
    folder_.AddDictionary("gone", "woodclint\n");
    SetUp();
    DictionaryCheckList* list = View().Input()->DictionaryListWindow();
    ASSERT_EQ(list->GetRowCount(), 1u);
    const wxRect row = list->RowRect(0);
    Click(list, wxPoint(row.x + 4, row.y + row.height / 2));
    ASSERT_TRUE(Engine().dictionaries.entries[0].selected);
    const std::string path = Engine().dictionaries.entries[0].path;
    fs::remove(path);

    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan()) << "status: " << Frame().GetStatusLine();
    RunFor(std::chrono::milliseconds(300));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Couldn't open " + path + ": No such file or directory");
    EXPECT_EQ(messages_.Messages()[0].caption, "Problem");
    EXPECT_GT(Engine().subwordTotal, 0);
    EXPECT_TRUE(Engine().notices.empty());
}

}  // namespace
}  // namespace quorlax::test
