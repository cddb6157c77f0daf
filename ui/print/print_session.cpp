#include "ui/print/print_session.h"

#include <gtk/gtk.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gtk/print.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include <cmath>

#include "ui/close_on_escape.h"
#include "ui/documents_folder.h"
#include "ui/message_box.h"

namespace quorlax {

PrintSession::PrintSession() {
    pageData_.SetPrintData(printData_.GetPrintData());
}

namespace {

// While alive, takes the errors the toolkit's printer logs (each would be a
// log box of its own, often with an empty reason) and keeps their texts.
class PrintErrors : public wxLog {
  public:
    PrintErrors() : previous_(wxLog::SetActiveTarget(this)) {}
    ~PrintErrors() override { wxLog::SetActiveTarget(previous_); }
    PrintErrors(const PrintErrors&) = delete;
    PrintErrors& operator=(const PrintErrors&) = delete;

    // The reasons given, without the toolkit's lead-in; empty when none was.
    const wxString& Reason() const { return reason_; }

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& message,
                     const wxLogRecordInfo& info) override {
        if (level > wxLOG_Warning) {
            if (previous_)
                previous_->LogRecord(level, message, info);
            return;
        }
        // "Error while printing: <reason>": the reason, which may be missing.
        wxString text = message.Contains(":") ? message.AfterFirst(':') : message;
        text.Trim().Trim(false);
        if (!text.empty() && !reason_.Contains(text))
            reason_ += (reason_.empty() ? "" : "; ") + text;
    }

  private:
    wxLog* previous_;
    wxString reason_;
};

}  // namespace

void PrintSession::ProposeFile(const wxString& fileName) {
    if (fileName.empty())
        return;
    wxPrintData& data = printData_.GetPrintData();
    data.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* settings = native ? native->GetPrintConfig() : nullptr;
    if (!settings)
        return;
    const char* current = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    wxFileName shown;
    if (current && *current)
        shown = wxFileName::URLToFileName(wxString::FromUTF8(current));
    // The toolkit's own "output.pdf", or a name proposed before, gives way to
    // this report's name; a file the user chose keeps its name.
    wxString folder = shown.GetPath();
    const wxString name = shown.GetFullName();
    if (!name.empty() && name != "output.pdf" && name != proposed_)
        return;
    if (folder.empty() || name == "output.pdf")
        folder = DocumentsFolder();
    else if (!wxDirExists(folder))
        folder = wxGetHomeDir();
    const wxString uri = wxFileName::FileNameToURL(wxFileName(folder, fileName));
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.utf8_str());
    proposed_ = fileName;
}

void PrintSession::Print(wxWindow* parent, const PrintoutFactory& make, const wxString& fileName) {
    ProposeFile(fileName);
    std::unique_ptr<wxPrintout> printout = make();
    wxPrinter printer(&printData_);
    bool printed = false;
    wxString reason;
    {
        PrintErrors errors;
        printed = printer.Print(parent, printout.get(), true);
        reason = errors.Reason();
    }
    if (printed)
        printData_ = printer.GetPrintDialogData();
    // The dialog's choices (the printer above all) reach only the toolkit's
    // settings, which every copy shares; the next conversion to them would
    // write the old choices back unless they are read here.
    printData_.GetPrintData().ConvertFromNative();
    pageData_.SetPrintData(printData_.GetPrintData());
    if (printed)
        return;
    // One box, with the toolkit's reason when it gave one.
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        ShowMessage(reason.empty()
                        ? wxString("The pages could not be printed. Is a printer set up?")
                        : "The pages could not be printed: " + reason + ".",
                    "Error", wxOK | wxICON_ERROR, parent);
    }
}

void PrintSession::Preview(wxWindow* parent, const PrintoutFactory& make) {
    auto* preview = new wxPrintPreview(make().release(), make().release(), &printData_);
    if (!preview->IsOk()) {
        delete preview;
        ShowMessage("The pages could not be previewed. Is a printer set up?", "Error",
                    wxOK | wxICON_ERROR, parent);
        return;
    }
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    // Over the main window, at its size, named for what it shows.
    wxString title = "Print Preview";
    if (wxPrintout* shown = preview->GetPrintout(); shown && !shown->GetTitle().empty())
        title += " - " + shown->GetTitle();
    title += wxString(" - ") + kProgramTitle;
    auto* frame =
        new wxPreviewFrame(preview, top, title, top ? top->GetPosition() : wxDefaultPosition,
                           top ? top->GetSize() : wxSize(800, 600));
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    if (top)
        frame->SetPosition(top->GetPosition());
    CloseOnEscape(frame);
    frame->Show();
    frame->Raise();  // asks for the keyboard too, which the main window then cannot take
}

namespace {

// In whole millimetres, rounded up: a margin kept is never narrower.
int MarginMm(GtkPaperSize* paper, double (*margin)(GtkPaperSize*, GtkUnit)) {
    return static_cast<int>(std::ceil(margin(paper, GTK_UNIT_MM)));
}

}  // namespace

wxPageSetupDialogData PrintSession::Margins() {
    wxPageSetupDialogData margins = pageData_;
    if (margins.GetMarginTopLeft() != wxPoint() || margins.GetMarginBottomRight() != wxPoint())
        return margins;
    wxPrintData& data = printData_.GetPrintData();
    data.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPaperSize* paper = native && native->GetPrintConfig()
                              ? gtk_print_settings_get_paper_size(native->GetPrintConfig())
                              : nullptr;
    if (!paper)
        paper = gtk_paper_size_new(nullptr);  // the locale's usual paper
    margins.SetMarginTopLeft(wxPoint(MarginMm(paper, gtk_paper_size_get_default_left_margin),
                                     MarginMm(paper, gtk_paper_size_get_default_top_margin)));
    margins.SetMarginBottomRight(
        wxPoint(MarginMm(paper, gtk_paper_size_get_default_right_margin),
                MarginMm(paper, gtk_paper_size_get_default_bottom_margin)));
    gtk_paper_size_free(paper);
    return margins;
}

void PrintSession::PageSetup(wxWindow* parent) {
    pageData_.SetPrintData(printData_.GetPrintData());
    // The toolkit makes the dialog stay over its parent's own widget, which
    // must be a window: a panel gives a critical warning and a free dialog.
    wxPageSetupDialog dialog(parent ? wxGetTopLevelParent(parent) : nullptr, &pageData_);
    if (dialog.ShowModal() != wxID_OK)
        return;
    pageData_ = dialog.GetPageSetupDialogData();
    printData_.SetPrintData(pageData_.GetPrintData());
}

}  // namespace quorlax
