#include "ui/help/help_book.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>

#include <filesystem>
#include <system_error>

#include "engine/base/trace.h"
#include "ui/close_on_escape.h"
#include "ui/message_box.h"

namespace quorlax {
namespace {

HelpBook* installedBook = nullptr;

constexpr char kTitleFormat[] = "Quorlax Help: %s";

// The book is a zip archive; the viewer reads it through the file system's
// archive handler, which the program registers once.
void EnsureArchiveHandler() {
    static bool added = false;
    if (!added) {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        added = true;
    }
}

// Why the book at `path` cannot be read before the viewer tries: only a
// regular file (a link to one will do) is opened, so that a FIFO or a device
// never holds the program up. Empty when it may be tried.
std::string RefusalOfBook(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return "it does not exist";
    if (error)
        return error.message();
    if (fs::is_directory(status))
        return "it is a folder";
    if (!fs::is_regular_file(status))
        return "it is not a regular file";
    if (fs::file_size(path, error) == 0 && !error)
        return "it is empty";
    return {};
}

}  // namespace

HelpBook::HelpBook(std::string programDirectory) : directory_(std::move(programDirectory)) {}

HelpBook::~HelpBook() {
    if (viewer_)
        viewer_->Quit();
}

bool HelpBook::Ready() {
    if (!viewer_) {
        EnsureArchiveHandler();
        viewer_ = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE | wxHF_FRAME);
        viewer_->SetTitleFormat(kTitleFormat);
    }
    if (!loaded_) {
        std::string refusal = RefusalOfBook(BookPath());
        if (refusal.empty()) {
            // The viewer's own complaints would be log boxes; the reason is told below.
            wxLogNull quiet;
            loaded_ = viewer_->AddBook(wxFileName(wxString::FromUTF8(BookPath())), false);
            if (!loaded_)
                refusal = "it is damaged or not a help book";
        }
        if (!loaded_) {
            QUORLAX_TRACE("help book not readable: " + BookPath() + ": " + refusal);
            TellCannotOpen(BookPath() + ": " + refusal);
        }
    }
    return loaded_;
}

void HelpBook::TellCannotOpen(const std::string& why) {
    ShowMessage(wxString::FromUTF8("Help could not be opened: " + why + "."), "Error",
                wxOK | wxICON_ERROR);
}

void HelpBook::ShowPage(std::string_view page) {
    lastRequest_ = std::string(page);
    if (!Ready())
        return;
    bool shown = false;
    {
        wxLogNull quiet;
        shown = viewer_->Display(wxString::FromUTF8(page.data(), page.size()));
    }
    if (!shown)
        TellCannotOpen("the help book " + BookPath() + " has no page " + std::string(page));
    SizeViewerOnce();
}

void HelpBook::ShowContext(int contextNumber) {
    lastRequest_ = "#" + std::to_string(contextNumber);
    if (!Ready())
        return;
    bool shown = false;
    {
        wxLogNull quiet;
        shown = viewer_->Display(contextNumber);
    }
    if (!shown) {
        TellCannotOpen("the help book " + BookPath() + " has no page for the number " +
                       std::to_string(contextNumber));
    }
    SizeViewerOnce();
}

void HelpBook::SizeViewerOnce() {
    // The viewer's own first size leaves little room for the page; it can
    // only be changed once its window exists, and a closed viewer comes back
    // as a new window.
    wxFrame* frame = viewer_->GetFrame();
    if (!frame || sizedFrame_ == frame)
        return;
    viewer_->SetFrameParameters(kTitleFormat, frame->FromDIP(wxSize(900, 640)));
    sizedFrame_ = frame;
    CloseOnEscape(frame);
}

void InstallHelpBook(HelpBook* book) {
    installedBook = book;
}

HelpBook* ProgramHelpBook() {
    return installedBook;
}

void ShowHelpPage(std::string_view page) {
    if (installedBook)
        installedBook->ShowPage(page);
}

}  // namespace quorlax
