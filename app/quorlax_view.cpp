#include "app/quorlax_view.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "app/art_provider.h"
#include "app/commands/options_command.h"
#include "app/commands/report_commands.h"
#include "app/main_frame.h"
#include "app/quorlax_doc.h"
#include "app/stage_layout.h"
#include "app/strip/stage_art.h"
#include "app/view_letter_strip.h"
#include "engine/base/trace.h"
#include "engine/engine_start.h"
#include "engine/lexicon/custom_dictionary.h"
#include "quorlax/recorded_sizes.h"
#include "settings/run_settings_defaults.h"
#include "settings/settings_keys.h"
#include "ui/dialogs/hint_window.h"
#include "ui/dialogs/never_use_dialog.h"
#include "ui/dialogs/submission_dialog.h"
#include "ui/ids.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/lists/subword_list.h"
#include "ui/lists/weed_list.h"
#include "ui/message_box.h"
#include "ui/panels/compulsory_bar.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/progress_panel.h"
#include "ui/panels/search_stage_panel.h"
#include "ui/panels/stage_button.h"
#include "ui/panels/word_panel.h"
#include "ui/web_addresses.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

// The view's form: the column of stage buttons with an arrow in each gap.
constexpr int kMargin = 8;
constexpr int kButtonSide = 60;
constexpr int kButtonGap = 48;
constexpr int kArrowSide = 48;

struct StageButtonInfo {
    Stage stage;
    int id;
    const char* baseName;
    const char* caption;
    const char* tip;
};

// Top to bottom; the captions are the form's own.
const StageButtonInfo kButtons[] = {
    {Stage::Input, IDC_INPUT_BUTTON, "INPUT", "INPUTL", "Input stage: the subject and the run"},
    {Stage::Word, IDC_WORD_BUTTON, "SCAN", "SCAN", "Word stage: the subwords"},
    {Stage::Search, IDC_SEARCH_BUTTON, "SEARCH", "SEARCH", "Search stage: the anagrams"},
    {Stage::Weed, IDC_WEED_BUTTON, "WEED", "WEED", "Weed stage: the best anagrams"},
};

// Created by the first initial update and kept until the program ends.
ListFonts& ProgramFonts() {
    static ListFonts fonts;
    return fonts;
}

void Fatal(const wxString& text, const wxString& caption = wxString()) {
    ShowMessage(text, caption, wxOK | wxICON_ERROR);
}

// A window whose native counterpart could not be made has no handle.
bool Created(const wxWindow* window) {
    return window && window->GetHandle();
}

int TextHeight(wxWindow* window, const wxFont& font) {
    wxClientDC dc(window);
    dc.SetFont(font);
    return dc.GetTextExtent("Mygq").y;
}

}  // namespace

Cquorlaxview::Cquorlaxview(CMainFrame* frame, Cquorlaxdoc& document, SettingsStore& settings,
                           const std::string& programDirectory)
    : wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE),
      frame_(frame),
      document_(document),
      settings_(settings),
      engine_(std::make_unique<AnagramEngine>()),
      subwordSource_(*engine_),
      anagramSource_(*engine_),
      weedSource_(*engine_),
      controller_(*engine_, *this, screens_),
      letterStrip_(std::make_unique<ViewLetterStrip>(*this)) {
    QUORLAX_TRACE("Cquorlaxview constructor start");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    QUORLAX_TRACE("Cquorlaxview constructor 2");

    EngineStart start;
    start.programDirectory = programDirectory;
    // The data files are checked against the sizes they were built with.
    start.recordedSizes = BuiltRecordedSizes();
    PlaceEngine(*engine_, start);

    LoadEngineSwitches(settings_, engine_->settings);
    display_ = ReadDisplaySettings(settings_);
    initialInput_ = InputValuesFrom(InputStageDefaults(settings_));
    initialOrder_ = setting::kScanOrdering.Read(settings_) == 1 ? 1 : 0;
    engine_->SetOrder(initialOrder_);
    reports_ = std::make_unique<ReportCommands>(
        *engine_, settings_, [this] { return controller_.ShownStage(); }, this);
    CreateOptionsCommand();

    QUORLAX_TRACE("Cquorlaxview constructor");
    QUORLAX_TRACE("populate_dictionary_list() start");
    for (const std::string& failure : OpenEngineFolders(*engine_))
        QUORLAX_TRACE(failure);
    QUORLAX_TRACE("populate_dictionary_list()");
    QUORLAX_TRACE("populate_dictionary_list() end num_user_dictionaries=" +
                  std::to_string(engine_->dictionaries.entries.size()));
    TellLeftOutDictionaries();

    Bind(wxEVT_PAINT, &Cquorlaxview::OnPaint, this);
    Bind(wxEVT_SIZE, &Cquorlaxview::OnSize, this);
    Bind(wxEVT_MOTION, &Cquorlaxview::OnMotion, this);
    QUORLAX_TRACE("Cquorlaxview constructor end");
}

