#include "ui/static_link.h"

#include <wx/utils.h>

#include "ui/web_addresses.h"
#include "ui/wx_text.h"

namespace quorlax {

const wxColour CStaticLink::kUnvisited(0, 0, 255);
const wxColour CStaticLink::kVisited(128, 0, 128);

CStaticLink::CStaticLink(wxWindow* parent, wxWindowID id, const wxString& text,
                         const std::string& url)
    : wxGenericStaticText(parent, id, text),
      url_(url),
      opener_([this](const std::string& address) { return OpenInBrowser(ToWx(address), this); }) {
    wxFont font = parent->GetFont();
    font.SetUnderlined(true);
    SetFont(font);
    SetForegroundColour(kUnvisited);
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    SetCursor(wxCursor(wxCURSOR_HAND));
    InvalidateBestSize();
    SetInitialSize();
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Follow(); });
}

void CStaticLink::Follow() {
    const std::string target = url_.empty() ? FromWx(GetLabel()) : url_;
    if (!opener_ || !opener_(target)) {
        wxBell();
        return;
    }
    visited_ = true;
    SetForegroundColour(kVisited);
    Refresh();
}

}  // namespace quorlax
