// The document of the single-document window. It holds no data and is never
// opened or saved; only its title is used, and the main window's caption
// shows it.
#pragma once

#include <wx/string.h>

#include <functional>

namespace quorlax {

inline constexpr char kAwaitingSubjectTitle[] = "(awaiting subject text)";

class Cquorlaxdoc {
  public:
    const wxString& GetTitle() const { return title_; }
    // Calls the title listener (the frame's caption) when the title changes.
    void SetTitle(const wxString& title);
    void SetOnTitleChanged(std::function<void(const wxString&)> listener) {
        onTitleChanged_ = std::move(listener);
    }

  private:
    wxString title_ = kAwaitingSubjectTitle;
    std::function<void(const wxString&)> onTitleChanged_;
};

}  // namespace quorlax