Cquorlaxview::~Cquorlaxview() {
    // Child windows draw from the engine, so they go first; the engine then
    // writes the subject's unsaved lists as it is destroyed.
    screens_ = StageScreens();
    DestroyChildren();
    engine_.reset();
}

const ListFonts& Cquorlaxview::Fonts() const {
    return ProgramFonts();
}

StageButton* Cquorlaxview::Button(Stage stage) const {
    return buttons_[static_cast<std::size_t>(static_cast<int>(stage) - 1)];
}

bool Cquorlaxview::OnInitialUpdate() {
    QUORLAX_TRACE("OnInitialUpdate() start");
    int side = FromDIP(kButtonSide), gap = FromDIP(kButtonGap), margin = FromDIP(kMargin);
    int columnHeight = 4 * side + 3 * gap;
    workArea_ = wxRect(2 * margin + side, margin, FromDIP(400), columnHeight);
    QUORLAX_TRACE("OnInitialUpdate()");

    arrow_ = wxArtProvider::GetBitmap(kArtArrow, kProgramArtClient,
                                      FromDIP(wxSize(kArrowSide, kArrowSide)));
    if (!arrow_.IsOk()) {
        Fatal("Failure to load arrow bitmap.", "Serious error");
        return false;
    }
    if (arrow_.GetWidth() <= 0 || arrow_.GetHeight() <= 0) {
        Fatal("Failure to load arrow bitmap (#2).", "Serious error");
        return false;
    }
    ReloadTile();
    QUORLAX_TRACE("OnInitialUpdate()");

    frame_->SetView(this);
    QUORLAX_TRACE("OnInitialUpdate()");

    compulsoryBar_ = new CompulsoryBar(this);
    compulsoryBar_->Hide();
    QUORLAX_TRACE("OnInitialUpdate() scan compulsory created");
    inputPanel_ = new InputPanel(this, initialInput_, engine_->dictionaries);
    inputPanel_->Hide();
    wordPanel_ = new WordPanel(this, initialOrder_);
    wordPanel_->Hide();
    searchPanel_ = new SearchStagePanel(this);
    searchPanel_->Hide();
    progressPanel_ = new ProgressPanel(this);
    progressPanel_->Hide();
    hintWindow_ = new HintWindow(this, settings_);
    if (!Created(compulsoryBar_) || !Created(inputPanel_) || !Created(wordPanel_) ||
        !Created(searchPanel_) || !Created(progressPanel_) || !Created(hintWindow_)) {
        Fatal("Could not create one or more dialogs: too few system resources?");
        return false;
    }
    inputPanel_->SetOnReturn([this] {
        int returnGoesTo = setting::kShortcutsInput.Read(settings_);
        int target = std::clamp(returnGoesTo, 0, 2) + static_cast<int>(Stage::Word);
        controller_.SelectTargetStage(static_cast<Stage>(target));
    });
    inputPanel_->SetOnRefreshDictionaries([this] { RefreshDictionaries(); });
    inputPanel_->SetOnNeverUse([this] { EditNeverUse(); });
    inputPanel_->SetArchiveAddress(
        [this] { return ToWx(ProductSiteAddress(settings_)) + "archive/"; });
    QUORLAX_TRACE("OnInitialUpdate()");

    wordPanel_->RefreshControls();
    QUORLAX_TRACE("OnInitialUpdate()");

    if (!CreateStageButtons()) {
        Fatal("Could not load one or more stage buttons: too few system resources?");
        return false;
    }
    QUORLAX_TRACE("OnInitialUpdate()");

    if (!CreateFonts())
        return false;
    QUORLAX_TRACE("OnInitialUpdate()");

    ListFonts& fonts = ProgramFonts();
    int rowHeight = TextHeight(this, fonts.anagram);
    if (rowHeight < 1)
        rowHeight = fonts.anagram.GetPixelSize().y;
    int dictionaryRowHeight = TextHeight(inputPanel_, inputPanel_->GetFont()) + 1;
    if (dictionaryRowHeight < 2)
        dictionaryRowHeight = fonts.anagram.GetPixelSize().y + 1;
    progressPanel_->SetMinimumTextHeight(fonts.anagram.GetPixelSize().y);
    QUORLAX_TRACE("OnInitialUpdate()");

    anagramList_ = new AnagramList(this, IDC_ANAGRAM_LIST, anagramSource_);
    if (!Created(anagramList_)) {
        Fatal("Could not create the anagram list window - too few system resources?");
        return false;
    }
    anagramList_->Hide();
    anagramList_->SetFonts(fonts);
    anagramList_->SetFixedRowHeight(rowHeight);
    anagramList_->SetColourCompulsory(display_.colourCompulsory);
    QUORLAX_TRACE("OnInitialUpdate()");

    subwordList_ = new SubwordList(this, IDC_SUBWORD_LIST, subwordSource_);
    if (!Created(subwordList_)) {
        Fatal("Could not create the subword list window - too few system resources?");
        return false;
    }
    subwordList_->Hide();
    subwordList_->SetFonts(fonts);
    subwordList_->SetFixedRowHeight(rowHeight);
    QUORLAX_TRACE("OnInitialUpdate()");

    weedList_ = new WeedList(this, IDC_WEED_LIST, weedSource_);
    if (!Created(weedList_)) {
        Fatal("Could not create the weed list window - too few system resources?");
        return false;
    }
    weedList_->Hide();
    weedList_->SetFonts(fonts);
    weedList_->SetFixedRowHeight(rowHeight);
    CreateScreens();
    QUORLAX_TRACE("OnInitialUpdate()");

    DictionaryCheckList* dictionaries = inputPanel_->DictionaryListWindow();
    if (!Created(dictionaries)) {
        Fatal("Could not create the user dictionary list window - too few system resources?");
        return false;
    }
    dictionaries->DictionaryListSync();
    dictionaries->SetFixedRowHeight(dictionaryRowHeight);
    dictionaries->ResetColumns();
    QUORLAX_TRACE("OnInitialUpdate()");

    // The Input screen is already the shown stage: lay it out directly.
    hintWindow_->SetOnShowingChanged([this] { LayOutShownStage(); });
    ShowHint("inputstage");
    Button(Stage::Input)->SetLit(true);
    UpdateButtonTargets();
    inputPanel_->RefreshControls();
    LayOutShownStage();
    inputPanel_->Show();
    inputPanel_->SubjectBox()->SetFocus();
    QUORLAX_TRACE("OnInitialUpdate()");

    ApplyMinimumSize();
    QUORLAX_TRACE("OnInitialUpdate()");

    document_.SetTitle(kAwaitingSubjectTitle);
    QUORLAX_TRACE("OnInitialUpdate() end");
    return true;
}

