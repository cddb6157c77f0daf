// The report commands driven through the main window: the save dialog, the
// clipboard, the mail program (a stub xdg-email that records its arguments)
// and the print preview.
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/commands/report_commands.h"
#include "reports/engine_report.h"
#include "reports/report_file_name.h"
#include "settings/settings_keys.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/lists/anagram_list.h"
#include "ui/output/mail_program.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;
namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        // mkdtemp replaces the six X characters in this buffer and returns a pointer to it, so the
        // pattern has to be a writable array. The assignment to path_ copies the finished name
        // before the buffer goes.
        char pattern[] = "/tmp/quorlax-output-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~ScratchFolder() {
        // With an error_code, remove_all reports a file system failure there instead of throwing;
        // an exception leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Puts a folder first on PATH while alive.
class PathPrefix {
  public:
    // With `only` set, PATH is the folder alone, so programs installed on the machine are not
    // found through it. Otherwise the old value follows: folder "/tmp/a" before "/usr/bin:/bin"
    // gives "/tmp/a:/usr/bin:/bin", and a stub in the folder wins over an installed program of the
    // same name.
    explicit PathPrefix(const std::string& folder, bool only = false) {
        const char* old = std::getenv("PATH");
        // Copied before setenv, which may change or free the storage that `old` points to.
        saved_ = old ? old : "";
        setenv("PATH", only ? folder.c_str() : (folder + ":" + saved_).c_str(), 1);
    }
    ~PathPrefix() { setenv("PATH", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

// What a save dialog offered before anything was typed into it. `seen` stays false when no dialog
// came up, so tests assert it before they look at the texts.
struct SeenDialog {
    wxString title, wildcard, name, folder;
    bool seen = false;
};

// Tests call ReachWeedStage first and then Weed if the report commands are to run without asking;
// with an empty weeded list those commands put a question before doing their work.
class ReportCommandsTest : public ProgramTest {
  protected:
    // The Weed screen of a short subject, with its search run out.
    void ReachWeedStage(const char* subject = "Tom Cruise") {
        TypeSubject(subject);
        Command(ID_STAGE_WEED);
        // The command is given from the Input stage, so the wait covers the word scan and the
        // anagram search on the way, hence the long limit.
        ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; },
                             std::chrono::minutes(5)))
            << "status: " << Frame().GetStatusLine();
        // The anagram list commands need kept anagrams for their content, so a subject that yields
        // none is caught here and not in a later check.
        ASSERT_GT(Engine().keptAnagrams.Store().Count(), 0);
    }

    // Puts the text straight into the engine's list, without a double click on a row, so it need
    // not be among the anagrams the search found. The change is marked right after the entry is
    // added.
    void Weed(const char* text) {
        Engine().weededList.AddEntry(text);
        Engine().MarkWeededChanged();
    }

    // The text report as the save command writes it.
    std::string ExpectedReport() {
        // The process id keeps test programs running at the same time off each other's file. The
        // name starts with "expected-report-", so ExpectNoReportFileLeft does not take it for a
        // leftover.
        const fs::path path =
            fs::temp_directory_path() / ("expected-report-" + std::to_string(getpid()) + ".txt");
        // The report is made from the engine's present state, so the weeded list must be the same
        // as when the command under test ran. WriteReport answers 1 for success.
        EXPECT_EQ(WriteReport(Engine(), path.string(), ReportKind::TextReport), 1);
        std::string text = FileText(path);
        fs::remove(path);
        return text;
    }

    // Copy and e-mail leave no report file behind, neither the old shared one
    // in the data folder nor a temporary one of their own.
    void ExpectNoReportFileLeft() {
        // The name is appended with no separator between, so this relies on dataDirectory ending
        // in one.
        EXPECT_FALSE(fs::exists(Engine().dataDirectory + "temp.txt"));
        // rfind with position 0 can match only at the start of the name: "quorlax-report-1.txt"
        // gives 0 and fails the check, while "expected-report-1.txt" gives npos and passes.
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
            EXPECT_NE(entry.path().filename().string().rfind("quorlax-report-", 0), 0u)
                << entry.path();
    }

