#include "app/app.h"

#include <wx/image.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>

#include <cstdio>
#include <vector>

#include "app/art_provider.h"
#include "app/debug_log.h"
#include "app/main_frame.h"
#include "app/quorlax_view.h"
#include "app/stage_controller.h"
#include "engine/anagram_engine.h"
#include "engine/base/trace.h"
#include "engine/files/program_folders.h"
#include "settings/wx_settings_store.h"
#include "ui/message_box.h"

namespace quorlax {
namespace {

bool startupFailed = false;

bool mainWindowShown = false;
std::vector<std::function<void()>> afterShowing;

void ShowMainWindow(CMainFrame& frame) {
    frame.ShowFirstTime();
    mainWindowShown = true;
    for (auto& then : afterShowing)
        wxTheApp->CallAfter(std::move(then));
    afterShowing.clear();
}

}  // namespace

bool StartupFailed() {
    return startupFailed;
}

void AfterFirstShowing(std::function<void()> then) {
    if (!mainWindowShown) {
        afterShowing.push_back(std::move(then));
        return;
    }
    if (wxTheApp)
        wxTheApp->CallAfter(std::move(then));
}

void TellSettingsWarning(const std::string& message) {
    WarnOnStandardError(message);
    AfterFirstShowing(
        [message] { ShowMessage(wxString::FromUTF8(message), "Warning", wxOK | wxICON_WARNING); });
}

std::string DefaultProgramDirectory() {
    wxString overridden;
    if (wxGetEnv("QUORLAX_PROGRAM_DIR", &overridden) && !overridden.empty()) {
        std::string folder = overridden.utf8_string();
        if (folder.back() != '/')
            folder += '/';
        return folder;
    }
    return DataFolderFor(ProgramFolderOf(wxStandardPaths::Get().GetExecutablePath().utf8_string()));
}

Cquorlaxapp::Cquorlaxapp()
    : sessionEnd_([this] {
          if (!frame_)
              return false;
          frame_->CloseUnattended();
          return true;
      }) {
    SetAppName("Quorlax");
    SetVendorName("Pellomar");
    Bind(wxEVT_IDLE, &Cquorlaxapp::OnIdle, this);
    firstShow_.SetOwner(this);
    Bind(wxEVT_TIMER, &Cquorlaxapp::OnFirstShow, this, firstShow_.GetId());
    Bind(wxEVT_QUERY_END_SESSION, &Cquorlaxapp::OnQueryEndSession, this);
    Bind(wxEVT_END_SESSION, &Cquorlaxapp::OnEndSession, this);
}

void Cquorlaxapp::OnQueryEndSession(wxCloseEvent&) {
    // Not vetoed: the program cannot ask the user whether to stay.
    if (!view_)
        return;
    const std::string failures = view_->Controller().SaveListsForExit();
    if (!failures.empty())
        std::fprintf(stderr, "quorlax: %s\n", failures.c_str());
}

void Cquorlaxapp::OnEndSession(wxCloseEvent&) {
    sessionEnd_.End();
}

void Cquorlaxapp::OnFirstShow(wxTimerEvent&) {
    if (frame_)
        ShowMainWindow(*frame_);
}

bool Cquorlaxapp::OnInit() {
    StartOptions options;
    options.programDirectory = DefaultProgramDirectory();
    InstallDebugLog(DebugLogFolder());
    TraceShort("InitInstance() start");

    wxInitAllImageHandlers();
    QuorlaxArtProvider::Install();
    TraceShort("InitInstance()");
    TraceShort("InitInstance()");
    TraceShort("InitInstance()");

    // Settings live per user under the company name and the program title.
    settings_ = WxSettingsStore::OpenProgramStore(TellSettingsWarning);
    if (!wxApp::OnInit())
        return false;  // the standard command line only
    if (!sessionEnd_.CatchStopSignals())
        std::fprintf(stderr,
                     "quorlax: the stop signals cannot be caught; they end the program "
                     "without saving\n");
    TraceShort("InitInstance()");

    if (!StartMainWindow(options, *settings_)) {
        startupFailed = true;
        return false;
    }
    TraceShort("InitInstance()");
    TraceShort("InitInstance() exit");
    return true;
}

bool Cquorlaxapp::StartMainWindow(const StartOptions& options, SettingsStore& settings) {
    auto* frame = new CMainFrame(settings);
    frame_ = frame;
    if (options.splash) {
        wxBitmap picture = wxArtProvider::GetBitmap(kArtSplash, kProgramArtClient);
        if (picture.IsOk()) {
            splash_ = new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT,
                                         1000, nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
        }
    }
    std::string folder =
        options.programDirectory.empty() ? DefaultProgramDirectory() : options.programDirectory;
    auto* view = new Cquorlaxview(frame, frame->Document(), settings, folder);
    view_ = view;
    if (!view->OnInitialUpdate()) {
        frame->Destroy();
        if (splash_)
            splash_->Destroy();
        return false;
    }
    SetTopWindow(frame);
    if (options.firstShowDelayMs <= 0) {
        ShowMainWindow(*frame);
        return true;
    }
    firstShow_.StartOnce(options.firstShowDelayMs);
    return true;
}

int Cquorlaxapp::OnExit() {
    SetTraceSink({});
    return wxApp::OnExit();
}

int Cquorlaxapp::FilterEvent(wxEvent& event) {
    if (splash_ && splash_->IsShown()) {
        wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
            type == wxEVT_MIDDLE_DOWN) {
            // The press that closes the splash window does nothing else.
            splash_->Close(true);
            return Event_Processed;
        }
    }
    return wxApp::FilterEvent(event);
}

void Cquorlaxapp::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (view_ && view_->Drive())
        event.RequestMore();
}

}  // namespace quorlax