void Cquorlaxview::CreateOptionsCommand() {
    OptionsCommand::Owner owner;
    owner.shownStage = [this] { return controller_.ShownStage(); };
    owner.layOutShownStage = [this] { LayOutShownStage(); };
    owner.startAnimationTimer = [this](int milliseconds) { StartAnimationTimer(milliseconds); };
    owner.resetAnimation = [this] { ResetAnimation(); };
    owner.reloadTile = [this] {
        ReloadTile();
        frame_->Refresh();
    };
    owner.refreshHint = [this] {
        if (hintWindow_)
            hintWindow_->Refresh();
    };
    owner.colourCompulsory = [this](bool colour, bool redraw) {
        if (!anagramList_)
            return;
        anagramList_->SetColourCompulsory(colour);
        if (redraw)
            anagramList_->Refresh();
    };
    owner.refreshView = [this] { Refresh(); };
    owner.apostropheExample = [this] {
        return ApostropheExampleFor(engine_->subject.View(), engine_->keptAnagrams);
    };
    options_ = std::make_unique<OptionsCommand>(settings_, engine_->settings, display_, frame_,
                                                std::move(owner));
}

void Cquorlaxview::CreateScreens() {
    ScreenOwner owner;
    owner.showStatus = [this](const wxString& text) { controller_.ShowStatus(text); };
    owner.layOut = [this] { LayOutShownStage(); };
    owner.showHint = [this](std::string_view name) { ShowHint(name); };
    const wxFont& anagramFont = ProgramFonts().anagram;

    screens_.input = std::make_unique<InputScreen>(*inputPanel_, owner);

    WordCommands::Owner wordOwner;
    wordOwner.atWordStage = [this] { return controller_.ShownStage() == Stage::Word; };
    wordOwner.statusLine = [this] { return frame_->GetStatusLine(); };
    wordOwner.setStatusLine = [this](const wxString& text) { SetStatusLine(text); };
    wordOwner.refreshSubjectStrip = [this] { RefreshSubjectStrip(); };
    wordOwner.refreshDictionaries = [this] { RefreshDictionaries(); };
    screens_.word =
        std::make_unique<WordScreen>(*engine_, settings_,
                                     WordCommands::Windows{subwordList_, wordPanel_, compulsoryBar_,
                                                           hintWindow_, this, anagramFont},
                                     owner, std::move(wordOwner));

    screens_.search =
        std::make_unique<SearchScreen>(*engine_, *searchPanel_, *progressPanel_, *anagramList_,
                                       owner, [this] { frame_->CommandStateRefresh(); });

    WeedCommands::Owner weedOwner;
    weedOwner.holdSteps = [this] { controller_.HoldSteps(); };
    weedOwner.releaseSteps = [this] { controller_.ReleaseSteps(); };
    weedOwner.atWeedStage = [this] { return controller_.ShownStage() == Stage::Weed; };
    weedOwner.lookUp = [this](const std::string& word) { LookUpWord(settings_, word, this); };
    weedOwner.showAtWordStage = [this](const std::string& word) {
        controller_.SelectTargetStage(Stage::Word);
        if (controller_.ShownStage() != Stage::Word)
            return;
        wordPanel_->SearchBox()->ChangeValue(ToWx(word));
        screens_.word->Commands().Search();
    };
    weedOwner.submitSelected = [this] {
        SubmitSelected(*weedList_, engine_->weededList, settings_, inputPanel_->SubjectText());
    };
    screens_.weed =
        std::make_unique<WeedScreen>(*engine_, *hintWindow_, this, *anagramList_, *weedList_,
                                     anagramFont, owner, std::move(weedOwner));
}

