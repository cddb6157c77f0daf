// The program's help book, quorlax.htb in the program's folder, shown by one
// wxHtmlHelpController for the whole program. A book that cannot be read (or
// a page it lacks) is told in a message box, with the reason, at each request.
#pragma once

#include <wx/frame.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <string_view>

class wxHtmlHelpController;

namespace quorlax {

inline constexpr char kHelpBookFile[] = "quorlax.htb";

class HelpBook {
  public:
    // `programDirectory` with its trailing separator.
    explicit HelpBook(std::string programDirectory);
    ~HelpBook();

    // Opens a page of the book by its name ("wordstage.html").
    void ShowPage(std::string_view page);
    // Opens the page that the book maps to a context number.
    void ShowContext(int contextNumber);

    // What the viewer was last asked for: a page name, or "#" and a context
    // number; empty before the first request.
    const std::string& LastRequest() const { return lastRequest_; }
    // The viewer, once a request has made it; null before.
    wxHtmlHelpController* Viewer() const { return viewer_.get(); }
    std::string BookPath() const { return directory_ + kHelpBookFile; }

  private:
    // Makes the viewer and loads the book on first use; false when the book
    // cannot be read.
    bool Ready();
    void SizeViewerOnce();
    static void TellCannotOpen(const std::string& why);

    std::string directory_;
    std::unique_ptr<wxHtmlHelpController> viewer_;
    bool loaded_ = false;
    wxWeakRef<wxFrame> sizedFrame_;
    std::string lastRequest_;
};

// The book of the running program, for dialogs that open a page of it
// ("Help on parts of speech"). The main frame installs it; null before.
void InstallHelpBook(HelpBook* book);
HelpBook* ProgramHelpBook();
// Opens `page` of the program's book, if one is installed.
void ShowHelpPage(std::string_view page);

}  // namespace quorlax
