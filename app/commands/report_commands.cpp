/*
 * Carries out saving, copying, mailing, printing and previewing of the engine's results. Apart
 * from page setup, a command first checks that its content is available and, for a report with
 * nothing weeded, asks the user whether to go on. Save writes to a chosen file; copying and
 * mailing write a temporary file and read it back through TemporaryReport; printing and previewing
 * use a factory from PrintoutOf. saveFolder_ carries the last successful folder from one save to
 * the next.
 */
#include "app/commands/report_commands.h"

#include <wx/clipbrd.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <fstream>
#include <iterator>

#include "engine/anagram_engine.h"
#include "reports/engine_report.h"
#include "reports/report_file_name.h"
#include "settings/settings_keys.h"
#include "ui/documents_folder.h"
#include "ui/message_box.h"
#include "ui/output/mail_program.h"
#include "ui/print/certificate_printout.h"
#include "ui/print/list_printout.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr char kWeededAtWeedStage[] =
    "You haven't weeded any anagrams yet. (To weed the anagrams double click on the best "
    "anagrams that Quorlax has generated.) The report contains the anagrams you have weeded and "
    "a list of the longest subwords. Without any weeded anagrams you will just get this latter "
    "list. Proceed anyway?";
constexpr char kWeededElsewhere[] =
    "You haven't weeded any anagrams yet. (To weed the anagrams go to the Weed stage and double "
    "click on the best anagrams.) The report contains the anagrams you have weeded and a list of "
    "the longest subwords. Without any weeded anagrams you will just get this latter list. "
    "Proceed anyway?";
constexpr char kNoMailProgram[] =
    "Could not start a mail program: the report is handed to the desktop's mail program through "
    "xdg-email (from xdg-utils), and none answered. An alternative is to copy the report to the "
    "clipboard (File, Copy report) and then paste it into an email.";
constexpr char kCopied[] =
    "Your anagram report has been saved to the clipboard. You can now paste it into an email or "
    "another document by using Ctrl-V or the Paste command.";

bool ReadWholeFile(const std::string& path, std::string& text) {
    // Binary mode keeps the bytes and line ends as they were written. An empty file counts as read
    // and gives an empty text.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ReportStageShown(Stage shown) {
    return shown == Stage::Search || shown == Stage::Weed;
}

void ShowNoMailProgram() {
    ShowMessage(kNoMailProgram, "Problem");
}

}  // namespace

SaveDialogText SaveDialogTextFor(ReportKind kind) {
    constexpr const char* kText = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    switch (kind) {
        case ReportKind::SubwordList:
            return {"Save Subwords as...", kText, "txt"};
        case ReportKind::RawAnagramList:
            return {"Save Raw anagrams as...", kText, "txt"};
        case ReportKind::HtmlReport:
            return {"Save HTML as...", "HTML files (*.html)|*.html|All files (*.*)|*.*", "html"};
        // The text report shares the return after the switch, which also serves as the answer for
        // any other value.
        case ReportKind::TextReport:
            break;
    }
    return {"Save Report as...", kText, "txt"};
}

// Text and HTML reports are two forms of the same content, so both map to PrintKind::Report and
// pass the same checks in MayGoOn.
PrintKind ContentOf(ReportKind kind) {
    switch (kind) {
        case ReportKind::SubwordList:
            return PrintKind::Subwords;
        case ReportKind::RawAnagramList:
            return PrintKind::RawAnagrams;
        case ReportKind::TextReport:
        case ReportKind::HtmlReport:
            break;
    }
    return PrintKind::Report;
}

std::string WithExtension(const std::string& path, std::string_view extension) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash: "/my.words/list" has none there and becomes
    // "/my.words/list.txt", while "/my.words/list.dat" is returned unchanged.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path;
    return path + "." + std::string(extension);
}

std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept, so "/tmp/list.txt" gives "/tmp/"; a bare file name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

ReportCommands::ReportCommands(AnagramEngine& engine, SettingsStore& settings,
                               std::function<Stage()> shownStage, wxWindow* parent)
    : engine_(engine),
      settings_(settings),
      shownStage_(std::move(shownStage)),
      parent_(parent),
      saveFolder_(setting::kGeneralSavePath.Read(settings)) {}

ReportCommands::~ReportCommands() = default;

bool ReportCommands::CanUseReport() const {
    return ReportStageShown(shownStage_());
}