bool Cquorlaxview::CreateStageButtons() {
    int side = FromDIP(kButtonSide), gap = FromDIP(kButtonGap), margin = FromDIP(kMargin);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const StageButtonInfo& info = kButtons[i];
        auto* button = new StageButton(this, info.id, info.stage, info.baseName, info.caption,
                                       kStageArtClient);
        if (!button->LoadPictures())
            return false;
        button->SetSize(margin, margin + static_cast<int>(i) * (side + gap), side, side);
        button->SetToolTip(info.tip);
        button->SetOnPress([this](Stage stage) { controller_.SelectTargetStage(stage); });
        button->SetBackgroundPainter([this](wxDC& dc, const wxRect& rect) {
            PaintBackground(dc, wxRect(rect.GetSize()), rect.GetPosition());
        });
        buttons_[i] = button;
    }
    buttonLabel_ = new wxStaticText(this, IDC_BUTTON_LABEL, wxEmptyString,
                                    wxPoint(margin, margin + 4 * side + 3 * gap + margin / 2),
                                    wxSize(side, -1));
    return true;
}

bool Cquorlaxview::CreateFonts() {
    ListFonts& fonts = ProgramFonts();
    if (fonts.anagram.IsOk() && fonts.small.IsOk())
        return true;
    int height = workArea_.height / 22;
    fonts.anagram = wxFont(
        wxFontInfo(wxSize(0, height)).FaceName("Times New Roman").Family(wxFONTFAMILY_ROMAN));
    if (!fonts.anagram.IsOk()) {
        Fatal("Could not create the word font - too few system resources?");
        return false;
    }
    // Weight 590 to the nearest weight the toolkit's style sheets accept.
    fonts.anagram.SetNumericWeight(600);
    fonts.small = wxFont(wxFontInfo(wxSize(0, 2 * height / 3 + 1))
                             .FaceName("Times New Roman")
                             .Family(wxFONTFAMILY_ROMAN)
                             .Italic());
    if (!fonts.small.IsOk()) {
        Fatal("Could not create the small word font - too few system resources?");
        return false;
    }
    fonts.small.SetNumericWeight(500);
    return true;
}

