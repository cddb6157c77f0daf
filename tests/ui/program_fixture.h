// A test that starts the whole program (main frame, view, engine) on a fresh
// program folder and settings store, and drives it as a person would: the
// mouse and the keyboard through wxUIActionSimulator.
#pragma once

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/main_frame.h"
#include "app/quorlax_view.h"
#include "settings/memory_settings_store.h"
#include "tests/ui/ui_test_support.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/stage_button.h"

namespace quorlax::test {

class ProgramTest : public testing::Test {
  protected:
    void SetUp() override { StartProgram(); }

    // The main window on the test's folder and settings, as at start-up.
    void StartProgram() {
        StartOptions options;
        options.splash = false;
        options.firstShowDelayMs = 0;
        options.programDirectory = folder_.Path();
        ASSERT_TRUE(App().StartMainWindow(options, settings_));
        frame_ = App().Frame();
        ASSERT_TRUE(frame_);
        frame_->Raise();
        RunFor(std::chrono::milliseconds(300));
    }

    // Types the subject, presses the Word button and waits for the scan.
    void ScanSubject(const char* subject) {
        TypeSubject(subject);
        Click(View().Button(Stage::Word));
        ASSERT_TRUE(WaitForScan()) << "status: " << Frame().GetStatusLine();
        RunFor(std::chrono::milliseconds(200));
    }

    // Ends the program as a person would (its files are saved) and starts it
    // again on the same folder and settings.
    void Restart() {
        frame_->Close(true);
        ASSERT_TRUE(RunUntil([this] { return !frame_; }));
        StartProgram();
    }

    void TearDown() override {
        if (frame_) {
            frame_->Close(true);
            RunUntil([this] { return !frame_; });
        }
    }

    CMainFrame& Frame() { return *frame_; }
    Cquorlaxview& View() { return *frame_->View(); }
    AnagramEngine& Engine() { return View().Engine(); }
    StageController& Controller() { return View().Controller(); }

    // A real click at a point of a window's client area, by default its middle.
    void Click(wxWindow* window, wxPoint point = wxDefaultPosition) {
        if (point == wxDefaultPosition) {
            wxSize size = window->GetClientSize();
            point = wxPoint(size.x / 2, size.y / 2);
        }
        wxUIActionSimulator input;
        input.MouseMove(window->ClientToScreen(point));
        RunFor(std::chrono::milliseconds(50));
        input.MouseClick();
        RunFor(std::chrono::milliseconds(100));
    }

    void TypeSubject(const char* text) {
        wxTextCtrl* box = View().Input()->SubjectBox();
        Click(box);
        wxUIActionSimulator input;
        input.Text(text);
        RunUntil([box, text] { return box->GetValue() == text; }, std::chrono::seconds(5));
    }

    // Waits until the Word stage has scanned everything.
    bool WaitForScan() {
        return RunUntil([this] {
            return Engine().stage == Stage::Word && Engine().ScanComplete() &&
                   Frame().GetStatusLine() == "Subword search complete.";
        });
    }

    // The command's enabled state as the menu shows it after a refresh.
    bool MenuEnabled(int id) {
        Frame().CommandStateRefresh();
        return Frame().GetMenuBar()->IsEnabled(id);
    }

    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(event);
    }

    ScratchProgramFolder folder_;
    MemorySettingsStore settings_;
    MessageRecorder messages_;
    wxWeakRef<CMainFrame> frame_;
};

}  // namespace quorlax::test
