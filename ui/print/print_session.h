// The printer and page choices of one program run, and the three ways a
// printout leaves the program: the print dialog (which also prints to a PDF
// file), the preview window and the page setup dialog.
#pragma once

#include <wx/cmndata.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxPrintout;
class wxWindow;

namespace quorlax {

// What the Print menu prints.
enum class PrintKind { Report = 1, Subwords = 2, RawAnagrams = 3 };

using PrintoutFactory = std::function<std::unique_ptr<wxPrintout>()>;

class PrintSession {
  public:
    PrintSession();

    // The print dialog, then the pages. A failure other than the user's
    // cancelling is shown in a message box. `fileName` (such as
    // "Tom_Cruise.pdf") is what "Print to File" proposes, in the user's
    // documents folder, unless the user chose a file of another name.
    void Print(wxWindow* parent, const PrintoutFactory& make, const wxString& fileName = {});
    // A preview window that keeps the main window disabled while open; it
    // prints through the same printer choices.
    void Preview(wxWindow* parent, const PrintoutFactory& make);
    // "P&rint Setup...": the paper, orientation and margins.
    void PageSetup(wxWindow* parent);

    wxPrintDialogData& DialogData() { return printData_; }
    // The page setup's margins; where it set none (it sets them only for a
    // paper of the user's own size), the paper's usual printable margins.
    wxPageSetupDialogData Margins();

  private:
    void ProposeFile(const wxString& fileName);

    wxPrintDialogData printData_;
    wxString proposed_;  // the file name last proposed
    wxPageSetupDialogData pageData_;
};

}  // namespace quorlax