bool ReportCommands::CanUseSubwords() const {
    const int count = engine_.Alphabetical().Count();
    // The comparison relies on the order of the Stage values: Word and whatever follows it
    // qualify. The count must be at least 1 and stay below kMaxSavedSubwords, so a list of exactly
    // that length is refused.
    return shownStage_() >= Stage::Word && count >= 1 &&
           count < static_cast<int>(kMaxSavedSubwords);
}

bool ReportCommands::CanUseAnagrams() const {
    // The stage alone is not enough: at least one kept anagram has to exist.
    return ReportStageShown(shownStage_()) && engine_.keptAnagrams.Store().Count() >= 1;
}

// True if something has been weeded or if the user agrees to go on without. It can open a message
// box, so it belongs in the commands and not in the CanUse functions, which are asked whenever the
// menu updates.
bool ReportCommands::WeededCheck() const {
    if (!engine_.weededList.Empty())
        return true;
    // The two texts differ in their advice: away from the Weed stage the user is first told to go
    // there.
    const char* text = shownStage_() == Stage::Weed ? kWeededAtWeedStage : kWeededElsewhere;
    return ShowMessage(text, "No anagrams", wxYES_NO | wxICON_QUESTION, parent_) == wxYES;
}

bool ReportCommands::MayGoOn(PrintKind kind) const {
    switch (kind) {
        case PrintKind::Report:
            // Availability is tested first, so the question is not put to the user when the report
            // could not be produced anyway.
            return CanUseReport() && WeededCheck();
        case PrintKind::Subwords:
            return CanUseSubwords();
        case PrintKind::RawAnagrams:
            break;
    }
    return CanUseAnagrams();
}

wxString ReportCommands::FolderToOffer() const {
    // An empty saveFolder_ means that no folder has been remembered yet.
    if (!saveFolder_.empty())
        return ToWx(saveFolder_);
    return DocumentsFolder();
}