    // Runs `id`, and when its save dialog shows, records it and accepts
    // `path` typed into its name box as a person would.
    SeenDialog SaveThroughDialog(int id, const std::string& path) {
        SeenDialog seen;
        // Command does not return while the modal dialog is open, so the typing has to come from a
        // timer, whose events are still delivered by the dialog's own event loop.
        wxTimer timer;
        bool typed = false;
        wxFileDialog* dialog = nullptr;
        View().Reports().SetSaveDialogWatcher([&](wxFileDialog& shown) { dialog = &shown; });
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            // The watcher may hand over the dialog before it is on screen, so ticks pass idly
            // until it is shown. After the typing, later ticks do nothing.
            if (!dialog || !dialog->IsShown() || typed)
                return;
            // Set before the work starts, because wxYield below runs pending events and could let
            // another tick into this handler.
            typed = true;
            // Read before the typing, which changes the name and may change the folder the dialog
            // reports.
            seen = {dialog->GetMessage(), dialog->GetWildcard(), dialog->GetFilename(),
                    dialog->GetDirectory(), true};
            Screenshot("save-dialog", false);
            // Into the name box along the dialog's top, then type over it.
            wxUIActionSimulator input;
            const wxRect area = dialog->GetScreenRect();
            // Half way across and 24 pixels below the top edge: a dialog at (100, 50) that is 800
            // wide is clicked at (500, 74).
            input.MouseMove(area.x + area.width / 2, area.y + 24);
            input.MouseClick();
            // Lets the dialog handle the click, so that the name box has the focus when Ctrl+A
            // selects the suggested name. Without the selection the path would be mixed into that
            // name.
            wxYield();
            input.Char('a', wxMOD_CONTROL);
            input.Text(path.c_str());
            // Return accepts the dialog, which closes it and lets the Command call below come
            // back.
            input.Char(WXK_RETURN);
        });
        // A repeating timer, since the dialog may not be up yet at the first tick.
        timer.Start(500);
        Command(id);
        timer.Stop();
        // The watcher holds a reference to the local `dialog`, so it must be gone before this
        // function returns.
        View().Reports().SetSaveDialogWatcher(nullptr);
        return seen;
    }

    // Holds the files a test saves, apart from the program's own folder. It is removed after
    // TearDown has closed the program.
    ScratchFolder scratch_;
};

TEST_F(ReportCommandsTest, CommandsAreEnabledAtTheStagesThatHaveTheirContent) {
    const int reportCommands[] = {ID_SAVE_REPORT,  ID_SAVE_HTML,    ID_COPY_REPORT,
                                  ID_EMAIL_REPORT, ID_PRINT_REPORT, ID_PREVIEW_REPORT};
    const int subwordCommands[] = {ID_SAVE_SUBWORDS, ID_PRINT_SUBWORDS, ID_PREVIEW_SUBWORDS};
    const int anagramCommands[] = {ID_SAVE_ANAGRAMS, ID_PRINT_ANAGRAMS, ID_PREVIEW_ANAGRAMS};
    // The menu is asked first because MenuEnabled refreshes the command states; the tool is then
    // compared after that same refresh. Commands without a tool are checked in the menu alone.
    auto expectAll = [&](std::initializer_list<int> ids, bool enabled, const char* where) {
        for (int id : ids) {
            EXPECT_EQ(MenuEnabled(id), enabled) << where << " " << CommandNumber(id);
            if (Frame().GetToolBar()->FindById(id)) {
                EXPECT_EQ(Frame().GetToolBar()->GetToolEnabled(id), enabled)
                    << where << " tool " << CommandNumber(id);
            }
        }
    };
    // The parameter takes arrays of exactly three ids. An array does not convert to an
    // initializer_list, so its elements are spelled out, as they are for the six report commands
    // below.
    auto expectGroup = [&](const int(&ids)[3], bool enabled, const char* where) {
        expectAll({ids[0], ids[1], ids[2]}, enabled, where);
    };
    expectAll({reportCommands[0], reportCommands[1], reportCommands[2], reportCommands[3],
               reportCommands[4], reportCommands[5]},
              false, "input");
    expectGroup(subwordCommands, false, "input");
    expectGroup(anagramCommands, false, "input");
    EXPECT_TRUE(MenuEnabled(ID_PRINT_SETUP));

    TypeSubject("Tom Cruise");
    Command(ID_STAGE_WORD);
    ASSERT_TRUE(WaitForScan());
    // The scan has produced subwords but no anagrams yet, so of the three groups the subword one
    // alone is enabled.
    expectAll({ID_SAVE_REPORT, ID_COPY_REPORT, ID_EMAIL_REPORT, ID_PRINT_REPORT}, false, "word");
    expectGroup(subwordCommands, true, "word");
    expectGroup(anagramCommands, false, "word");

    Command(ID_STAGE_WEED);
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; },
                         std::chrono::minutes(5)));
    // Nothing has been weeded here, and still the report commands are enabled: an empty weeded
    // list leads to a question when they run, not to a disabled command.
    expectAll({reportCommands[0], reportCommands[1], reportCommands[2], reportCommands[3],
               reportCommands[4], reportCommands[5]},
              true, "weed");
    expectGroup(subwordCommands, true, "weed");
    expectGroup(anagramCommands, true, "weed");
}