void Cquorlaxview::ReloadTile() {
    tile_ = wxBitmap();
    if (display_.tile == 0 || display_.tile == 1) {
        tile_ = wxArtProvider::GetBitmap(display_.tile == 0 ? kArtTileLetters : kArtTileSteel,
                                         kProgramArtClient);
    }
    Refresh();
}

wxRect Cquorlaxview::StripRect() const {
    return letterStrip_->Strip().Rect();
}

wxRegion Cquorlaxview::StripBackgroundRegion() const {
    wxRegion region{wxRect(GetClientSize())};
    if (letterStrip_->Strip().ShowsPicture())
        region.Subtract(StripRect());
    return region;
}

void Cquorlaxview::StartAnimationTimer(int milliseconds) {
    letterStrip_->Strip().StartTimer(milliseconds);
}

void Cquorlaxview::ResetAnimation() {
    letterStrip_->Strip().Reset();
}

void Cquorlaxview::RefreshSubjectStrip() {
    letterStrip_->Strip().DiscardSubjectPicture();
    if (controller_.ShownStage() == Stage::Word && !StripRect().IsEmpty()) {
        RefreshRect(StripRect(), false);
        Update();
    }
}

void Cquorlaxview::UpdateButtonTargets() {
    for (StageButton* button : buttons_) {
        if (button)
            button->SetTarget(button->GetStage() == engine_->targetStage);
    }
}

void Cquorlaxview::SetStatusLine(const wxString& text) {
    frame_->SetStatusLine(text);
}

void Cquorlaxview::RefreshDictionaries() {
    PopulateDictionaryList(engine_->dictionaryDirectory, engine_->dictionaries);
    DictionaryCheckList* list = inputPanel_->DictionaryListWindow();
    // After a refresh the list starts from many narrow columns.
    list->ResetColumns(50);
    list->DictionaryListSync();
    list->Refresh();
    TellLeftOutDictionaries();
}

