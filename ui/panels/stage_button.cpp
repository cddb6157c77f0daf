#include "ui/panels/stage_button.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/renderer.h>

namespace quorlax {
namespace {

constexpr int kPictureSize = 60;

}  // namespace

StageButton::StageButton(wxWindow* parent, wxWindowID id, Stage stage, const std::string& baseName,
                         const wxString& caption, const wxString& artClient)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS),
      stage_(stage),
      baseName_(baseName),
      artClient_(artClient) {
    SetLabel(caption);
    SetName(caption);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinClientSize(FromDIP(wxSize(kPictureSize, kPictureSize)));
    Bind(wxEVT_PAINT, &StageButton::OnPaint, this);
    Bind(wxEVT_MOTION, &StageButton::OnMotion, this);
    // Leaving for a panel that covers the view would otherwise keep the
    // hover picture until the pointer crosses the bare view again.
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        if (!HasCapture())
            ClearHover();
        event.Skip();
    });
    Bind(wxEVT_LEFT_DOWN, &StageButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &StageButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &StageButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &StageButton::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &StageButton::OnKey, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
}

bool StageButton::LoadPictures() {
    static const char* const kSuffixes[] = {"U", "UH", "D", "LU", "LUH", "LD"};
    pictures_.clear();
    wxSize size = FromDIP(wxSize(kPictureSize, kPictureSize));
    for (const char* suffix : kSuffixes) {
        bool optional = std::string(suffix) == "LUH";
        // Only the Word and Search buttons change when lit and hovered.
        if (optional && stage_ != Stage::Word && stage_ != Stage::Search)
            continue;
        wxBitmapBundle bundle =
            wxArtProvider::GetBitmapBundle(baseName_ + suffix, artClient_, size);
        if (!bundle.IsOk())
            return false;
        pictures_[suffix] = bundle;
    }
    Refresh();
    return true;
}

void StageButton::SetTarget(bool target) {
    if (target == target_)
        return;
    target_ = target;
    Refresh();
    Update();
}

void StageButton::SetLit(bool lit) {
    if (lit == lit_)
        return;
    lit_ = lit;
    Refresh();
}

void StageButton::ClearHover() {
    if (!hover_)
        return;
    hover_ = false;
    Refresh();
}

std::string StageButton::CurrentPictureName() const {
    bool down = target_ || mouseDown_;
    std::string suffix;
    if (lit_) {
        suffix = down ? "LD" : (hover_ && pictures_.count("LUH") ? "LUH" : "LU");
    } else {
        suffix = down ? "D" : (hover_ ? "UH" : "U");
    }
    return baseName_ + suffix;
}

wxSize StageButton::DoGetBestClientSize() const {
    return FromDIP(wxSize(kPictureSize, kPictureSize));
}

void StageButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // The button has no background of its own: the parent's shows through
    // the picture's rounded corners.
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (backgroundPainter_)
        backgroundPainter_(dc, GetRect());
    std::string name = CurrentPictureName();
    auto found = pictures_.find(name.substr(baseName_.size()));
    if (found != pictures_.end()) {
        wxBitmap bitmap = found->second.GetBitmapFor(this);
        wxSize client = GetClientSize();
        dc.DrawBitmap(bitmap, (client.x - bitmap.GetLogicalWidth()) / 2,
                      (client.y - bitmap.GetLogicalHeight()) / 2, true);
    }
    if (HasFocus()) {
        wxRect rect(GetClientSize());
        rect.Deflate(FromDIP(2));
        wxRendererNative::Get().DrawFocusRect(this, dc, rect, 0);
    }
}

void StageButton::OnMotion(wxMouseEvent& event) {
    bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
    if (HasCapture()) {
        bool down = inside;
        if (down != mouseDown_) {
            mouseDown_ = down;
            Refresh();
        }
    }
    if (inside && !hover_) {
        hover_ = true;
        Refresh();
    }
    event.Skip();
}

void StageButton::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    mouseDown_ = true;
    if (!HasCapture())
        CaptureMouse();
    Refresh();
    Update();
    event.Skip(false);
}

void StageButton::OnLeftUp(wxMouseEvent& event) {
    bool clicked = mouseDown_;
    mouseDown_ = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh();
    if (clicked && wxRect(GetClientSize()).Contains(event.GetPosition()))
        Press();
}

void StageButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
    mouseDown_ = false;
    Refresh();
}

void StageButton::OnKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_SPACE:
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            Press();
            return;
        case WXK_TAB:
            Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                       : wxNavigationKeyEvent::IsForward);
            return;
        default:
            event.Skip();
    }
}

void StageButton::Press() {
    // A press makes this the target at once; the controller clears the others.
    SetTarget(true);
    if (onPress_)
        onPress_(stage_);
}

}  // namespace quorlax
