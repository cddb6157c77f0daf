#include "ui/print/print_session.h"

#include <wx/frame.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "ui/message_box.h"

namespace quorlax {

PrintSession::PrintSession() {
    pageData_.SetPrintData(printData_.GetPrintData());
}

void PrintSession::Print(wxWindow* parent, const PrintoutFactory& make) {
    std::unique_ptr<wxPrintout> printout = make();
    wxPrinter printer(&printData_);
    if (printer.Print(parent, printout.get(), true)) {
        printData_ = printer.GetPrintDialogData();
        pageData_.SetPrintData(printData_.GetPrintData());
        return;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        ShowMessage("The pages could not be printed. Is a printer set up?", "Error",
                    wxOK | wxICON_ERROR, parent);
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
    auto* frame = new wxPreviewFrame(preview, top, kProgramTitle, wxDefaultPosition,
                                     top ? top->GetSize() : wxSize(800, 600));
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    if (top)
        frame->SetPosition(top->GetPosition());
    frame->Show();
}

void PrintSession::PageSetup(wxWindow* parent) {
    pageData_.SetPrintData(printData_.GetPrintData());
    wxPageSetupDialog dialog(parent, &pageData_);
    if (dialog.ShowModal() != wxID_OK)
        return;
    pageData_ = dialog.GetPageSetupDialogData();
    printData_.SetPrintData(pageData_.GetPrintData());
}

}  // namespace quorlax
