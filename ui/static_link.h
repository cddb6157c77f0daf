// A link text in a dialog: the dialog's font underlined, blue until it has
// been followed and purple after, the hand pointer over it. A click opens its
// address (or its own text, when it has none) in the browser; a browser that
// cannot be started only beeps.
#pragma once

#include <wx/generic/stattextg.h>

#include <functional>
#include <string>

namespace quorlax {

class CStaticLink : public wxGenericStaticText {
  public:
    static const wxColour kUnvisited;  // RGB(0, 0, 255)
    static const wxColour kVisited;    // RGB(128, 0, 128)

    CStaticLink(wxWindow* parent, wxWindowID id, const wxString& text,
                const std::string& url = std::string());

    bool Visited() const { return visited_; }
    // What a click does; the default opens the address in the browser.
    void SetOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    // The click's work, for keyboard use and tests.
    void Follow();

  private:
    std::string url_;
    bool visited_ = false;
    std::function<bool(const std::string&)> opener_;
};

}  // namespace quorlax
