#include "app/main_frame.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <cstdio>
#include <optional>
#include <vector>

#include "app/art_provider.h"
#include "app/commands/command_table.h"
#include "app/commands/options_command.h"
#include "app/commands/report_command_rows.h"
#include "app/frame_help.h"
#include "app/quorlax_doc.h"
#include "app/quorlax_view.h"
#include "app/window_geometry.h"
#include "engine/base/trace.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/hint_window.h"
#include "ui/ids.h"
#include "ui/message_box.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr int kToolPicture = 24;

struct Tool {
    int id;
    const char* picture;
    const char* tip;
    const char* prompt;
    bool gapBefore;
};

// Left to right; a gap separates the groups.
const Tool kTools[] = {
    {ID_SAVE_REPORT, "save", "Save report", "Save the report as text", false},
    {ID_PRINT_REPORT, "print", "Print report", "Print the report", false},
    {ID_COPY_REPORT, "copy", "Copy report", "Copy the report to the clipboard", false},
    {ID_EMAIL_REPORT, "email", "Email report", "Send the report by e-mail", false},
    {ID_PAUSE, "pause", "Pause", "Pause the scan or the search", true},
    {ID_CONTINUE, "continue", "Continue", "Continue the scan or the search", false},
    {ID_OPTIONS, "options", "Options", "Change the options", true},
    {ID_APP_ABOUT, "about", "About", "Show the program's version", true},
    {ID_HELP_TOPICS, "help", "Help Topics", "Open the help", true},
};

constexpr const char* kLockNames[3] = {"CAP", "NUM", "SCRL"};

// Grey and faded: the toolkit shows some pictures of disabled tools (theme
// icons among them) just as it shows enabled ones.
wxBitmapBundle DisabledPicture(const wxBitmap& picture) {
    if (!picture.IsOk())
        return {};
    wxImage image = picture.ConvertToImage().ConvertToGreyscale();
    if (!image.HasAlpha())
        image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i)
        alpha[i] = static_cast<unsigned char>(alpha[i] * 2 / 5);
    return wxBitmapBundle(wxBitmap(image));
}

wxString Caption(const wxString& documentTitle) {
    return documentTitle + " - " + kProgramTitle;
}

}  // namespace

