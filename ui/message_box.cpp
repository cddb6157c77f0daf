#include "ui/message_box.h"

#include <wx/generic/msgdlgg.h>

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

bool unattended = false;

int DefaultAnswer(long style) {
    if ((style & wxYES_NO) && (style & wxNO_DEFAULT))
        return wxNO;
    if (style & wxCANCEL)
        return wxCANCEL;
    return (style & wxYES_NO) ? wxNO : wxOK;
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
    if (Handler())
        return Handler()(text, title, style);
    if (unattended) {
        std::fprintf(stderr, "quorlax: %s: %s\n", title.utf8_str().data(), text.utf8_str().data());
        return DefaultAnswer(style);
    }
    if ((style & wxICON_MASK & ~wxICON_NONE) == 0)
        return wxMessageBox(text, title, style, parent);
    // The toolkit's own message dialogs show no icon at all; a box that asks
    // for one gets the generic dialog, which draws it.
    wxGenericMessageDialog dialog(parent, text, title, style);
    return AnswerOf(dialog.ShowModal());
}

}  // namespace quorlax
