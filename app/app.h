// The application object: start-up (folders, debug log, settings, the main
// window with its view, the splash window, the first showing), the idle
// handler that drives the view, and the end of the program.
#pragma once

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>

#include "app/session_end.h"
#include "settings/settings_store.h"

class wxSplashScreen;

namespace quorlax {

class CMainFrame;
class Cquorlaxview;

struct StartOptions {
    bool splash = true;
    // The main window appears after this pause, the splash window on show.
    int firstShowDelayMs = 1000;
    // Empty: QUORLAX_PROGRAM_DIR, else the program file's folder.
    std::string programDirectory;
};

// The folder holding the program's data, with a trailing separator.
std::string DefaultProgramDirectory();

class Cquorlaxapp : public wxApp {
  public:
    Cquorlaxapp();

    bool OnInit() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;

    // Creates the main frame and its view and shows them. On failure the
    // message has been shown and the program must end with status 1.
    bool StartMainWindow(const StartOptions& options, SettingsStore& settings);

    CMainFrame* Frame() const { return frame_.get(); }
    Cquorlaxview* View() const { return view_.get(); }

    // The stop signals and the session's end take the main window's close
    // path unattended (app/session_end.h).
    SessionEnd& Ending() { return sessionEnd_; }

  protected:
    void OnIdle(wxIdleEvent& event);
    void OnFirstShow(wxTimerEvent& event);
    // Saves at once what is unsaved: the session may end without asking again.
    void OnQueryEndSession(wxCloseEvent& event);
    void OnEndSession(wxCloseEvent& event);

    std::unique_ptr<SettingsStore> settings_;

  private:
    wxWeakRef<CMainFrame> frame_;
    wxWeakRef<Cquorlaxview> view_;
    wxWeakRef<wxSplashScreen> splash_;
    wxTimer firstShow_;
    SessionEnd sessionEnd_;
};

// Runs `then` from the event loop once the main window has first been shown
// (at once if it has): a message box asked for during start-up comes over
// the window, not behind it.
void AfterFirstShowing(std::function<void()> then);

// A warning about the settings file: on standard error at once, and in a
// message box once the main window is up (the store is opened before it).
void TellSettingsWarning(const std::string& message);

// Set when a start-up failure has been shown; main() then exits with 1.
bool StartupFailed();

}  // namespace quorlax