CMainFrame::CMainFrame(SettingsStore& settings)
    : wxFrame(nullptr, wxID_ANY, Caption(kAwaitingSubjectTitle), wxDefaultPosition,
              wxSize(kDefaultWindowWidth, kDefaultWindowHeight)),
      settings_(settings) {
    QUORLAX_TRACE("OnCreate() start");
    CreateMenus();
    QUORLAX_TRACE("OnCreate()");
    CreateToolbar();
    QUORLAX_TRACE("OnCreate()");
    CreateStatusPanes();
    QUORLAX_TRACE("OnCreate()");
    BindCommands();
    document_.SetOnTitleChanged([this](const wxString& title) { SetTitle(Caption(title)); });
    QUORLAX_TRACE("OnCreate() end");
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::SetView(Cquorlaxview* view) {
    view_ = view;
    help_ = std::make_unique<FrameHelp>(*this, view_->Engine().programDirectory,
                                        [this] { return view_->Controller().ShownStage(); });
}

void CMainFrame::CreateMenus() {
    auto* file = new wxMenu;
    file->Append(ID_PAUSE, "&Pause", "Pause the scan or the search");
    file->Append(ID_CONTINUE, "Con&tinue", "Continue the scan or the search");
    file->Append(ID_ABORT_SEARCH, "&Abort Search", "End the search soon");
    file->AppendSeparator();
    file->Append(ID_PRINT_SETUP, "P&rint Setup...", "Choose the printer and the page");
    file->Append(ID_OPTIONS, "&Options...", "Change the options");
    file->AppendSeparator();
    file->Append(ID_EMAIL_REPORT, "&Email report...", "Send the report by e-mail");
    file->Append(ID_COPY_REPORT, "&Copy report", "Copy the report to the clipboard");
    file->AppendSeparator();
    wxMenuItem* exit = file->Append(ID_APP_EXIT, "E&xit\tCtrl+Q", "Quit the program");
    // The desktop's key for closing a window closes this, the only one.
    exit->AddExtraAccel(wxAcceleratorEntry(wxACCEL_CTRL, 'W', ID_APP_EXIT));

    auto* view = new wxMenu;
    view->AppendCheckItem(ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar");
    view->AppendCheckItem(ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar");

    auto* stage = new wxMenu;
    stage->AppendRadioItem(ID_STAGE_INPUT, "&Input", "Go to the Input stage");
    stage->AppendRadioItem(ID_STAGE_WORD, "Wo&rd", "Go to the Word stage");
    stage->AppendRadioItem(ID_STAGE_SEARCH, "&Search", "Go to the Search stage");
    stage->AppendRadioItem(ID_STAGE_WEED, "&Weed", "Go to the Weed stage");

    auto* save = new wxMenu;
    save->Append(ID_SAVE_REPORT, "Save &Report...\tCtrl+S", "Save the report as text");
    save->Append(ID_SAVE_HTML, "Save &HTML...", "Save the report as a web page");
    save->Append(ID_SAVE_SUBWORDS, "Save &Subwords...", "Save the subword list");
    save->Append(ID_SAVE_ANAGRAMS, "Save Raw &Anagrams...", "Save the anagram list");

    auto* print = new wxMenu;
    auto* report = new wxMenu;
    report->Append(ID_PRINT_REPORT, "&Print...\tCtrl+P", "Print the report");
    report->Append(ID_PREVIEW_REPORT, "Pre&view", "Show the printed report");
    auto* subwords = new wxMenu;
    subwords->Append(ID_PRINT_SUBWORDS, "&Print...", "Print the subword list");
    subwords->Append(ID_PREVIEW_SUBWORDS, "Pre&view", "Show the printed subword list");
    auto* anagrams = new wxMenu;
    anagrams->Append(ID_PRINT_ANAGRAMS, "&Print...", "Print the anagram list");
    anagrams->Append(ID_PREVIEW_ANAGRAMS, "Pre&view", "Show the printed anagram list");
    print->AppendSubMenu(report, "&Report");
    print->AppendSubMenu(subwords, "&Subwords");
    print->AppendSubMenu(anagrams, "Raw &anagrams");
    print->AppendSeparator();
    print->Append(ID_PRINT_SETUP, "P&rint Setup...", "Choose the printer and the page");

    auto* help = new wxMenu;
    help->Append(ID_HELP_TOPICS, "&Help Topics", "Open the help");
    // F1 is said in the text, not given as the item's shortcut: with a menu
    // open, F1 asks for the help page of the highlighted item instead.
    help->Append(ID_HELP, "Help on this &stage (F1)", "Open the help page of the stage on show");
    help->Append(ID_RESET_HINTS, "&Reset hint windows", "All hints will be displayed again.");
    help->AppendSeparator();
    help->Append(ID_APP_ABOUT, "&About Quorlax...", "Show the program's version");

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(view, "&View");
    bar->Append(stage, "S&tage");
    bar->Append(save, "&Save");
    bar->Append(print, "&Print");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
}

void CMainFrame::CreateToolbar() {
    wxToolBar* toolbar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TOP);
    if (!toolbar) {
        ShowMessage("Could not create the toolbar - too few system resources?");
        return;
    }
    wxSize size(kToolPicture, kToolPicture);
    toolbar->SetToolBitmapSize(FromDIP(size));
    for (const Tool& tool : kTools) {
        if (tool.gapBefore)
            toolbar->AddSeparator();
        wxBitmapBundle picture = QuorlaxArtProvider::ToolPicture(tool.picture, size);
        toolbar->AddTool(tool.id, tool.tip, picture,
                         DisabledPicture(picture.GetBitmap(FromDIP(size))), wxITEM_NORMAL,
                         tool.tip);
        toolbar->SetToolLongHelp(tool.id, tool.prompt);
    }
    toolbar->Realize();
}

void CMainFrame::CreateStatusPanes() {
    wxStatusBar* status = CreateStatusBar(4);
    if (!status) {
        ShowMessage("Could not create the status bar - too few system resources?");
        return;
    }
    int widths[4] = {-1, 0, 0, 0};
    for (int pane = 1; pane < 4; ++pane) {
        widths[pane] = status->GetTextExtent(kLockNames[pane - 1]).x + FromDIP(12);
    }
    status->SetStatusWidths(4, widths);
    SetStatusText(kIdleStatus, 0);
    UpdateLockIndicators();
}

std::vector<CommandRow> CMainFrame::CommandTable() {
    auto withView = [this] { return view_ != nullptr; };
    auto stageRow = [this, withView](int id, Stage stage) {
        return CommandRow{id, [this, stage] { view_->Controller().SelectTargetStage(stage); },
                          withView,
                          [this, stage] { return view_ && view_->Engine().targetStage == stage; }};
    };
    auto controller = [this](int id, void (StageController::*run)(),
                             bool (StageController::*enabled)() const) {
        return CommandRow{id, [this, run] { (view_->Controller().*run)(); },
                          [this, enabled] { return view_ && (view_->Controller().*enabled)(); }};
    };
    auto toggle = [this](int id, std::function<wxWindow*()> bar) {
        return CommandRow{id,
                          [this, bar] {
                              if (wxWindow* window = bar()) {
                                  window->Show(!window->IsShown());
                                  SendSizeEvent();
                              }
                          },
                          Always, [bar] { return bar() && bar()->IsShown(); }};
    };
    auto whenHelp = [this](void (FrameHelp::*show)()) {
        return [this, show] {
            if (help_)
                (help_.get()->*show)();
        };
    };
    std::vector<CommandRow> rows = {
        stageRow(ID_STAGE_INPUT, Stage::Input),
        stageRow(ID_STAGE_WORD, Stage::Word),
        stageRow(ID_STAGE_SEARCH, Stage::Search),
        stageRow(ID_STAGE_WEED, Stage::Weed),
        controller(ID_PAUSE, &StageController::Pause, &StageController::CanPause),
        controller(ID_CONTINUE, &StageController::Continue, &StageController::CanContinue),
        controller(ID_ABORT_SEARCH, &StageController::AbortSearch,
                   &StageController::CanAbortSearch),
        toggle(ID_VIEW_TOOLBAR, [this] { return GetToolBar(); }),
        toggle(ID_VIEW_STATUS_BAR, [this] { return GetStatusBar(); }),
        {ID_OPTIONS,
         [this] {
             if (view_)
                 view_->Options().Show();
         },
         Always},
        {ID_RESET_HINTS,
         [this] {
             if (view_ && view_->Hints())
                 view_->Hints()->ResetHints();
         },
         Always},
        {ID_HELP_TOPICS, whenHelp(&FrameHelp::ShowTopics), Always},
        {ID_HELP, whenHelp(&FrameHelp::ShowStageHelp), Always},
        {ID_CONTEXT_HELP, whenHelp(&FrameHelp::PickWindowForHelp), Always},
        {ID_APP_ABOUT, [this] { ShowAbout(); }, Always},
        {ID_APP_EXIT, [this] { Close(); }, Always},
    };
    for (CommandRow& row :
         ReportCommandRows([this] { return view_ ? &view_->Reports() : nullptr; }))
        rows.push_back(std::move(row));
    return rows;
}

void CMainFrame::BindCommands() {
    std::vector<CommandRow> rows = CommandTable();
    for (const CommandRow& row : rows)
        commandIds_.push_back(row.id);
    BindCommandTable(*this, rows);
    AddCopyShortcuts(GetMenuBar());
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        UpdateLockIndicators();
        event.Skip();
    });
}