TEST_F(ReportCommandsTest, SaveReportWritesThroughTheDialogAndRemembersTheFolder) {
    ReachWeedStage();
    // With an entry in the weeded list the save goes straight to its dialog; the question would
    // otherwise turn up in messages_, which must stay empty here.
    Weed("Crouse Mit");
    const fs::path chosen = scratch_.Path() / "my report.txt";
    const SeenDialog first = SaveThroughDialog(ID_SAVE_REPORT, chosen.string());
    ASSERT_TRUE(first.seen);
    EXPECT_EQ(first.title, "Save Report as...");
    EXPECT_EQ(first.wildcard, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(first.name, "Tom_Cruise.txt");
    ASSERT_TRUE(RunUntil([&] { return fs::exists(chosen); }, std::chrono::seconds(10)));
    EXPECT_TRUE(messages_.Messages().empty());

    const fs::path expected = scratch_.Path() / "expected.txt";
    ASSERT_EQ(WriteReport(Engine(), expected.string(), ReportKind::TextReport), 1);
    EXPECT_EQ(FileText(chosen), FileText(expected));
    EXPECT_NE(FileText(chosen).find("\"Crouse Mit\""), std::string::npos);
    // The path's string has no slash at its end, while the remembered folder is stored with one.
    const std::string folder = scratch_.Path().string() + "/";
    EXPECT_EQ(setting::kGeneralSavePath.Read(settings_), folder);
    EXPECT_EQ(View().Reports().SaveFolder(), folder);

    // The next save opens where the first went, with the kind's own texts;
    // a name without extension gets the kind's.
    const fs::path html = scratch_.Path() / "page";
    const SeenDialog second = SaveThroughDialog(ID_SAVE_HTML, html.string());
    ASSERT_TRUE(second.seen);
    EXPECT_EQ(second.title, "Save HTML as...");
    EXPECT_EQ(second.wildcard, "HTML files (*.html)|*.html|All files (*.*)|*.*");
    EXPECT_EQ(second.name, "Tom_Cruise.html");
    EXPECT_EQ(second.folder, ToWx(folder));
    // The path typed was "page", so the file to wait for is "page.html".
    ASSERT_TRUE(RunUntil([&] { return fs::exists(html.string() + ".html"); }));
    EXPECT_EQ(FileText(html.string() + ".html").rfind("<!DOCTYPE", 0), 0u);
}

TEST_F(ReportCommandsTest, AFailedSaveSaysWhyAndKeepsTheRememberedFolder) {
    ReachWeedStage();
    Weed("Crouse Mit");
    // A folder that exists but takes no new files, even from root.
    const std::string path = "/proc/quorlax-report.txt";
    const SeenDialog seen = SaveThroughDialog(ID_SAVE_ANAGRAMS, path);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Save Raw anagrams as...");
    EXPECT_EQ(seen.name, "Tom_Cruise_anagrams.txt");
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }));
    EXPECT_EQ(messages_.Messages()[0].caption, "Error");
    // The test fixes just the start of the text and, below, that the path is in it; the reason the
    // system gives may vary.
    EXPECT_TRUE(messages_.Messages()[0].text.StartsWith("Save failed: Could not "))
        << messages_.Messages()[0].text;
    EXPECT_TRUE(messages_.Messages()[0].text.Contains(path));
    // The settings store began empty and the save failed, so both the stored folder and the one in
    // use must still be empty.
    EXPECT_EQ(setting::kGeneralSavePath.Read(settings_), "");
    EXPECT_EQ(View().Reports().SaveFolder(), "");
}

