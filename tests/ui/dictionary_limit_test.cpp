// More custom dictionaries than the list holds: the program names the ones
// it leaves out, at start-up and after "Refresh list", instead of dropping
// them unseen.
#include <wx/button.h>

#include <string>

#include "engine/lexicon/custom_dictionary.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/panels/input_panel.h"

namespace quorlax::test {
namespace {

class DictionaryLimitTest : public ProgramTest {
  protected:
    // d0000 .. d1009: by name, the last ten are past the limit.
    void AddManyDictionaries() {
        for (int i = 0; i < 1010; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "d%04d", i);
            folder_.AddDictionary(name, "cat,N\n");
        }
    }

    std::string Expected() const {
        return "Only the first 1000 custom dictionaries of " + folder_.Path() +
               "dictionaries/, by name, can be listed; 10 are left out: d1000, d1001, d1002, "
               "d1003, d1004, d1005, d1006, d1007, d1008, d1009.";
    }
};

TEST_F(DictionaryLimitTest, LeftOutDictionariesAreNamedAfterRefreshAndAtStart) {
    AddManyDictionaries();
    auto* refresh = dynamic_cast<wxButton*>(View().Input()->FindWindow(IDC_REFRESH_DICTIONARIES));
    ASSERT_TRUE(refresh);
    Click(refresh);
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }));
    EXPECT_EQ(Engine().dictionaries.entries.size(), 1000u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Warning");
    EXPECT_EQ(messages_.Messages()[0].text.utf8_string(), Expected());

    messages_.Clear();
    Restart();
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }));
    EXPECT_EQ(messages_.Messages()[0].text.utf8_string(), Expected());
    EXPECT_EQ(messages_.Messages().size(), 1u);
}

}  // namespace
}  // namespace quorlax::test
