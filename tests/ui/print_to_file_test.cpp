// Printing through the print dialog to a PDF file, the way most people print:
// the toolkit's own dialog is answered as a person would, with its "Print to
// File" printer and a file name. The print dialogs open without the toolkit
// complaining on the terminal: its warnings mean the program handed it
// something wrong.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <unistd.h>
#include <wx/gtk/print.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/commands/report_commands.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/toolkit_complaints.h"
#include "ui/ids.h"

namespace quorlax::test {
namespace {

namespace fs = std::filesystem;

// The toolkit's dialog of a type when it is up, or null.
GtkWidget* ShownToolkitDialog(const char* typeName) {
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

// The print dialog's Print button once it has woken up (the printer has been
// found), or null while the dialog is not up or still looking.
GtkWidget* ReadyPrintButton() {
    GtkWidget* dialog = ShownToolkitDialog("GtkPrintUnixDialog");
    if (!dialog)
        return nullptr;
    GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    return print && gtk_widget_is_sensitive(print) ? print : nullptr;
}

std::string FirstBytes(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes.substr(0, static_cast<std::size_t>(in.gcount()));
}

class PrintToFileTest : public ProgramTest {
  protected:
    // The Weed screen of "Tom Cruise" with one weeded anagram; only the file
    // printer is looked for (without a print server the printer search would
    // otherwise keep the dialog waiting), unless `allPrinters`.
    void ReachWeedStage(bool allPrinters = false) {
        if (!allPrinters)
            g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        TypeSubject("Tom Cruise");
        Command(ID_STAGE_WEED);
        ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; },
                             std::chrono::minutes(5)));
        Engine().weededList.AddEntry("Crouse Mit");
        Engine().MarkWeededChanged();
    }

    // The printer (and, when given, the file) the dialog shows, as the last
    // print left them.
    GtkPrintSettings* ChooseFilePrinter(const std::string& uri = {}) {
        wxPrintData& data = View().Reports().Printing().DialogData().GetPrintData();
        data.SetPrinterName("Print to File");
        data.ConvertToNative();
        GtkPrintSettings* settings =
            static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->GetPrintConfig();
        gtk_print_settings_set_printer(settings, "Print to File");
        if (!uri.empty()) {
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.c_str());
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
        }
        return settings;
    }

    // Print Setup, confirmed with OK once `change` (when given) has acted on
    // its dialog. True when the dialog was there to confirm.
    bool ConfirmPrintSetup(const std::function<void(GtkWidget*)>& change = {}) {
        bool answered = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* dialog = ShownToolkitDialog("GtkPageSetupUnixDialog");
            if (!dialog || answered)
                return;
            answered = true;
            if (change)
                change(dialog);
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        });
        timer.Start(300);
        Command(ID_PRINT_SETUP);
        return answered;
    }

    // Runs the print command, pressing Print in the toolkit's dialog once it
    // takes a press; `beforePress` sees the dialog first. True when pressed.
    bool PrintPressingPrint(int command, const std::function<void()>& beforePress = {}) {
        bool pressed = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* print = pressed ? nullptr : ReadyPrintButton();
            if (!print)
                return;
            if (beforePress)
                beforePress();
            pressed = true;
            gtk_button_clicked(GTK_BUTTON(print));
        });
        timer.Start(300);
        Command(command);
        timer.Stop();
        return pressed;
    }
};

TEST_F(PrintToFileTest, TheCertificateAndTheAnagramListPrintToPdfFiles) {
    ReachWeedStage();

    char pattern[] = "/tmp/quorlax-print-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    struct Case {
        int id;
        const char* file;
    };
    for (const Case& c :
         {Case{ID_PRINT_REPORT, "certificate.pdf"}, Case{ID_PRINT_ANAGRAMS, "anagrams.pdf"}}) {
        SCOPED_TRACE(c.file);
        const fs::path file = folder / c.file;
        ChooseFilePrinter("file://" + file.string());

        EXPECT_TRUE(PrintPressingPrint(c.id, [] { Screenshot("print-dialog", false); }));
        ASSERT_TRUE(RunUntil([&] { return fs::exists(file) && fs::file_size(file) > 1000; },
                             std::chrono::seconds(20)));
        EXPECT_EQ(FirstBytes(file, 5), "%PDF-");
    }
    EXPECT_TRUE(messages_.Messages().empty());
    fs::remove_all(folder);
}

