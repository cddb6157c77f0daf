// The Search stage panel: the labelled fields of the running search. The
// Search screen copies each engine text in only when it differs from what
// the field shows, so a slice repaints only what changed.
#pragma once

#include <wx/panel.h>

#include <array>

class wxStaticText;

namespace quorlax {

class SearchStagePanel : public wxPanel {
  public:
    enum Field { Best, Worst, Average, Time, End, Search, Found, Stored, Target, kFieldCount };

    explicit SearchStagePanel(wxWindow* parent);

    // Shows `text` in the field unless it already shows it (compared without
    // regard to case); returns whether the field changed.
    bool SetField(Field field, const wxString& text);
    wxString GetField(Field field) const;
    // Repaints every field (their texts stay as the engine last left them).
    void RefreshControls();

  private:
    std::array<wxStaticText*, kFieldCount> values_{};
};

}  // namespace quorlax
