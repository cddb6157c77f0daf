// The Alt keys of the Input screen: each letter belongs to one control or one
// menu of the bar, and pressing it reaches that one. Runs under a window
// manager (QUORLAX_WINDOW_MANAGER) for real keyboard focus.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>

#include <cctype>
#include <map>

#include "tests/ui/program_fixture.h"
#include "ui/ids.h"

namespace quorlax::test {
namespace {

// The letter after a single '&' of a label, or 0.
char MnemonicOf(const wxString& label) {
    std::string text = label.utf8_string();
    // The bound on i + 1 keeps the read of the next character inside the text, so an empty label
    // or a trailing '&' gives 0. In "Fish && C&hips" the doubled sign is stepped over as a literal
    // one and the result is 'h'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Walks the whole window tree below `window`. The multimap keeps labels that share a letter side
// by side, where a map would drop the second.
void CollectMnemonics(wxWindow* window, std::multimap<char, wxString>& found) {
    for (wxWindow* child : window->GetChildren()) {
        if (char letter = MnemonicOf(child->GetLabel()))
            found.emplace(letter, child->GetLabel());
        CollectMnemonics(child, found);
    }
}

using MnemonicTest = ProgramTest;

TEST_F(MnemonicTest, EveryAltLetterOfTheInputScreenIsUsedOnce) {
    std::multimap<char, wxString> found;
    wxMenuBar* bar = Frame().GetMenuBar();
    // Titles go in without a check for 0, so two menus lacking an Alt letter would meet under that
    // key and fail as duplicates.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        found.emplace(MnemonicOf(bar->GetMenuLabel(i)), bar->GetMenuLabel(i));
    CollectMnemonics(View().Input(), found);
    for (const auto& [letter, label] : found) {
        EXPECT_EQ(found.count(letter), 1u) << "Alt+" << letter << " on \"" << label << "\"";
    }
}

TEST_F(MnemonicTest, AltKeysOpenTheirMenuOrReachTheirControl) {
    wxMenuBar* bar = Frame().GetMenuBar();
    wxUIActionSimulator keys;
    Click(View().Input()->SubjectBox());
    for (const char* menu : {"Save", "View", "Print"}) {
        SCOPED_TRACE(menu);
        wxMenu* expected = bar->GetMenu(static_cast<size_t>(bar->FindMenu(menu)));
        wxMenu* seen = nullptr;
        auto watch = [&](wxMenuEvent& event) {
            event.Skip();
            // A later opening, such as a submenu's, must not replace the menu that the key opened
            // first.
            if (!seen)
                seen = event.GetMenu();
        };
        Frame().Bind(wxEVT_MENU_OPEN, watch);
        // Takes the Alt letter to be the first of the title: 's', 'v' and 'p'.
        keys.Char(std::tolower(menu[0]), wxMOD_ALT);
        EXPECT_TRUE(RunUntil([&] { return seen != nullptr; }, std::chrono::seconds(5)));
        EXPECT_EQ(seen, expected);
        if (std::string(menu) == "Save")
            Screenshot("alt-s-opens-save");
        // A menu left open would take the next Alt key itself.
        keys.Char(WXK_ESCAPE);
        RunFor(std::chrono::milliseconds(300));
        // Unbind has to get the same `watch` object; it refers to `seen`, which ends with this
        // pass of the loop.
        Frame().Unbind(wxEVT_MENU_OPEN, watch);
    }
    auto* vulgar = wxDynamicCast(View().Input()->FindWindow(IDC_VULGAR), wxCheckBox);
    auto* pressure = wxDynamicCast(View().Input()->FindWindow(IDC_PRESSURE), wxChoice);
    ASSERT_TRUE(vulgar && pressure);
    const bool vulgarBefore = vulgar->GetValue();
    keys.Char('d', wxMOD_ALT);
    // Either effect counts as reaching the check box: a changed value or the focus.
    EXPECT_TRUE(RunUntil([&] { return vulgar->GetValue() != vulgarBefore || vulgar->HasFocus(); },
                         std::chrono::seconds(5)));
    keys.Char('c', wxMOD_ALT);
    EXPECT_TRUE(RunUntil([&] { return pressure->HasFocus(); }, std::chrono::seconds(5)));
    auto* keep = View().Input()->FindWindow(IDC_KEEP_COUNT);
    keys.Char('k', wxMOD_ALT);
    EXPECT_TRUE(RunUntil([&] { return keep->HasFocus(); }, std::chrono::seconds(5)));
}

}  // namespace
}  // namespace quorlax::test
