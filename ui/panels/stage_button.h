// One of the four big stage buttons at the left of the main view. It shows one
// of its pictures by its state (shown stage or not, pointer over it, pressed
// or target) and reports a press; which stage becomes the target is the stage
// controller's decision.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/window.h>

#include <functional>
#include <map>
#include <string>

#include "engine/base/stage.h"

namespace quorlax {

class StageButton : public wxWindow {
  public:
    // Picture ids are baseName + suffix under the art client `artClient`.
    StageButton(wxWindow* parent, wxWindowID id, Stage stage, const std::string& baseName,
                const wxString& caption, const wxString& artClient);

    // Loads the pictures; false when any of them is missing.
    bool LoadPictures();

    // Called with the button's stage after a completed press (mouse or key).
    void SetOnPress(std::function<void(Stage)> onPress) { onPress_ = std::move(onPress); }
    // Paints the parent's background behind the picture's rounded corners:
    // called with the button's rectangle in the parent's coordinates.
    void SetBackgroundPainter(std::function<void(wxDC&, const wxRect&)> painter) {
        backgroundPainter_ = std::move(painter);
    }

    Stage GetStage() const { return stage_; }
    bool IsTarget() const { return target_; }
    void SetTarget(bool target);
    // The shown stage's button uses its lit pictures.
    void SetLit(bool lit);
    void ClearHover();

    // The picture now on show, e.g. "SCANLUH".
    std::string CurrentPictureName() const;

    wxSize DoGetBestClientSize() const override;
    bool AcceptsFocus() const override { return true; }

  private:
    void Press();
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKey(wxKeyEvent& event);

    Stage stage_;
    std::string baseName_;
    wxString artClient_;
    std::map<std::string, wxBitmapBundle> pictures_;
    std::function<void(Stage)> onPress_;
    std::function<void(wxDC&, const wxRect&)> backgroundPainter_;
    bool target_ = false;
    bool lit_ = false;
    bool hover_ = false;
    bool mouseDown_ = false;  // pressed and the pointer still over it
};

}  // namespace quorlax
