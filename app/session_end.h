// The end of the program that nobody is there to answer: SIGTERM, SIGHUP or
// SIGINT (a logout, a shutdown, kill, Ctrl-C in the starting terminal) and
// the desktop session's end. Each takes the main window's normal close path,
// which saves every unsaved list, with failures told on standard error since
// no question can be answered. The signal handler only writes the signal's
// number to a pipe; the main loop reads it and does the rest.
#pragma once

#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

class wxEventLoopSource;

namespace quorlax {

class StopPipeReader;

class SessionEnd : public wxEvtHandler, private wxModalDialogHook {
  public:
    // `closeMainWindow` takes the main window's close path unattended; false
    // when there is no main window (any more).
    explicit SessionEnd(std::function<bool()> closeMainWindow);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // Catches the stop signals from now on. False when the pipe or the
    // handler could not be set up (the signals then end the program as
    // they would have).
    bool CatchStopSignals();

    // Ends the program: open dialogs and message boxes are closed as if
    // cancelled, then the main window takes its close path.
    void End();

    bool Ending() const { return ending_; }

  private:
    void OnRetry(wxTimerEvent& event);
    // Counts the modal dialogs that are open; once the end has begun, none
    // opens any more (each is answered Cancel at once).
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

    std::function<bool()> closeMainWindow_;
    std::unique_ptr<StopPipeReader> reader_;
    wxEventLoopSource* source_ = nullptr;
    wxTimer retry_;
    int openDialogs_ = 0;
    bool ending_ = false;
};

// Closes every modal dialog and message box as if cancelled; how many were open.
int CancelModalWindows();

}  // namespace quorlax
