// The report commands of the main window: save the four report files, copy
// the text report to the clipboard, hand it to the mail program, print and
// preview the certificate and the two lists. They run when the user picks
// them, read the engine between two steps and tell their outcome in message
// boxes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/stage.h"
#include "reports/report_writer.h"
#include "ui/print/print_session.h"

class wxFileDialog;
class wxString;
class wxWindow;

namespace quorlax {

class AnagramEngine;
class SettingsStore;

// The save dialog of one report kind.
struct SaveDialogText {
    const char* title;
    const char* wildcard;
    const char* extension;  // without its dot
};
SaveDialogText SaveDialogTextFor(ReportKind kind);

// Which content a saved kind holds: the report, the subwords or the raw list.
PrintKind ContentOf(ReportKind kind);
// `path` with ".extension" added when its file name has no extension.
std::string WithExtension(const std::string& path, std::string_view extension);
// The folder part of a chosen path, with its trailing separator.
std::string FolderOfPath(const std::string& path);

class ReportCommands {
  public:
    // `shownStage` tells which stage screen is on show; `parent` owns the
    // dialogs. The remembered save folder is read from the settings.
    ReportCommands(AnagramEngine& engine, SettingsStore& settings,
                   std::function<Stage()> shownStage, wxWindow* parent);
    ~ReportCommands();

    // Enabled states.
    bool CanUseReport() const;    // report saves, copy, e-mail, report printing
    bool CanUseSubwords() const;  // subword list saving and printing
    bool CanUseAnagrams() const;  // raw list saving and printing

    void Save(ReportKind kind);
    void CopyReport();
    void EmailReport();
    void Print(PrintKind kind);
    void Preview(PrintKind kind);
    void PrintSetup();

    // Goes on when the weeded list has an entry or the user answers Yes.
    bool WeededCheck() const;
    // The remembered save folder ("" before the first save).
    const std::string& SaveFolder() const { return saveFolder_; }
    PrintSession& Printing() { return printing_; }
    // Called with each save dialog just before it is shown, so that an
    // unattended run can watch it (the native dialog is no window of ours).
    void SetSaveDialogWatcher(std::function<void(wxFileDialog&)> watcher) {
        saveDialogWatcher_ = std::move(watcher);
    }

  private:
    // Writes the text report to a private temporary file, reads it back and
    // removes the file; false when a message has been shown (or, with
    // `silentWhenUnread`, when the file could not be read back).
    bool TemporaryReport(std::string& text, bool silentWhenUnread);
    // Where the save dialog opens: the remembered folder, else the user's
    // documents folder (or home when there is none).
    wxString FolderToOffer() const;
    // The command's enabled state, then the weeded check for the report.
    bool MayGoOn(PrintKind kind) const;
    PrintoutFactory PrintoutOf(PrintKind kind);

    AnagramEngine& engine_;
    SettingsStore& settings_;
    std::function<Stage()> shownStage_;
    wxWindow* parent_;
    std::string saveFolder_;
    PrintSession printing_;
    std::function<void(wxFileDialog&)> saveDialogWatcher_;
};

}  // namespace quorlax
