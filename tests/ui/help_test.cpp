// The help book and the ways of reaching it: the built book holds every page
// the program opens and every link inside it resolves; F1 on a stage, F1 on
// an open menu, Help Topics and context help ask the viewer for the right
// page; the about box.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/frame_help.h"
#include "tests/ui/program_fixture.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/add_word_dialog.h"
#include "ui/help/help_book.h"
#include "ui/help/help_pages.h"
#include "ui/ids.h"
#include "ui/lists/subword_list.h"
#include "ui/panels/stage_button.h"
#include "ui/panels/word_panel.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

// The members of the built book, by name.
std::map<std::string, std::string> ReadBook() {
    std::map<std::string, std::string> members;
    wxFFileInputStream file(wxString::FromUTF8(BuiltProgramDirectory() + kHelpBookFile));
    if (!file.IsOk())
        return members;
    wxZipInputStream zip(file);
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        std::ostringstream text;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            text.write(buffer, static_cast<std::streamsize>(zip.LastRead()));
        members[entry->GetName().ToStdString()] = text.str();
    }
    return members;
}

// Every value of `pattern`'s first group in `text`.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::regex re(pattern, std::regex::icase);
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1]);
    return found;
}

class HelpBookTest : public testing::Test {
  protected:
    void SetUp() override {
        book_ = ReadBook();
        ASSERT_FALSE(book_.empty()) << "no help book in " << BuiltProgramDirectory();
    }
    bool Has(const std::string& name) const { return book_.count(name) != 0; }

    std::map<std::string, std::string> book_;
};

TEST_F(HelpBookTest, HoldsEveryPageTheProgramOpens) {
    for (std::string_view page : ProgramHelpPages())
        EXPECT_TRUE(Has(std::string(page))) << page;

    // The project lists exactly the book's pages.
    ASSERT_TRUE(Has("quorlax.hhp"));
    std::istringstream in(book_["quorlax.hhp"]);
    std::set<std::string> inFiles;
    bool files = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind('[', 0) == 0)
            files = line == "[FILES]";
        else if (files && !line.empty())
            inFiles.insert(line);
    }
    std::set<std::string> pages;
    for (const auto& [name, text] : book_) {
        if (name.ends_with(".html"))
            pages.insert(name);
    }
    EXPECT_EQ(inFiles, pages);
}

