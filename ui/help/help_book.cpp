#include "ui/help/help_book.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>

#include "engine/base/trace.h"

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
        // The viewer logs its own complaints; the program stays quiet about
        // a book it cannot read.
        wxLogNull quiet;
        wxFileName book(wxString::FromUTF8(BookPath()));
        loaded_ = book.FileExists() && viewer_->AddBook(book, false);
        if (!loaded_)
            QUORLAX_TRACE("help book not readable: " + BookPath());
    }
    return loaded_;
}

void HelpBook::ShowPage(std::string_view page) {
    lastRequest_ = std::string(page);
    if (!Ready())
        return;
    wxLogNull quiet;
    viewer_->Display(wxString::FromUTF8(page.data(), page.size()));
    SizeViewerOnce();
}

void HelpBook::ShowContext(int contextNumber) {
    lastRequest_ = "#" + std::to_string(contextNumber);
    if (!Ready())
        return;
    wxLogNull quiet;
    viewer_->Display(contextNumber);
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