// A print the toolkit cannot carry out (its file cannot be created) is one
// message box, with the toolkit's reason folded in: the error it logs would
// be a box of its own, with an empty reason when it has none.
TEST_F(PrintToFileTest, FailedPrintIsOneBoxWithItsReason) {
    ReachWeedStage();
    ChooseFilePrinter("file:///nonexistent-quorlax-folder/anagrams.pdf");

    EXPECT_TRUE(PrintPressingPrint(ID_PRINT_ANAGRAMS));
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(20)));
    RunFor(std::chrono::milliseconds(500));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    const std::string text = messages_.Messages()[0].text.utf8_string();
    EXPECT_EQ(messages_.Messages()[0].caption, "Error");
    // The toolkit's reason when it gives one (none here), never an empty one.
    if (text.starts_with("The pages could not be printed: ")) {
        EXPECT_GT(text.size(), std::string("The pages could not be printed: .").size()) << text;
    } else {
        EXPECT_EQ(text, "The pages could not be printed. Is a printer set up?");
    }
}

// Print Setup: the paper and orientation chosen there are what the next
// print starts from.
TEST_F(PrintToFileTest, PrintSetupKeepsTheChosenOrientation) {
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    EXPECT_TRUE(MenuEnabled(ID_PRINT_SETUP));
    ASSERT_TRUE(ConfirmPrintSetup([](GtkWidget* dialog) {
        GtkPageSetup* landscape = gtk_page_setup_new();
        gtk_page_setup_set_orientation(landscape, GTK_PAGE_ORIENTATION_LANDSCAPE);
        gtk_page_setup_unix_dialog_set_page_setup(GTK_PAGE_SETUP_UNIX_DIALOG(dialog), landscape);
        g_object_unref(landscape);
        Screenshot("print-setup", false);
    }));
    EXPECT_EQ(View().Reports().Printing().DialogData().GetPrintData().GetOrientation(),
              wxLANDSCAPE);
}

// With no file chosen yet, "Print to File" proposes the report's own name in
// the user's documents folder, not the toolkit's "output.pdf".
TEST_F(PrintToFileTest, PrintToFileProposesTheReportsName) {
    ReachWeedStage();
    ChooseFilePrinter();  // no file yet
    std::string proposed;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* dialog = ShownToolkitDialog("GtkPrintUnixDialog");
        if (!dialog || !proposed.empty())
            return;
        // The file printer's choices are there once it has been found.
        if (!ReadyPrintButton() && ++ticks < 30)
            return;
        GtkPrintSettings* settings =
            gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
        const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
        proposed = uri ? uri : "(none)";
        g_object_unref(settings);
        Screenshot("print-dialog-proposed-name", false);
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    });
    timer.Start(300);
    Command(ID_PRINT_REPORT);
    timer.Stop();
    const std::string documents =
        wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Documents).utf8_string();
    EXPECT_NE(proposed.find("/Tom_Cruise.pdf"), std::string::npos) << proposed;
    EXPECT_EQ(proposed.rfind("file://", 0), 0u) << proposed;
    EXPECT_TRUE(messages_.Messages().empty());
}

// Selects a printer of the print dialog's list by its name, as a click on its
// row would; false while the printer is not listed.
bool SelectPrinter(GtkWidget* dialog, const char* name) {
    std::function<GtkTreeView*(GtkWidget*)> findList = [&](GtkWidget* widget) -> GtkTreeView* {
        if (GTK_IS_TREE_VIEW(widget))
            return GTK_TREE_VIEW(widget);
        GtkTreeView* found = nullptr;
        if (GTK_IS_CONTAINER(widget)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* child = children; child && !found; child = child->next)
                found = findList(GTK_WIDGET(child->data));
            g_list_free(children);
        }
        return found;
    };
    GtkTreeView* list = findList(dialog);
    GtkTreeModel* model = list ? gtk_tree_view_get_model(list) : nullptr;
    if (!model)
        return false;
    GtkTreeIter row;
    for (bool more = gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column) {
            if (!g_type_is_a(gtk_tree_model_get_column_type(model, column), G_TYPE_OBJECT))
                continue;
            GObject* object = nullptr;
            gtk_tree_model_get(model, &row, column, &object, -1);
            const bool wanted = object && GTK_IS_PRINTER(object) &&
                                g_strcmp0(gtk_printer_get_name(GTK_PRINTER(object)), name) == 0;
            if (object)
                g_object_unref(object);
            if (wanted) {
                gtk_tree_selection_select_iter(gtk_tree_view_get_selection(list), &row);
                return true;
            }
        }
    }
    return false;
}

// The user's documents folder, for the test's life, a fresh one of its own.
class ScratchDocuments {
  public:
    ScratchDocuments() {
        char pattern[] = "/tmp/quorlax-documents-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ / "config");
        fs::create_directories(Folder());
        std::ofstream(root_ / "config" / "user-dirs.dirs")
            << "XDG_DOCUMENTS_DIR=\"" << Folder().string() << "\"\n";
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            saved_ = old;
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    ~ScratchDocuments() {
        if (saved_)
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root_);
    }
    fs::path Folder() const { return root_ / "Documents"; }

