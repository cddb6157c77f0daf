// The print dialogs open without the toolkit complaining on the terminal:
// its warnings mean the program handed it something wrong.
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/timer.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/ui/program_fixture.h"
#include "ui/ids.h"

namespace quorlax::test {
namespace {

// While alive, what is written to the standard error (the toolkit's warnings,
// and libraries that print there directly) goes to a file instead.
class CapturedErrors {
  public:
    CapturedErrors() {
        std::fflush(stderr);
        saved_ = dup(2);
        std::FILE* file = std::tmpfile();
        file_ = file;
        dup2(fileno(file), 2);
    }
    ~CapturedErrors() { Restore(); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    // Gives the standard error back and returns what was written meanwhile.
    std::string Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buffer[4096];
            std::size_t count;
            while ((count = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
                text_.append(buffer, count);
            std::fclose(file_);
        }
        return text_;
    }

  private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
    std::string text_;
};

GtkWidget* ShownDialog(const char* typeName) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(window) &&
            g_str_has_prefix(G_OBJECT_TYPE_NAME(window), typeName))
            found = window;
    }
    g_list_free(windows);
    return found;
}

// The toolkit's complaints in what was written: its critical warnings and
// the drawing library's "*** BUG ***" reports. Other warnings (such as a
// missing system message bus on a virtual display) are the machine's.
std::string Complaints(const std::string& text) {
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        if (line.find("-CRITICAL") != std::string::npos ||
            line.find("*** BUG ***") != std::string::npos)
            found += line + "\n";
    }
    return found;
}

class PrintDialogTest : public ProgramTest {
  protected:
    // Runs `command` while answering the toolkit dialog of `typeName` with
    // Cancel once it has been up a few ticks; returns what reached the
    // standard error meanwhile (and passes it on there).
    std::string ErrorsWhileOpen(int command, const char* typeName, const std::string& shot) {
        CapturedErrors errors;
        int ticks = 0;
        bool answered = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* dialog = ShownDialog(typeName);
            if (!dialog || answered || ++ticks < 8)
                return;
            Screenshot(shot, false);
            answered = true;
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        });
        timer.Start(300);
        Command(command);
        timer.Stop();
        RunFor(std::chrono::milliseconds(300));
        const std::string text = errors.Restore();
        std::fputs(text.c_str(), stderr);
        EXPECT_TRUE(answered) << typeName;
        return text;
    }
};

TEST_F(PrintDialogTest, PrintAndPageSetupDialogsOpenWithoutToolkitComplaints) {
    TypeSubject("Tom Cruise");
    Command(ID_STAGE_WEED);
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; },
                         std::chrono::minutes(5)));
    Engine().weededList.AddEntry("Crouse Mit");
    Engine().MarkWeededChanged();

    EXPECT_EQ(
        Complaints(ErrorsWhileOpen(ID_PRINT_REPORT, "GtkPrintUnixDialog", "print-dialog-opened")),
        "");
    EXPECT_EQ(
        Complaints(ErrorsWhileOpen(ID_PRINT_SETUP, "GtkPageSetupUnixDialog", "print-setup-opened")),
        "");
}

}  // namespace
}  // namespace quorlax::test
