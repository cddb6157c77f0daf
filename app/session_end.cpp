#include "app/session_end.h"

#include <fcntl.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloopsrc.h>
#include <wx/toplevel.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "ui/message_box.h"

namespace quorlax {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

int stopPipe[2] = {-1, -1};

void WriteStopSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a stop request: this one is not needed.
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

// Reads the stop requests on the main loop.
class StopPipeReader : public wxEventLoopSourceHandler {
  public:
    explicit StopPipeReader(SessionEnd& owner) : owner_(owner) {}
    void OnReadWaiting() override {
        unsigned char bytes[64];
        while (::read(stopPipe[0], bytes, sizeof bytes) > 0) {
        }
        owner_.End();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

  private:
    SessionEnd& owner_;
};

namespace {

bool NonBlockingPipe(int (&ends)[2]) {
    if (::pipe(ends) != 0)
        return false;
    for (int end : ends) {
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

}  // namespace

int CancelModalWindows() {
    int open = 0;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog && dialog->IsModal()) {
            dialog->EndModal(wxID_CANCEL);
            ++open;
        }
    }
#ifdef __WXGTK__
    // The toolkit's own message boxes, file and print dialogs are no modal wx
    // dialogs: each runs its own loop until it has an answer.
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (GTK_IS_DIALOG(window) && gtk_window_get_modal(window) &&
            gtk_widget_get_visible(GTK_WIDGET(window))) {
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
            ++open;
        }
    }
    g_list_free(windows);
#endif
    return open;
}

SessionEnd::SessionEnd(std::function<bool()> closeMainWindow)
    : closeMainWindow_(std::move(closeMainWindow)), retry_(this) {
    Bind(wxEVT_TIMER, &SessionEnd::OnRetry, this, retry_.GetId());
    Register();
}

int SessionEnd::Enter(wxDialog*) {
    if (ending_)
        return wxID_CANCEL;
    ++openDialogs_;
    return wxID_NONE;
}

void SessionEnd::Exit(wxDialog*) {
    --openDialogs_;
}

SessionEnd::~SessionEnd() {
    if (!source_)
        return;
    for (int signal : kStopSignals) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == WriteStopSignal)
            std::signal(signal, SIG_DFL);
    }
    delete source_;
}

bool SessionEnd::CatchStopSignals() {
    if (source_)
        return true;
    // One pipe for the process: the handler can only reach a global.
    if (stopPipe[0] < 0 && !NonBlockingPipe(stopPipe))
        return false;
    reader_ = std::make_unique<StopPipeReader>(*this);
    source_ = wxEventLoopBase::AddSourceForFD(stopPipe[0], reader_.get(), wxEVENT_SOURCE_INPUT);
    if (!source_)
        return false;
    struct sigaction action {};
    action.sa_handler = WriteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kStopSignals) {
        // A signal ignored from the start stays ignored (nohup, a background
        // job of a shell without job control).
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
    return true;
}

void SessionEnd::End() {
    if (!ending_) {
        ending_ = true;
        // From now on a message box is told on standard error and answered
        // with its default: nobody is there to click it.
        SetUnattended(true);
    }
    // A dialog's loop must end before the window that owns it goes; the close
    // comes once every dialog has returned from its loop.
    if (CancelModalWindows() > 0 || openDialogs_ > 0) {
        retry_.StartOnce(50);
        return;
    }
    if (!closeMainWindow_())
        wxTheApp->ExitMainLoop();
}

void SessionEnd::OnRetry(wxTimerEvent&) {
    End();
}

}  // namespace quorlax
