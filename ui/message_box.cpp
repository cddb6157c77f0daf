#include "ui/message_box.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quorlax {
namespace {

// wxMessageBox's answers for the dialog's button ids.
int AnswerOf(int id) {
    switch (id) {
        case wxID_YES:
            return wxYES;
        case wxID_NO:
            return wxNO;
        case wxID_OK:
            return wxOK;
        case wxID_HELP:
            return wxHELP;
        default:
            return wxCANCEL;
    }
}

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

// The toolkit's own message dialogs show no icon, and its generic one does
// not wrap its text; this box does both, so a long question is read whole
// beside its icon.
class MessageDialog : public wxDialog {
  public:
    MessageDialog(wxWindow* parent, const wxString& text, const wxString& title, long style)
        : wxDialog(parent, wxID_ANY, title) {
        auto* body = new wxBoxSizer(wxHORIZONTAL);
        // The art provider asserts on a style without one of its four icons.
        constexpr long kIcons =
            wxICON_ERROR | wxICON_WARNING | wxICON_QUESTION | wxICON_INFORMATION;
        wxIcon icon =
            (style & kIcons) ? wxArtProvider::GetMessageBoxIcon(static_cast<int>(style)) : wxIcon();
        if (icon.IsOk())
            body->Add(new wxStaticBitmap(this, wxID_ANY, icon), 0, wxALL, FromDIP(12));
        // An address's '&' is text here, not a mnemonic.
        auto* label = new wxStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(text));
        label->Wrap(WrapWidth());
        body->Add(label, 1, wxTOP | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, FromDIP(12));

        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(body, 1, wxEXPAND);
        long buttons = style & (wxOK | wxCANCEL | wxYES_NO | wxHELP);
        if (wxSizer* row = CreateSeparatedButtonSizer(buttons ? buttons : wxOK))
            sizer->Add(row, 0, wxEXPAND | wxALL, FromDIP(8));
        SetSizerAndFit(sizer);
        ChooseDefault(style);
        // Every button ends the box with its own id (the dialog's own handling
        // would turn No, the escape answer, into Cancel).
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { EndModal(event.GetId()); });
        CentreOnParent();
    }

  private:
    // About sixty characters a line, never wider than half the screen.
    int WrapWidth() const {
        int chars = GetCharWidth() * 60;
        int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
        wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
        return std::min(chars, screen.width / 2);
    }

    void ChooseDefault(long style) {
        int id = wxID_OK;
        if (style & wxYES_NO)
            id = (style & wxNO_DEFAULT) ? wxID_NO : wxID_YES;
        if ((style & wxCANCEL) && (style & wxCANCEL_DEFAULT))
            id = wxID_CANCEL;
        if (!(style & wxCANCEL))
            SetEscapeId((style & wxYES_NO) ? wxID_NO : wxID_OK);
        if (auto* button = dynamic_cast<wxButton*>(FindWindow(id))) {
            button->SetDefault();
            button->SetFocus();
        }
    }
};

long WithSafeDefault(long style) {
    // Every OK/Cancel box of the program confirms something that loses work:
    // Return must not be the way to agree to it.
    if ((style & wxOK) && (style & wxCANCEL))
        style |= wxCANCEL_DEFAULT;
    return style;
}

bool unattended = false;

// What the box would answer to Return.
int DefaultAnswer(long style) {
    if ((style & wxCANCEL) && (style & wxCANCEL_DEFAULT))
        return wxCANCEL;
    if (style & wxYES_NO)
        return (style & wxNO_DEFAULT) ? wxNO : wxYES;
    return wxOK;
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

void SetUnattended(bool on) {
    unattended = on;
}

int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
    wxString title = caption.empty() ? wxString(kProgramTitle) : caption;
    style = WithSafeDefault(style);
    if (Handler())
        return Handler()(text, title, style);
    if (unattended) {
        std::fprintf(stderr, "quorlax: %s: %s\n", title.utf8_str().data(), text.utf8_str().data());
        return DefaultAnswer(style);
    }
    if (!parent)
        parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    MessageDialog dialog(parent, text, title, style);
    return AnswerOf(dialog.ShowModal());
}

}  // namespace quorlax