void Cquorlaxview::TellLeftOutDictionaries() {
    const std::string text =
        LeftOutDictionariesText(engine_->dictionaries, engine_->dictionaryDirectory);
    // Over the main window: at start-up it is not shown yet.
    if (!text.empty())
        AfterFirstShowing([text] { ShowMessage(ToWx(text), "Warning", wxOK | wxICON_WARNING); });
}

void Cquorlaxview::EditNeverUse() {
    NeverUseDialog dialog(this, ReadNeverUse(settings_),
                          [this](const std::vector<std::string>& words) {
                              std::string message;
                              if (engine_->CanNeverUse(words, &message))
                                  return true;
                              ShowMessage(ToWx(message), "Sorry: Not possible");
                              return false;
                          });
    if (dialog.ShowModal() == wxID_OK)
        StoreNeverUse(settings_, dialog.Words());
}

wxSize Cquorlaxview::MinimumSize() const {
    int width = workArea_.x + compulsoryBar_->GetMinSize().x + wordPanel_->GetBestSize().x;
    int height = workArea_.GetBottom() + 1 + FromDIP(kMargin);
    if (buttonLabel_)
        height = std::max(height, buttonLabel_->GetRect().GetBottom() + 1);
    // The Input panel is laid out at its best size, which grows with the
    // platform's font: all of it must fit, or its lower controls are cut off.
    if (inputPanel_) {
        wxSize input = inputPanel_->GetBestSize();
        width = std::max(width, workArea_.x + input.x + FromDIP(kMargin));
        height = std::max(height, workArea_.y + input.y + FromDIP(kMargin));
    }
    return wxSize(width, height);
}

void Cquorlaxview::ApplyMinimumSize() {
    // Never more than the screen's work area can show (a large font or
    // scale): the status bar must stay on screen; the layouts then cut.
    wxSize minimum = MinimumSize();
    const int display = wxDisplay::GetFromWindow(frame_);
    const wxRect area =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxSize around = frame_->GetSize() - frame_->GetClientSize();
    minimum.DecTo(area.GetSize() - around);
    frame_->SetMinClientSize(minimum);
}

void Cquorlaxview::FitToShownSizes() {
    if (!inputPanel_)
        return;
    inputPanel_->InvalidateBestSize();
    inputPanel_->Layout();
    LayOutShownStage();
    ApplyMinimumSize();
}

void Cquorlaxview::ShowHint(std::string_view name) {
    if (hintWindow_)
        hintWindow_->ShowHint(name);
}

void Cquorlaxview::HideHint() {
    if (hintWindow_)
        hintWindow_->HideHint();
}

