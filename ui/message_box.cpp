#include "ui/message_box.h"

#include <utility>

namespace quorlax {
namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
    wxString title = caption.empty() ? wxString(kProgramTitle) : caption;
    if (Handler())
        return Handler()(text, title, style);
    return wxMessageBox(text, title, style, parent);
}

}  // namespace quorlax
