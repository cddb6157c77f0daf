#include "ui/options/options_sheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include "ui/options/anagram_search_page.h"
#include "ui/options/animation_page.h"
#include "ui/options/archive_page.h"
#include "ui/options/display_page.h"
#include "ui/options/emphasis_page.h"
#include "ui/options/shortcuts_page.h"
#include "ui/options/subword_search_page.h"

namespace quorlax {

CMyPropertySheet::CMyPropertySheet(wxWindow* parent, const OptionsValues& values, int firstPage,
                                   const std::string& site)
    : values_(values) {
    Create(parent, wxID_ANY, "Options");
    wxBookCtrlBase* book = GetBookCtrl();
    pages_ = {
        new Canagram_search_options_dialog(book, values_),
        new Clexicon_search_options_dialog(book, values_),
        new Cmisc_options_dialog(book, values_),
        new Canimation_options_dialog(book, values_),
        new Carchive_options_dialog(book, values_, site),
        new Cshortcuts_options_dialog(book, values_),
        new Cdisplay_options_dialog(book, values_),
    };
    const char* captions[kPageCount] = {
        Canagram_search_options_dialog::kCaption, Clexicon_search_options_dialog::kCaption,
        Cmisc_options_dialog::kCaption,           Canimation_options_dialog::kCaption,
        Carchive_options_dialog::kCaption,        Cshortcuts_options_dialog::kCaption,
        Cdisplay_options_dialog::kCaption,
    };
    for (int i = 0; i < kPageCount; ++i)
        book->AddPage(pages_[static_cast<std::size_t>(i)], captions[i]);
    CreateButtons(wxOK | wxCANCEL);
    // Wide enough for every tab at once, so none hides behind scroll arrows.
    int tabs = 0;
    for (const char* caption : captions)
        tabs += book->GetTextExtent(caption).x + book->FromDIP(36);
    book->SetMinSize(wxSize(tabs, -1));
    LayoutDialog();
    if (firstPage > 0 && firstPage < kPageCount)
        book->SetSelection(static_cast<std::size_t>(firstPage));

    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CMyPropertySheet::OnPageChanging, this);
    Bind(wxEVT_BUTTON, &CMyPropertySheet::OnOk, this, wxID_OK);
}

int CMyPropertySheet::ShownPage() const {
    return GetBookCtrl()->GetSelection();
}

void CMyPropertySheet::OnPageChanging(wxBookCtrlEvent& event) {
    int leaving = event.GetOldSelection();
    if (leaving < 0 || leaving >= kPageCount || Page(leaving)->TransferFromControls())
        return;
    event.Veto();
    // A selection made by the program goes ahead on some toolkits despite
    // the veto; the failed page comes back once it has.
    CallAfter([this, leaving] {
        if (ShownPage() != leaving)
            GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(leaving));
    });
}

void CMyPropertySheet::OnOk(wxCommandEvent&) {
    int shown = ShownPage();
    if (shown >= 0 && shown < kPageCount && !Page(shown)->TransferFromControls())
        return;
    EndModal(wxID_OK);
}

}  // namespace quorlax