// With no folder remembered the dialog offers the user's documents folder
// (as the desktop's user folders name it), and a name that keeps the
// subject's accented letters as their base letters.
TEST_F(ReportCommandsTest, TheFirstSaveOpensInTheDocumentsFolderWithAFoldedName) {
    const fs::path config = scratch_.Path() / "config", documents = scratch_.Path() / "Papers";
    fs::create_directories(config);
    fs::create_directories(documents);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // XDG_CONFIG_HOME points to its folder.
    std::ofstream(config / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << documents.string() << "\"\n";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // Accents cannot be typed through the simulated keyboard.
    View().Input()->SubjectBox()->ChangeValue(wxString::FromUTF8("T\u00f3m Cr\u00fcise"));
    Command(ID_STAGE_WEED);
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; },
                         std::chrono::minutes(5)));
    Weed("Crouse Mit");
    const SeenDialog seen = SaveThroughDialog(ID_SAVE_HTML, (scratch_.Path() / "z.html").string());
    // Restored ahead of the assertion below, which would return from the test on failure. `old`
    // now tells merely whether the variable was set, as setenv may have changed what it points to;
    // the text comes from `saved`. A variable that was unset is unset again, not left empty.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(seen.seen);
    // The accented o and u become plain letters and the space an underscore.
    EXPECT_EQ(seen.name, "Tom_Cruise.html");
    EXPECT_EQ(fs::path(seen.folder.utf8_string()), documents);
}

TEST_F(ReportCommandsTest, WithNothingWeededTheReportCommandsAskFirst) {
    ReachWeedStage();
    ASSERT_TRUE(Engine().weededList.Empty());
    // Answering No must stop the command at the question, so the loop expects one message, no
    // dialog and no file.
    messages_.SetAnswer(wxNO);
    for (int id : {ID_SAVE_REPORT, ID_SAVE_HTML, ID_COPY_REPORT, ID_EMAIL_REPORT, ID_PRINT_REPORT,
                   ID_PREVIEW_REPORT}) {
        SCOPED_TRACE(CommandNumber(id));
        bool dialogShown = false;
        // The flag is local to this pass of the loop, so each pass sets a new watcher, and the
        // last one is removed after the loop.
        View().Reports().SetSaveDialogWatcher([&](wxFileDialog&) { dialogShown = true; });
        messages_.Clear();
        Command(id);
        ASSERT_EQ(messages_.Messages().size(), 1u);
        const ShownMessage& asked = messages_.Messages()[0];
        EXPECT_EQ(asked.caption, "No anagrams");
        EXPECT_TRUE(asked.text.StartsWith(
            "You haven't weeded any anagrams yet. (To weed the anagrams double click on the best "
            "anagrams that Quorlax has generated.)"));
        EXPECT_TRUE(asked.text.EndsWith("Proceed anyway?"));
        // The mask drops the other style bits, so the check holds whatever else the message box
        // was given.
        EXPECT_EQ(asked.style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        EXPECT_FALSE(dialogShown);
        ExpectNoReportFileLeft();
    }
    View().Reports().SetSaveDialogWatcher(nullptr);
    // Away from the Weed stage the question points there.
    Command(ID_STAGE_SEARCH);
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Search; }));
    messages_.Clear();
    Command(ID_COPY_REPORT);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_TRUE(messages_.Messages()[0].text.Contains("go to the Weed stage and double click"));
}

TEST_F(ReportCommandsTest, CopyReportPutsTheTextReportOnTheClipboard) {
    ReachWeedStage();
    messages_.SetAnswer(wxYES);  // nothing weeded: go on anyway
    Command(ID_COPY_REPORT);
    // First the question about the empty weeded list, then the success message.
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[0].caption, "No anagrams");
    EXPECT_EQ(messages_.Messages()[1].caption, "Success");
    EXPECT_EQ(messages_.Messages()[1].text,
              "Your anagram report has been saved to the clipboard. You can now paste it into an "
              "email or another document by using Ctrl-V or the Paste command.");
    ExpectNoReportFileLeft();
    const std::string report = ExpectedReport();
    EXPECT_EQ(report.rfind("Rearranging the letters of 'Tom Cruise' gives:\n\n", 0), 0u);

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    // EXPECT and not ASSERT, so that the clipboard is closed even when reading it fails.
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), ToWx(report));
}

