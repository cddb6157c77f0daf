#include "app/app.h"

#include <wx/image.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>

#include "app/art_provider.h"
#include "app/debug_log.h"
#include "app/main_frame.h"
#include "app/quorlax_view.h"
#include "engine/anagram_engine.h"
#include "engine/trace.h"
#include "settings/wx_settings_store.h"
#include "ui/message_box.h"

namespace quorlax {
namespace {

bool startupFailed = false;

}  // namespace

bool StartupFailed() {
    return startupFailed;
}

std::string DefaultProgramDirectory() {
    wxString overridden;
    if (wxGetEnv("QUORLAX_PROGRAM_DIR", &overridden) && !overridden.empty()) {
        std::string folder = overridden.ToStdString();
        if (folder.back() != '/')
            folder += '/';
        return folder;
    }
    return ProgramFolderOf(wxStandardPaths::Get().GetExecutablePath().ToStdString());
}

Cquorlaxapp::Cquorlaxapp() {
    SetAppName("Quorlax");
    SetVendorName("Pellomar");
    Bind(wxEVT_IDLE, &Cquorlaxapp::OnIdle, this);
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