void ReportCommands::Save(ReportKind kind) {
    if (!MayGoOn(ContentOf(kind)))
        return;
    const SaveDialogText text = SaveDialogTextFor(kind);
    // The dialog opens in the remembered folder, else in the user's documents
    // folder; the process's current folder is left alone.
    wxFileDialog dialog(parent_, text.title, FolderToOffer(),
                        ToWx(DefaultReportFileName(engine_.subject.View(), kind)), text.wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The watcher has to be called before ShowModal, which does not return until the dialog is
    // closed.
    if (saveDialogWatcher_)
        saveDialogWatcher_(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A path without an extension gets the one for its kind: "list" becomes "list.html" for an
    // HTML report.
    const std::string path = WithExtension(dialog.GetPath().utf8_string(), text.extension);
    // When writing fails, the reason is taken from the engine's messageText, so it has to be read
    // before other engine work can replace it.
    if (!WriteReport(engine_, path, kind)) {
        ShowMessage("Save failed: " + ToWx(engine_.messageText.View()), "Error",
                    wxOK | wxICON_ERROR, parent_);
        return;
    }
    // Reached only after a successful write; a cancelled or failed save leaves the remembered
    // folder as it was.
    saveFolder_ = FolderOfPath(path);
    setting::kGeneralSavePath.Write(settings_, saveFolder_);
}

// Writes the text report to a temporary file and reads it into `text`. Failure to create or write
// the file is always reported; failure to read it back is reported only if silentWhenUnread is
// false. CopyReport passes true and EmailReport passes false.
bool ReportCommands::TemporaryReport(std::string& text, bool silentWhenUnread) {
    // A private file of this run, not one in the data folder that two
    // running programs would share; it goes as soon as it has been read.
    const wxString temporary = wxFileName::CreateTempFileName("quorlax-report-");
    const std::string path = temporary.utf8_string();
    // CreateTempFileName creates the file and returns its name, or an empty name on failure. The
    // order of the test keeps WriteReport from being given an empty path.
    if (temporary.empty() || !WriteReport(engine_, path, ReportKind::TextReport)) {
        // A failed write can leave the created file behind, so it is removed before the message
        // appears.
        if (!temporary.empty())
            wxRemoveFile(temporary);
        ShowMessage(temporary.empty() ? wxString("Could not create a temporary file.")
                                      : ToWx(engine_.messageText.View()),
                    "Error", wxOK | wxICON_ERROR, parent_);
        return false;
    }
    const bool read = ReadWholeFile(path, text);
    // Removed before the result is looked at, so the file goes whether or not it could be read.
    wxRemoveFile(temporary);
    if (read)
        return true;
    if (!silentWhenUnread)
        ShowMessage("Problem retrieving report", "Sorry", wxOK, parent_);
    return false;
}

void ReportCommands::CopyReport() {
    // The same two checks, in the same order, as MayGoOn makes for a report.
    if (!CanUseReport() || !WeededCheck())
        return;
    std::string text;
    if (!TemporaryReport(text, true))
        return;
    // Clearing, setting and flushing need the clipboard open, so a failure here ends the command
    // with the old contents untouched.
    if (!wxTheClipboard->Open()) {
        ShowMessage("Cannot open the Clipboard.", "Sorry", wxOK, parent_);
        return;
    }
    wxTheClipboard->Clear();
    // The clipboard takes ownership of the data object, so it is not deleted here.
    const bool set = wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
    if (set)
        wxTheClipboard->Flush();  // the text stays after the program ends
    // Closed on success and failure alike, and before a message box opens, so the clipboard is not
    // held while the user reads.
    wxTheClipboard->Close();
    if (!set) {
        ShowMessage("Unable to set Clipboard data.", "Sorry", wxOK, parent_);
        return;
    }
    ShowMessage(kCopied, "Success", wxOK, parent_);
}

void ReportCommands::EmailReport() {
    if (!CanUseReport() || !WeededCheck())
        return;
    std::string text;
    if (!TemporaryReport(text, false))
        return;
    const std::string subject = "Anagrams of '" + std::string(engine_.subject.View()) + "'";
    // Both texts go through wxString so that ComposeMail receives UTF-8. The missing-program
    // notice has two routes: ComposeMail is handed the function to call, and the NoMailProgram
    // result leads to it below.
    switch (ComposeMail(ToWx(subject).utf8_string(), ToWx(text).utf8_string(), ShowNoMailProgram)) {
        case MailStart::Started:
            break;
        case MailStart::NoMailProgram:
            ShowNoMailProgram();
            break;
    }
}

// Collects the content now and returns a function that makes printouts from its own copy. The
// function can therefore be called more than once, as a preview with a print button needs, and
// gives the same content even if the engine has moved on.
PrintoutFactory ReportCommands::PrintoutOf(PrintKind kind) {
    switch (kind) {
        case PrintKind::Report: {
            // The time is taken once here, so all printouts from one factory carry the same
            // moment.
            CertificateContent content = CertificateContentOf(engine_, wxDateTime::Now());
            // The margins are copied as well; a later page setup affects the next factory and not
            // this one.
            const wxPageSetupDialogData margins = printing_.Margins();
            return [content, margins] {
                return std::make_unique<CertificatePrintout>(content, margins);
            };
        }
        case PrintKind::Subwords: {
            ListContent content = SubwordListContent(engine_);
            return [content] { return std::make_unique<ListPrintout>(content); };
        }
        // Raw anagrams use the return after the switch, so every path yields a factory.
        case PrintKind::RawAnagrams:
            break;
    }
    ListContent content = RawAnagramListContent(engine_);
    return [content] { return std::make_unique<ListPrintout>(content); };
}

void ReportCommands::Print(PrintKind kind) {
    if (!MayGoOn(kind))
        return;
    // "Print to File" proposes the name a save would, as a PDF.
    const ReportKind named = kind == PrintKind::Report     ? ReportKind::TextReport
                             : kind == PrintKind::Subwords ? ReportKind::SubwordList
                                                           : ReportKind::RawAnagramList;
    const wxString name = ToWx(DefaultReportFileName(engine_.subject.View(), named));
    // BeforeLast drops the old extension, so "list.txt" becomes "list.pdf". It gives an empty
    // string for a name without a dot, so the default name has to have an extension.
    printing_.Print(parent_, PrintoutOf(kind), name.BeforeLast('.') + ".pdf");
}

void ReportCommands::Preview(PrintKind kind) {
    // The check includes the question about unweeded anagrams, so previewing a report can ask it
    // just as printing does.
    if (MayGoOn(kind))
        printing_.Preview(parent_, PrintoutOf(kind));
}

void ReportCommands::PrintSetup() {
    // Needs no stage or content check. It works on the same printing_ object whose margins
    // PrintoutOf reads for the next report.
    printing_.PageSetup(parent_);
}

}  // namespace quorlax