TEST_F(ReportCommandsTest, CtrlCAndCtrlInsertCopyTheReportOnlyWhereItCanBeCopied) {
    ReachWeedStage();
    Weed("Crouse Mit");
    struct Case {
        int key;
        const char* name;
    };
    for (const Case& c : {Case{'C', "Ctrl+C"}, Case{WXK_INSERT, "Ctrl+Insert"}}) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        // Apart from the last click: a double click would open the Prepare dialog.
        RunFor(milliseconds(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 100));
        // The click gives the anagram list the focus, so the keys below arrive there and not in a
        // text box.
        Click(View().Anagrams());
        wxUIActionSimulator().Char(c.key, wxMOD_CONTROL);
        ASSERT_TRUE(
            RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(10)));
        EXPECT_EQ(messages_.Messages().back().caption, "Success");
    }
    // At the Input stage the keys are the subject box's own.
    Command(ID_STAGE_INPUT);
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Input; }));
    messages_.Clear();
    wxTextCtrl* box = View().Input()->SubjectBox();
    Click(box);
    box->SelectAll();
    wxUIActionSimulator().Char('C', wxMOD_CONTROL);
    // That no message comes cannot be waited for as an event, so a fixed time is given for one to
    // appear.
    RunFor(milliseconds(500));
    EXPECT_TRUE(messages_.Messages().empty());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    // The loop above left the report on the clipboard; finding the subject there instead shows
    // that the text box handled the key.
    EXPECT_EQ(data.GetText(), "Tom Cruise");
}

// A stub mail launcher: writes each argument, NUL-terminated, to a file and
// ends with the given status.
void WriteStubLauncher(const fs::path& folder, const fs::path& record, int status) {
    const fs::path stub = folder / "xdg-email";
    std::ofstream out(stub);
    // The shell's printf repeats its format for each argument, so each one gets its own NUL, a
    // byte no argument can contain. Line breaks in a body therefore survive. The launcher's own
    // path, $0, comes first, so the count is one more than the arguments passed.
    out << "#!/bin/sh\n"
        << "printf '%s\\0' \"$0\" \"$@\" > '" << record.string() << "'\n"
        << "exit " << status << "\n";
    out.close();
    // The execute permission is needed for the stub to be started by name through PATH.
    fs::permissions(stub, fs::perms::owner_all);
}

std::vector<std::string> RecordedArguments(const fs::path& record) {
    std::vector<std::string> arguments;
    std::string all = FileText(record), argument;
    std::istringstream in(all);
    // Splits at the NUL bytes: "a", NUL, "b", NUL gives two entries. The last NUL adds no empty
    // entry, but an empty argument between two others is kept.
    while (std::getline(in, argument, '\0'))
        arguments.push_back(argument);
    return arguments;
}

TEST_F(ReportCommandsTest, EmailHandsSubjectAndBodyToTheMailLauncherUntouched) {
    // Quotes, a command substitution and a separator: none of it may reach a
    // shell.
    const char* subject = "Tom O'Neil \"$(touch pwned)\"; `touch pwned2` & x";
    ReachWeedStage(subject);
    Weed("Mint Lot Gunoe");
    const fs::path record = scratch_.Path() / "arguments";
    WriteStubLauncher(scratch_.Path(), record, 0);
    {
        PathPrefix path(scratch_.Path().string());
        Command(ID_EMAIL_REPORT);
        // The shell creates the record before printf writes to it, so existence alone is not
        // enough; the size must be above zero as well.
        ASSERT_TRUE(RunUntil([&] { return fs::exists(record) && fs::file_size(record) > 0; }));
        RunFor(milliseconds(500));  // the launcher's end is collected
    }
    EXPECT_TRUE(messages_.Messages().empty());
    const std::vector<std::string> arguments = RecordedArguments(record);
    // The launcher's path, --subject with its text, and --body with its text.
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(fs::path(arguments[0]).filename(), "xdg-email");
    EXPECT_EQ(arguments[1], "--subject");
    EXPECT_EQ(arguments[2], std::string("Anagrams of '") + subject + "'");
    EXPECT_EQ(arguments[3], "--body");
    EXPECT_EQ(arguments[4], ExpectedReport());
    ExpectNoReportFileLeft();
    EXPECT_NE(arguments[4].find("\"Mint Lot Gunoe\""), std::string::npos);
    // Had a shell run the substitutions in the subject, touch would have made these files in its
    // working directory. Both the test's current folder and the scratch folder are looked at.
    for (const char* planted : {"pwned", "pwned2"}) {
        EXPECT_FALSE(fs::exists(planted));
        EXPECT_FALSE(fs::exists(scratch_.Path() / planted));
    }
}