TEST_F(HelpBookTest, ContextNumbersLeadToTheirPages) {
    ASSERT_TRUE(Has("quorlax.hhc"));
    std::regex item(
        R"re(<param name="Local" value="([^"]+)">\s*<param name="ID" value="(\d+)">)re");
    std::map<int, std::string> byNumber;
    const std::string& contents = book_["quorlax.hhc"];
    for (auto it = std::sregex_iterator(contents.begin(), contents.end(), item);
         it != std::sregex_iterator(); ++it)
        byNumber[std::stoi((*it)[2])] = (*it)[1];
    EXPECT_EQ(byNumber[kHelpContextIndex], help_page::kIndex);
    for (Stage stage : {Stage::Input, Stage::Word, Stage::Search, Stage::Weed})
        EXPECT_EQ(byNumber[StageHelpContext(stage)], StageHelpPage(stage));
}

TEST_F(HelpBookTest, EveryLinkResolves) {
    int links = 0;
    for (const auto& [name, text] : book_) {
        std::vector<std::string> targets;
        if (name.ends_with(".html"))
            targets = Matches(text, R"re(<a\s+href="([^"]*)")re");
        else if (name == "quorlax.hhc" || name == "quorlax.hhk")
            targets = Matches(text, R"re(<param name="Local" value="([^"]*)")re");
        for (std::string target : targets) {
            if (target.starts_with("http://") || target.starts_with("https://"))
                continue;
            ++links;
            target = target.substr(0, target.find('#'));
            EXPECT_TRUE(Has(target)) << name << " links to \"" << target << "\"";
        }
    }
    EXPECT_GT(links, 50);
}

TEST(HelpPagesTest, MenuItemsChooseTheirMenusPage) {
    const struct {
        int number;
        std::string_view page;
    } cases[] = {
        {32768, help_page::kStageMenu},    {32771, help_page::kStageMenu},
        {32772, help_page::kMenuCommands}, {32776, help_page::kMenuCommands},
        {32777, help_page::kPrintMenu},    {32782, help_page::kPrintMenu},
        {32783, help_page::kMenuCommands}, {32785, help_page::kMenuCommands},
        {32789, help_page::kFileMenu},     {32792, help_page::kFileMenu},
        {32793, help_page::kFileMenu},     {32794, help_page::kFileMenu},
        {32795, help_page::kMenuCommands}, {32796, help_page::kFileMenu},
        {32797, help_page::kFileMenu},     {32799, help_page::kHelpMenu},
        {57606, help_page::kFileMenu},     {57664, help_page::kHelpMenu},
        {57665, help_page::kFileMenu},     {57666, help_page::kHelpMenu},
        {57670, help_page::kHelpMenu},     {59392, help_page::kViewMenu},
        {59393, help_page::kViewMenu},     {0, help_page::kMenuCommands},
        {42701, help_page::kMenuCommands},
    };
    for (const auto& item : cases)
        EXPECT_EQ(MenuHelpPage(item.number), item.page) << item.number;
}

class HelpProgramTest : public ProgramTest {
  protected:
    HelpBook& Book() { return Frame().Help()->Book(); }

    // The page the viewer shows, by its name inside the book.
    std::string ShownPage() {
        wxHtmlHelpController* viewer = Book().Viewer();
        if (!viewer || !viewer->GetHelpWindow())
            return {};
        wxString opened = viewer->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
        return opened.AfterLast(':').AfterLast('/').ToStdString();
    }

    bool WaitForPage(const std::string& page) {
        return RunUntil([&] { return Book().LastRequest() == page && ShownPage() == page; },
                        std::chrono::seconds(10));
    }

    void Press(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator keys;
        keys.Char(key, modifiers);
        RunFor(milliseconds(300));
    }
};

TEST_F(HelpProgramTest, F1OpensThePageOfTheShownStage) {
    EXPECT_EQ(Frame().GetStatusLine(), "For Help, press F1");
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    View().Subwords()->SetFocus();
    Press(WXK_F1);
    ASSERT_TRUE(WaitForPage("wordstage.html")) << Book().LastRequest() << " / " << ShownPage();
    RunFor(milliseconds(300));
    Screenshot("help-viewer");

    Command(ID_HELP_TOPICS);
    EXPECT_TRUE(WaitForPage("index.html")) << ShownPage();

    // The viewer goes with the main window, so the program can end.
    wxWeakRef<wxFrame> viewer(Book().Viewer()->GetFrame());
    ASSERT_TRUE(viewer);
    Frame().Close(true);
    EXPECT_TRUE(RunUntil([&] { return !frame_ && !viewer; }));
}

TEST_F(HelpProgramTest, ShiftF1AndAClickOpenTheStagesPageByItsContextNumber) {
    // Context help waits for the click in a loop of its own, so the click
    // comes from a timer.
    wxTimer clicker;
    clicker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxUIActionSimulator mouse;
        wxWindow* panel = View().Input();
        mouse.MouseMove(panel->GetScreenPosition() + wxPoint(10, panel->GetSize().y - 10));
        mouse.MouseClick();
    });
    View().Input()->SubjectBox()->SetFocus();
    clicker.StartOnce(500);
    Press(WXK_F1, wxMOD_SHIFT);
    EXPECT_EQ(Book().LastRequest(), "#" + std::to_string(StageHelpContext(Stage::Input)));
    EXPECT_TRUE(RunUntil([&] { return ShownPage() == "inputstage.html"; })) << ShownPage();
}

TEST_F(HelpProgramTest, F1OnAnOpenMenuOpensThatMenusPage) {
    const struct {
        char mnemonic;
        const char* page;
    } menus[] = {
        {'t', "stagemenu.html"},
        {'f', "filemenu.html"},
        {'h', "helpmenu.html"},
    };
    View().Input()->SubjectBox()->SetFocus();
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.page);
        Press(menu.mnemonic, wxMOD_ALT);
        Press(WXK_DOWN);
        Press(WXK_F1);
        EXPECT_TRUE(WaitForPage(menu.page)) << Book().LastRequest();
        Frame().Raise();
        View().Input()->SubjectBox()->SetFocus();
        RunFor(milliseconds(200));
    }
    // The menus closed: typing reaches the subject box again.
    TypeSubject("abc");
    EXPECT_EQ(View().Input()->SubjectBox()->GetValue(), "abc");
}

TEST_F(HelpProgramTest, TheAddWordDialogOpensThePartsOfSpeechPage) {
    ScanSubject("Clint Eastwood");
    // Over a modal dialog the viewer is modal too: it is closed first, then
    // the dialog.
    enum { kPress, kSeePage, kCancel, kDone } step = kPress;
    std::string seen;
    wxTimer steps;
    steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        auto* dialog = ShownWindow<AddWordDialog>();
        if (!dialog)
            return;
        if (step == kPress) {
            wxWindow* button = dialog->FindWindow(wxID_HELP);
            wxUIActionSimulator mouse;
            mouse.MouseMove(button->ClientToScreen(
                wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2)));
            mouse.MouseClick();
            step = kSeePage;
        } else if (step == kSeePage && !ShownPage().empty()) {
            seen = ShownPage();
            Book().Viewer()->GetFrame()->Close();
            step = kCancel;
        } else if (step == kCancel) {
            dialog->EndModal(wxID_CANCEL);
            step = kDone;
        }
    });
    steps.Start(300);
    Click(View().WordStagePanel()->AddButton());
    ASSERT_TRUE(RunUntil([&] { return step == kDone && !ShownWindow<AddWordDialog>(); },
                         std::chrono::seconds(20)));
    steps.Stop();
    EXPECT_EQ(Book().LastRequest(), help_page::kPartsOfSpeech);
    EXPECT_EQ(seen, "pos.html");
}