  private:
    fs::path root_;
    std::optional<std::string> saved_;
};

// The printer and file a print dialog shows.
struct DialogChoice {
    std::string printer;
    std::string uri;
};

DialogChoice ChoiceOf(GtkWidget* dialog) {
    DialogChoice choice;
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    choice.printer = printer ? gtk_printer_get_name(printer) : "(none)";
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
    const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    choice.uri = uri ? uri : "(none)";
    g_object_unref(settings);
    return choice;
}

class KeptPrinterTest : public PrintToFileTest {
  protected:
    // Runs a print command and answers its dialog once it has settled (its
    // Print button awake, or after a while): with `print`, by choosing "Print
    // to File" and pressing Print, else with Cancel. Returns what the dialog
    // showed then; no printer when Print was never possible.
    DialogChoice AnswerPrintDialog(int command, bool print, const std::string& shot) {
        DialogChoice shown;
        bool answered = false;
        int ticks = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* dialog = ShownToolkitDialog("GtkPrintUnixDialog");
            if (!dialog || answered)
                return;
            if (print)
                SelectPrinter(dialog, "Print to File");
            GtkWidget* ready = ReadyPrintButton();
            if (!ready && ++ticks < 30)
                return;
            answered = true;
            shown = ChoiceOf(dialog);
            Screenshot(shot, false);
            if (print && ready) {
                gtk_button_clicked(GTK_BUTTON(ready));
                return;
            }
            if (print)
                shown.printer.clear();
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        });
        timer.Start(300);
        Command(command);
        return shown;
    }
    DialogChoice PrintToFile(int command) {
        return AnswerPrintDialog(command, true, "print-dialog-to-file");
    }
    DialogChoice OpenedOn(int command, const std::string& shot) {
        return AnswerPrintDialog(command, false, shot);
    }

    std::string Uri(const fs::path& file) { return "file://" + file.string(); }
};

// "Print to File", once chosen, is where the next print dialog of the run
// opens (Print Setup between them or not), proposing the next report's own
// name in the folder of the last. Every printer the machine has is listed:
// with a print server's printers the file printer is not the default.
TEST_F(KeptPrinterTest, TheNextPrintDialogKeepsPrintToFileAndProposesItsReportsName) {
    ScratchDocuments documents;
    ReachWeedStage(true);

    const fs::path certificate = documents.Folder() / "Tom_Cruise.pdf";
    EXPECT_EQ(PrintToFile(ID_PRINT_REPORT).uri, Uri(certificate));
    ASSERT_TRUE(
        RunUntil([&] { return fs::exists(certificate) && fs::file_size(certificate) > 1000; },
                 std::chrono::seconds(20)));
    EXPECT_EQ(View().Reports().Printing().DialogData().GetPrintData().GetPrinterName(),
              "Print to File");
    EXPECT_TRUE(ConfirmPrintSetup());
    const DialogChoice next = OpenedOn(ID_PRINT_SUBWORDS, "print-dialog-kept-printer");
    EXPECT_EQ(next.printer, "Print to File");
    EXPECT_EQ(next.uri, Uri(documents.Folder() / "Tom_Cruise_subwords.pdf"));
    EXPECT_TRUE(messages_.Messages().empty());
}

// A print that failed (its file could not be made) still chose the printer:
// the next dialog opens on it, to try another file.
TEST_F(KeptPrinterTest, AFailedPrintToFileKeepsThePrinterForTheNextTry) {
    ReachWeedStage(true);
    wxPrintData& data = View().Reports().Printing().DialogData().GetPrintData();
    data.ConvertToNative();
    gtk_print_settings_set(
        static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->GetPrintConfig(),
        GTK_PRINT_SETTINGS_OUTPUT_URI, "file:///nonexistent-quorlax-folder/anagrams.pdf");
    EXPECT_EQ(PrintToFile(ID_PRINT_ANAGRAMS).printer, "Print to File");
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(OpenedOn(ID_PRINT_ANAGRAMS, "print-dialog-after-failure").printer, "Print to File");
}

class PrintDialogTest : public PrintToFileTest {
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
            GtkWidget* dialog = ShownToolkitDialog(typeName);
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
    ReachWeedStage(true);

    EXPECT_EQ(
        Complaints(ErrorsWhileOpen(ID_PRINT_REPORT, "GtkPrintUnixDialog", "print-dialog-opened")),
        "");
    EXPECT_EQ(
        Complaints(ErrorsWhileOpen(ID_PRINT_SETUP, "GtkPageSetupUnixDialog", "print-setup-opened")),
        "");
}

}  // namespace
}  // namespace quorlax::test