TEST_F(ReportCommandsTest, EmailWithoutAWorkingMailProgramSuggestsTheClipboard) {
    ReachWeedStage();
    Weed("Crouse Mit");
    const std::string noMail =
        "Could not start a mail program: the report is handed to the desktop's mail program "
        "through xdg-email (from xdg-utils), and none answered. An alternative is to copy the "
        "report to the clipboard (File, Copy report) and then paste it into an email.";
    struct Case {
        const char* name;
        bool present;
        int status;
    };
    for (const Case& c : {Case{"failing launcher", true, 3}, Case{"no launcher", false, 0}}) {
        SCOPED_TRACE(c.name);
        // A new folder for each pass, so the second one cannot find the stub written in the first.
        ScratchFolder bin;
        const fs::path record = bin.Path() / "arguments";
        if (c.present)
            WriteStubLauncher(bin.Path(), record, c.status);
        messages_.Clear();
        {
            // Without a stub, PATH holds just the empty folder, so an xdg-email installed on the
            // machine is not started in its place.
            PathPrefix path(bin.Path().string(), !c.present);
            Command(ID_EMAIL_REPORT);
            ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }));
        }
        EXPECT_EQ(messages_.Messages()[0].text, noMail);
        EXPECT_EQ(messages_.Messages()[0].caption, "Problem");
        ExpectNoReportFileLeft();
    }
}

// A body too long for one argument of the launcher goes as an attached file.
TEST_F(ReportCommandsTest, AReportTooLongForOneArgumentIsAttached) {
    const fs::path record = scratch_.Path() / "arguments";
    WriteStubLauncher(scratch_.Path(), record, 0);
    std::string body;
    // 128 * 1024 is 131072 bytes, the usual Linux limit for a single argument. A line takes 37
    // bytes in UTF-8, the accented E being two of them, so the loop ends after 3543 lines with
    // 131091 bytes.
    while (body.size() <= 128 * 1024)
        body += "Rearranging the letters gives \u00c9lan.\n";
    PathPrefix path(scratch_.Path().string());
    // Started says just that the launcher was set going; the callback reports a later failure,
    // which here fails the test.
    ASSERT_EQ(ComposeMail("Anagrams of 'x'", body, [] { ADD_FAILURE() << "launcher failed"; }),
              MailStart::Started);
    ASSERT_TRUE(RunUntil([&] { return fs::exists(record) && fs::file_size(record) > 0; }));
    RunFor(milliseconds(300));
    const std::vector<std::string> arguments = RecordedArguments(record);
    // The usual five entries, then --attach and the path of the file. The next checks show that
    // the body is now a short note and the file holds the whole text.
    ASSERT_EQ(arguments.size(), 7u);
    EXPECT_EQ(arguments[3], "--body");
    EXPECT_EQ(arguments[4], "The anagram report is attached.");
    EXPECT_EQ(arguments[5], "--attach");
    EXPECT_EQ(FileText(arguments[6]), body);
    // A short one still goes as the body itself.
    fs::remove(record);
    ASSERT_EQ(ComposeMail("s", "short", [] {}), MailStart::Started);
    // The earlier record was removed above; otherwise this wait would be over at once and the old
    // seven arguments would be read.
    ASSERT_TRUE(RunUntil([&] { return fs::exists(record) && fs::file_size(record) > 0; }));
    RunFor(milliseconds(300));
    EXPECT_EQ(RecordedArguments(record).size(), 5u);
}

// The preview windows of the certificate and of a list, as a person sees them.
TEST_F(ReportCommandsTest, PreviewShowsTheCertificateAndTheLists) {
    ReachWeedStage();
    for (const char* text : {"Crouse Mit", "Mice Tours", "Cur Motis"})
        Weed(text);
    struct Case {
        int id;
        const char* shot;
    };
    for (const Case& c : {Case{ID_PREVIEW_REPORT, "preview-certificate"},
                          Case{ID_PREVIEW_ANAGRAMS, "preview-anagrams"},
                          Case{ID_PREVIEW_SUBWORDS, "preview-subwords"}}) {
        SCOPED_TRACE(c.shot);
        Command(c.id);
        wxPreviewFrame* preview = nullptr;
        // The command returns while the preview is open, so the window is looked for until it
        // shows. The lambda stores it in `preview` for the steps below.
        ASSERT_TRUE(RunUntil([&] { return (preview = ShownWindow<wxPreviewFrame>()) != nullptr; }));
        preview->Raise();
        RunFor(milliseconds(800));
        Screenshot(c.shot);
        // App-modal: the main window takes no input while the preview is up.
        EXPECT_FALSE(Frame().IsEnabled());
        preview->Close(true);
        // The main window is enabled again once the preview has gone; waiting for that keeps the
        // next pass from sending its command too early or finding the old preview.
        ASSERT_TRUE(RunUntil([&] { return Frame().IsEnabled(); }));
        RunFor(milliseconds(200));
    }
    EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace
}  // namespace quorlax::test