void Cquorlaxview::LayOutShownStage() {
    if (!inputPanel_ || !hintWindow_)
        return;  // before the initial update
    ScreenMetrics screen;
    screen.view = GetClientSize();
    screen.workArea = workArea_.GetPosition();
    bool hinted = hintWindow_->IsShowing();
    if (hinted) {
        screen.hint = hintWindow_->NaturalSize();
        screen.hintMinHeight = hintWindow_->LeastHeight();
    }
    wxRect hint;
    const Stage shown = controller_.ShownStage();
    const bool hasStrip = (shown == Stage::Word && display_.subjectDisplay) ||
                          (shown == Stage::Search && display_.animateSearch) ||
                          (shown == Stage::Weed && display_.animateWeed);
    if (hasStrip)
        screen.stripHeight = 3 * inputPanel_->SubjectBox()->GetSize().y;
    LetterStrip& strip = letterStrip_->Strip();
    switch (shown) {
        case Stage::Input: {
            strip.SetRect(wxRect());
            InputLayout layout =
                LayOutInput(screen, inputPanel_->GetBestSize(), display_.inputTopLeft);
            inputPanel_->SetSize(layout.inputPanel);
            hint = layout.hint;
            break;
        }
        case Stage::Word: {
            WordLayout layout = LayOutWord(screen, wordPanel_->GetBestSize());
            strip.SetRect(layout.strip);
            strip.DiscardSubjectPicture();
            hint = layout.hint;
            subwordList_->SetSize(layout.subwordList);
            wordPanel_->SetSize(layout.wordPanel);
            compulsoryBar_->SetSize(layout.compulsoryBar);
            subwordList_->ResetColumns();
            break;
        }
        case Stage::Search: {
            SearchLayout layout = LayOutSearch(screen, searchPanel_->GetBestSize());
            strip.SetRect(layout.strip);
            strip.Reset();
            hint = layout.hint;
            anagramList_->SetSize(layout.anagramList);
            searchPanel_->SetSize(layout.searchPanel);
            progressPanel_->SetSize(layout.progressPanel);
            anagramList_->ResetColumns();
            break;
        }
        case Stage::Weed: {
            WeedLayout layout = LayOutWeed(screen, searchPanel_->GetBestSize().y);
            strip.SetRect(layout.strip);
            strip.Reset();
            hint = layout.hint;
            weedList_->SetSize(layout.weedList);
            anagramList_->SetSize(layout.anagramList);
            weedList_->ResetColumns();
            anagramList_->ResetColumns();
            break;
        }
    }
    if (hinted) {
        hintWindow_->SetSize(hint);
        hintWindow_->Raise();
    }
    Refresh();
}

void Cquorlaxview::PaintBackground(wxDC& dc, const wxRect& area, wxPoint origin) {
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    if (!tile_.IsOk())
        return;
    // Tiles start at the view's top-left corner; `origin` is where `area`
    // (in dc coordinates) lies in the view.
    int tw = tile_.GetWidth(), th = tile_.GetHeight();
    int startX = -(origin.x % tw), startY = -(origin.y % th);
    for (int y = area.y + startY; y < area.GetBottom() + 1; y += th) {
        for (int x = area.x + startX; x < area.GetRight() + 1; x += tw)
            dc.DrawBitmap(tile_, x, y);
    }
}

void Cquorlaxview::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    LetterStrip& strip = letterStrip_->Strip();
    if (inputPanel_) {
        std::vector<std::string_view> compulsory;
        for (const Subword* word : engine_->compulsoryWords)
            compulsory.emplace_back(word->text);
        strip.PreparePaint(inputPanel_->SubjectText(), compulsory, display_.subjectDisplay);
    }
    {
        // The tiles are not painted under a picture of the strip.
        wxDCClipper clip(dc, StripBackgroundRegion());
        PaintBackground(dc, wxRect(GetClientSize()), wxPoint(0, 0));
    }
    strip.Paint(dc);
    if (!buttons_[0])
        return;
    // An arrow in each gap between two stage buttons.
    for (std::size_t i = 0; i + 1 < buttons_.size(); ++i) {
        wxRect upper = buttons_[i]->GetRect();
        wxRect lower = buttons_[i + 1]->GetRect();
        wxRect gap(upper.x, upper.GetBottom() + 1, upper.width, lower.y - upper.GetBottom() - 1);
        if (display_.arrowType == 1) {
            wxRect inner = gap;
            inner.Deflate(FromDIP(4));
            DrawFlatArrow(dc, inner);
        } else {
            dc.DrawBitmap(arrow_, gap.x + (gap.width - arrow_.GetLogicalWidth()) / 2,
                          gap.y + (gap.height - arrow_.GetLogicalHeight()) / 2, true);
        }
    }
}

void Cquorlaxview::OnSize(wxSizeEvent& event) {
    LayOutShownStage();
    event.Skip();
}

void Cquorlaxview::OnMotion(wxMouseEvent& event) {
    for (StageButton* button : buttons_) {
        if (button)
            button->ClearHover();
    }
    event.Skip();
}

}  // namespace quorlax