void CMainFrame::SetStatusLine(const wxString& text) {
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return;
    status->SetStatusText(text, 0);
    status->Update();
}

wxString CMainFrame::GetStatusLine() const {
    wxStatusBar* status = GetStatusBar();
    return status ? status->GetStatusText(0) : wxString();
}

void CMainFrame::CommandStateRefresh() {
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    if (wxToolBar* toolbar = GetToolBar())
        toolbar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

void CMainFrame::UpdateLockIndicators() {
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return;
    std::array<bool, 3> on{};
    // The toolkit reads toggle states only from an X display; elsewhere the
    // panes stay empty rather than guess.
    if (wxGetDisplayInfo().type == wxDisplayX11) {
        on = {wxGetKeyState(WXK_CAPITAL), wxGetKeyState(WXK_NUMLOCK), wxGetKeyState(WXK_SCROLL)};
    }
    for (int pane = 0; pane < 3; ++pane) {
        auto index = static_cast<std::size_t>(pane);
        int shown = on[index] ? 1 : 0;
        if (shown == lockShown_[index])
            continue;
        lockShown_[index] = shown;
        status->SetStatusText(on[index] ? kLockNames[pane] : "", pane + 1);
    }
}

void CMainFrame::ShowFirstTime() {
    if (!firstShow_)
        return;
    QUORLAX_TRACE("OnShowWindow() start");
    wxDisplay display(static_cast<unsigned>(0));
    std::vector<wxRect> screens;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        screens.push_back(wxDisplay(i).GetGeometry());
    FirstPlacement place = PlaceFirstShow(display.GetGeometry(), settings_, screens);
    QUORLAX_TRACE("OnShowWindow()");
    if (place.maximised) {
        SetSize(place.restored);
        Maximize(true);
    } else {
        SetSize(place.rect);
    }
    firstShow_ = false;
    Show();
    // Under a window manager the toolkit would hold the showing back until
    // the manager tells the size of its frame, and meanwhile lay the window
    // out in a width of 2 pixels, narrower than the toolbar can be (the
    // toolkit's warnings at every start). Presenting it now shows it at its
    // own size; the frame's size is accounted for when it is told.
    Raise();
    WhenMapped(place.maximised ? std::optional<wxPoint>() : place.rect.GetPosition());
    Refresh();
    QUORLAX_TRACE("OnShowWindow() end");
}

bool CMainFrame::IsMapped() const {
#ifdef __WXGTK__
    return GetHandle() && gtk_widget_get_mapped(GetHandle());
#else
    return IsShownOnScreen();
#endif
}

void CMainFrame::WhenMapped(std::optional<wxPoint> place) {
    placeAfterMapping_ = place;
    Bind(wxEVT_IDLE, &CMainFrame::OnIdleUntilMapped, this);
}

void CMainFrame::OnIdleUntilMapped(wxIdleEvent& event) {
    event.Skip();
    if (!IsMapped()) {
        event.RequestMore();
        return;
    }
    Unbind(wxEVT_IDLE, &CMainFrame::OnIdleUntilMapped, this);
    // The heights of the menu bar, toolbar and status bar, and the true
    // sizes of the controls, are known only now.
    if (view_)
        view_->FitToShownSizes();
    // A window manager chooses the place of a window as it maps it, whatever
    // was asked before; once it is mapped, a move is honoured.
    if (placeAfterMapping_ && !IsMaximized() && GetPosition() != *placeAfterMapping_)
        Move(*placeAfterMapping_);
}

// The engine saves the lists again as it goes, but silently: a failure must
// be heard while the user can still keep the window and make room.
bool CMainFrame::SaveListsBeforeClosing(bool canStay) {
    if (!view_)
        return true;
    const std::string failures = view_->Controller().SaveListsForExit();
    if (failures.empty())
        return true;
    if (unattended_) {
        std::fprintf(stderr, "quorlax: %s\n", failures.c_str());
        return true;
    }
    if (!canStay) {
        ShowMessage(ToWx(failures), "Error", wxOK | wxICON_ERROR, this);
        return true;
    }
    const wxString question = ToWx(failures) +
                              "\n\nClose Quorlax anyway? The changes that could not be saved "
                              "will be lost.";
    return ShowMessage(question, "Error", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) == wxYES;
}

void CMainFrame::ShowAbout() {
    AboutDialog about(this, wxArtProvider::GetBitmap(kArtAbout, kProgramArtClient));
    about.ShowModal();
}

void CMainFrame::CloseUnattended() {
    unattended_ = true;
    Close(true);
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    if (!SaveListsBeforeClosing(event.CanVeto())) {
        event.Veto();
        return;
    }
    // A minimised window keeps the place saved before.
    if (!IsIconized() && !firstShow_)
        SaveWindowRect(settings_, GetRect());
    event.Skip();  // destroys the frame, its view and with it the engine
}

}  // namespace quorlax