// A book that cannot be read is never silence: F1 and Help Topics say that
// help could not be opened, and why, and the program goes on.
TEST_F(HelpProgramTest, UnreadableBookIsSaidWithItsReason) {
    namespace fs = std::filesystem;
    const fs::path book = Book().BookPath();
    const std::string whole = FileText(BuiltProgramDirectory() + kHelpBookFile);
    ASSERT_GT(whole.size(), 1000u);
    auto write = [&](const std::string& bytes) {
        std::ofstream(book, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    const std::string damaged = "not a help book";
    const std::string unreadable = "it is damaged or not a help book";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"missing", [] {}, "it does not exist"},
        {"a folder", [&] { fs::create_directory(book); }, "it is a folder"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(book.c_str(), 0644), 0); }, "it is not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", book); },
         "it is not a regular file"},
        {"empty", [&] { write(""); }, "it is empty"},
        {"truncated", [&] { write(whole.substr(0, whole.size() / 3)); }, unreadable},
        {"damaged", [&] { write(std::string(4096, '\x5a')); }, unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(book);
        c.make();
        for (int request = 0; request < 2; ++request) {
            messages_.Clear();
            if (request == 0)
                Press(WXK_F1);
            else
                Command(ID_HELP_TOPICS);
            ASSERT_TRUE(
                RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(10)));
            EXPECT_EQ(messages_.Messages()[0].caption, "Error");
            EXPECT_EQ(FromWx(messages_.Messages()[0].text),
                      "Help could not be opened: " + book.string() + ": " + c.reason + ".");
        }
    }
    // Once the book is back, help opens.
    fs::remove_all(book);
    write(whole);
    messages_.Clear();
    Command(ID_HELP_TOPICS);
    EXPECT_TRUE(WaitForPage("index.html")) << ShownPage();
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(HelpProgramTest, AboutBoxShowsThePictureNameVersionAndNotices) {
    wxString title, notices;
    wxSize picture;
    std::vector<wxString> texts;
    bool seen = false;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* about = dynamic_cast<AboutDialog*>(window);
            if (!about)
                continue;
            seen = true;
            title = about->GetTitle();
            notices = about->Notices()->GetValue();
            for (wxWindow* child : about->GetChildren()) {
                if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child))
                    picture = bitmap->GetBitmap().GetSize();
                if (auto* text = dynamic_cast<wxStaticText*>(child))
                    texts.push_back(text->GetLabel());
            }
            about->Update();
            Screenshot("about", false);
            about->EndModal(wxID_OK);
        }
    });
    look.StartOnce(700);
    Command(ID_APP_ABOUT);
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, "About Quorlax");
    EXPECT_EQ(picture, wxSize(318, 179));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Quorlax v9"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), wxString("Version ") + ProgramVersion()),
              texts.end());
    EXPECT_TRUE(notices.Contains("Copyright 2000-2011 by Kevin Atkinson"));
    EXPECT_TRUE(notices.Contains("WordNet 3.0 Copyright 2006 by Princeton University"));
}

}  // namespace
}  // namespace quorlax::test
