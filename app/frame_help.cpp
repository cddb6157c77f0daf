#include "app/frame_help.h"

#include <wx/accel.h>
#include <wx/cshelp.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "ui/help/help_pages.h"
#include "ui/help/menu_help_key.h"
#include "ui/ids.h"

namespace quorlax {

FrameHelp::FrameHelp(wxFrame& frame, std::string programDirectory,
                     std::function<Stage()> shownStage)
    : frame_(frame), book_(std::move(programDirectory)), shownStage_(std::move(shownStage)) {
    InstallHelpBook(&book_);
    BindHelpKeys();
    if (wxMenuBar* bar = frame_.GetMenuBar())
        menuHelpKey_ = std::make_unique<MenuHelpKey>(bar, [this] { ShowMenuItemHelp(); });
}

FrameHelp::~FrameHelp() {
    if (ProgramHelpBook() == &book_)
        InstallHelpBook(nullptr);
}

void FrameHelp::BindHelpKeys() {
    wxAcceleratorEntry keys[] = {
        {wxACCEL_NORMAL, WXK_F1, ID_HELP},
        {wxACCEL_SHIFT, WXK_F1, ID_CONTEXT_HELP},
    };
    frame_.SetAcceleratorTable(wxAcceleratorTable(std::size(keys), keys));

    frame_.Bind(wxEVT_MENU_HIGHLIGHT, &FrameHelp::OnMenuHighlight, this);
    frame_.Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
        highlightedItem_ = -1;
        event.Skip();
    });
    frame_.Bind(wxEVT_HELP, &FrameHelp::OnHelpEvent, this);
}

void FrameHelp::ShowTopics() {
    book_.ShowPage(help_page::kIndex);
}

void FrameHelp::ShowStageHelp() {
    book_.ShowPage(StageHelpPage(shownStage_()));
}

void FrameHelp::PickWindowForHelp() {
    // Waits for the click on a window, which then receives the help event
    // that OnHelpEvent answers.
    wxContextHelp pick(&frame_);
}

void FrameHelp::OnMenuHighlight(wxMenuEvent& event) {
    highlightedItem_ = event.GetMenuId();
    event.Skip();  // the frame shows the item's prompt
}

void FrameHelp::ShowMenuItemHelp() {
    // Shown once the menus have closed, so the viewer gets the keyboard.
    std::string_view page = MenuHelpPage(CommandNumber(highlightedItem_));
    frame_.CallAfter([this, page] { book_.ShowPage(page); });
}

void FrameHelp::OnHelpEvent(wxHelpEvent&) {
    book_.ShowContext(StageHelpContext(shownStage_()));
}

}  // namespace quorlax
