// The main view: the window inside the main frame that owns the one
// AnagramEngine, the stage controller, the four stage buttons and every panel
// and list of the stage screens. Panels and lists read the engine directly;
// only the controller steps it.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/region.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/screens/engine_sources.h"
#include "app/screens/stage_screens.h"
#include "app/stage_controller.h"
#include "engine/anagram_engine.h"
#include "settings/display_settings.h"
#include "ui/list_style.h"
#include "ui/panels/input_values.h"

class wxStaticText;

namespace quorlax {

class AnagramList;
class CMainFrame;
class CompulsoryBar;
class Cquorlaxdoc;
class HintWindow;
class InputPanel;
class OptionsCommand;
class ProgressPanel;
class SearchStagePanel;
class SettingsStore;
class StageButton;
class SubwordList;
class WeedList;
class ViewLetterStrip;
class WordPanel;
class ReportCommands;

// Ownership: the view owns the engine for its whole life; its child windows
// are destroyed before the engine, so no window outlives the data it draws.
class Cquorlaxview : public wxPanel {
  public:
    // Construction (no windows beyond the view's own yet): the engine, the
    // folders under `programDirectory`, the display and run defaults, the
    // custom dictionary list.
    Cquorlaxview(CMainFrame* frame, Cquorlaxdoc& document, SettingsStore& settings,
                 const std::string& programDirectory);
    ~Cquorlaxview() override;

    // Creates the panels, stage buttons, fonts and lists. On failure the
    // message has been shown and the program must end with status 1.
    bool OnInitialUpdate();

    // One stage controller cycle, from the idle handler.
    bool Drive() { return controller_.Drive(); }

    AnagramEngine& Engine() { return *engine_; }
    StageController& Controller() { return controller_; }
    Cquorlaxdoc& Document() { return document_; }
    CMainFrame* Frame() const { return frame_; }
    const DisplaySettings& Display() const { return display_; }
    DisplaySettings& Display() { return display_; }

    InputPanel* Input() const { return inputPanel_; }
    WordPanel* WordStagePanel() const { return wordPanel_; }
    CompulsoryBar* Compulsory() const { return compulsoryBar_; }
    SearchStagePanel* SearchFields() const { return searchPanel_; }
    ProgressPanel* Progress() const { return progressPanel_; }
    SubwordList* Subwords() const { return subwordList_; }
    AnagramList* Anagrams() const { return anagramList_; }
    WeedList* Weeds() const { return weedList_; }
    HintWindow* Hints() const { return hintWindow_; }
    // The stage screens, each over its windows above.
    StageScreens& Screens() { return screens_; }
    StageButton* Button(Stage stage) const;
    // Save, copy, e-mail and print.
    ReportCommands& Reports() { return *reports_; }
    OptionsCommand& Options() { return *options_; }
    SettingsStore& Settings() { return settings_; }
    // The anagram font and the small font of the lists.
    const ListFonts& Fonts() const;

    // Sets each button's target flag from the engine's targetStage.
    void UpdateButtonTargets();
    // First pane of the status bar, repainted at once.
    void SetStatusLine(const wxString& text);
    // The hint window's operations; the stage controller and the screens
    // call them as screens change.
    void ShowHint(std::string_view name);
    void HideHint();
    // Lays out the screen of the shown stage in the view's current size.
    void LayOutShownStage();
    // Loads the background tile of Display().tile and repaints.
    void ReloadTile();

    // The letter strip above the Word, Search and Weed lists.
    ViewLetterStrip& LetterStripOfView() { return *letterStrip_; }
    wxRect StripRect() const;
    // The animation timer due in `milliseconds`.
    void StartAnimationTimer(int milliseconds);
    // No frame shown; the next text is rendered afresh (new letter size).
    void ResetAnimation();
    // After a change of the compulsory words: the subject picture is made
    // again and repainted.
    void RefreshSubjectStrip();
    // Re-reads the dictionaries folder and shows the new list, all unchecked.
    void RefreshDictionaries();
    // "Never use..." of the Input screen: edits the stored words never to use.
    void EditNeverUse();
    // A warning naming the dictionaries the list had no room for, if any.
    void TellLeftOutDictionaries();

    // The smallest client size of the frame that keeps every panel whole.
    wxSize MinimumSize() const;
    // The frame's minimum: MinimumSize, cut to the screen's work area.
    void ApplyMinimumSize();
    // Once the window is on screen the toolkit knows the true sizes of its
    // controls (the frames of grouped controls grow): the shown screen is
    // laid out again and the frame's minimum size follows.
    void FitToShownSizes();
    wxRect WorkArea() const { return workArea_; }

  private:
    void CreateOptionsCommand();
    bool CreateStageButtons();
    void CreateScreens();
    bool CreateFonts();
    void PaintBackground(wxDC& dc, const wxRect& area, wxPoint origin);
    // The view less the strip when the strip shows a picture.
    wxRegion StripBackgroundRegion() const;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);

    CMainFrame* frame_;
    Cquorlaxdoc& document_;
    SettingsStore& settings_;
    std::unique_ptr<AnagramEngine> engine_;
    EngineSubwords subwordSource_;
    EngineAnagrams anagramSource_;
    EngineWeeds weedSource_;
    // Before the controller, which keeps a reference; emptied before the
    // windows go.
    StageScreens screens_;
    StageController controller_;
    DisplaySettings display_;
    InputValues initialInput_;
    int initialOrder_ = 0;
    std::unique_ptr<ReportCommands> reports_;
    std::unique_ptr<OptionsCommand> options_;

    std::array<StageButton*, 4> buttons_{};
    wxStaticText* buttonLabel_ = nullptr;
    InputPanel* inputPanel_ = nullptr;
    WordPanel* wordPanel_ = nullptr;
    CompulsoryBar* compulsoryBar_ = nullptr;
    SearchStagePanel* searchPanel_ = nullptr;
    ProgressPanel* progressPanel_ = nullptr;
    SubwordList* subwordList_ = nullptr;
    AnagramList* anagramList_ = nullptr;
    WeedList* weedList_ = nullptr;
    std::unique_ptr<ViewLetterStrip> letterStrip_;
    HintWindow* hintWindow_ = nullptr;
    wxBitmap arrow_;
    wxBitmap tile_;
    wxRect workArea_;
};

}  // namespace quorlax
