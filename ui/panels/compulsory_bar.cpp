#include "ui/panels/compulsory_bar.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/statbox.h>

#include <algorithm>

#include "ui/ids.h"
#include "ui/lists/list_drag.h"
#include "ui/panels/compulsory_layout.h"

namespace quorlax {
namespace {

constexpr char kEmptyCaption[] = "Compulsory words";
constexpr char kReleaseCaption[] = "Compulsory (click to release)";
// Inside the group box: 4 pixels on three sides, 15 under its title.
constexpr int kSideInset = 4;
constexpr int kTopInset = 15;

wxFont ButtonFont(int height) {
    wxFont font(wxFontInfo(wxSize(0, height)).FaceName("Arial").Family(wxFONTFAMILY_SWISS));
    // Weight 590 to the nearest weight the toolkit's style sheets accept.
    font.SetNumericWeight(600);
    return font;
}

// A push button drawn by the program, so that it takes exactly the size of
// its caption (a native button insists on its own padding).
class CompulsoryButton : public wxWindow {
  public:
    CompulsoryButton(wxWindow* parent, int id, const wxString& caption)
        : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize,
                   wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS) {
        SetLabel(caption);
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CompulsoryButton::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
            pressed_ = true;
            CaptureMouse();
            Refresh();
        });
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            if (!pressed_)
                return;
            pressed_ = false;
            if (HasCapture())
                ReleaseMouse();
            Refresh();
            if (wxRect(GetClientSize()).Contains(event.GetPosition()))
                SendClick();
        });
        // Reachable by Tab, pressed by Space or Return, as a push button is.
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            const int key = event.GetKeyCode();
            if (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
                SendClick();
            } else {
                event.Skip();
            }
        });
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            Refresh();
            event.Skip();
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            Refresh();
            event.Skip();
        });
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
            pressed_ = false;
            Refresh();
        });
    }

    bool AcceptsFocus() const override { return true; }

  private:
    void SendClick() {
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        // After this handler: the release destroys the button.
        GetParent()->GetEventHandler()->AddPendingEvent(click);
    }

    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
        wxRect rect(GetClientSize());
        int flags = pressed_ ? int{wxCONTROL_PRESSED} : 0;
        if (HasFocus())
            flags |= wxCONTROL_FOCUSED;
        wxRendererNative::Get().DrawPushButton(this, dc, rect, flags);
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        wxSize extent = dc.GetTextExtent(GetLabel());
        dc.DrawText(GetLabel(), (rect.width - extent.x) / 2, (rect.height - extent.y) / 2);
    }

    bool pressed_ = false;
};

}  // namespace

CompulsoryBar::CompulsoryBar(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    box_ = new wxStaticBox(this, wxID_ANY, kEmptyCaption);
    // Wide enough for the longer caption whole, with the box's own margins.
    const int caption = box_->GetTextExtent(kReleaseCaption).x + FromDIP(24);
    SetMinSize(wxSize(std::max(FromDIP(160), caption), FromDIP(60)));
    Bind(wxEVT_SIZE, &CompulsoryBar::OnSize, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            if (buttons_[i] == event.GetEventObject() && onRelease_) {
                onRelease_(static_cast<int>(i));
                return;
            }
        }
    });
    AcceptListDrags(this);
}

void CompulsoryBar::SetOnRelease(std::function<void(int)> onRelease) {
    onRelease_ = std::move(onRelease);
}

void CompulsoryBar::SetOnDrop(std::function<void(MultiColumnList&)> onDrop) {
    AcceptListDrags(this, std::move(onDrop));
}

void CompulsoryBar::RefreshControls() {
    UpdateCaption();
    Refresh();
}

void CompulsoryBar::AddButton(const wxString& caption) {
    int command = kFirstCompulsoryCommand;
    for (bool used = true; used; ++command) {
        used = std::any_of(buttons_.begin(), buttons_.end(), [&](wxWindow* button) {
            return button->GetId() == FromCommandNumber(command);
        });
        if (!used)
            break;
    }
    auto* button = new CompulsoryButton(this, FromCommandNumber(command), caption);
    button->Hide();
    buttons_.push_back(button);
    UpdateCaption();
}

void CompulsoryBar::RemoveButton(int position) {
    if (position < 0 || position >= ButtonCount())
        return;
    buttons_[static_cast<std::size_t>(position)]->Destroy();
    buttons_.erase(buttons_.begin() + position);
    UpdateCaption();
}

void CompulsoryBar::RemoveAllButtons() {
    while (!buttons_.empty())
        RemoveButton(ButtonCount() - 1);
}

wxWindow* CompulsoryBar::ButtonAt(int position) const {
    if (position < 0 || position >= ButtonCount())
        return nullptr;
    return buttons_[static_cast<std::size_t>(position)];
}

int CompulsoryBar::CommandOf(int position) const {
    wxWindow* button = ButtonAt(position);
    return button ? CommandNumber(button->GetId()) : 0;
}

wxString CompulsoryBar::Caption() const {
    return box_->GetLabel();
}

void CompulsoryBar::UpdateCaption() {
    const char* caption = buttons_.empty() ? kEmptyCaption : kReleaseCaption;
    if (box_->GetLabel() != caption)
        box_->SetLabel(caption);
}

wxRect CompulsoryBar::UsableArea() const {
    wxSize client = GetClientSize();
    return wxRect(kSideInset, kTopInset, std::max(0, client.x - 2 * kSideInset),
                  std::max(0, client.y - kTopInset - kSideInset));
}

bool CompulsoryBar::LayOutButtons() {
    laidOutFor_ = GetClientSize();
    if (buttons_.empty())
        return true;
    const wxRect area = UsableArea();
    wxClientDC dc(this);
    auto measure = [&](int height) {
        wxFont font = ButtonFont(height);
        dc.SetFont(font);
        ButtonSizes sizes;
        for (wxWindow* button : buttons_) {
            wxSize extent = dc.GetTextExtent(button->GetLabel());
            sizes.widths.push_back(extent.x + 4);
            sizes.height = std::max(sizes.height, extent.y + 4);
        }
        return sizes;
    };
    const CompulsoryLayout layout =
        LayOutCompulsory(anagramFontHeight_, area.width, area.height, measure);
    const wxFont font = ButtonFont(layout.fontHeight);
    box_->Refresh();
    for (wxWindow* button : buttons_)
        button->Hide();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetFont(font);
        buttons_[i]->SetSize(area.x + layout.places[i].x, area.y + layout.places[i].y,
                             layout.sizes.widths[i], layout.sizes.height);
        buttons_[i]->Show();
        buttons_[i]->Raise();
    }
    return layout.fits;
}

void CompulsoryBar::OnSize(wxSizeEvent& event) {
    box_->SetSize(GetClientSize());
    if (!buttons_.empty() && GetClientSize() != laidOutFor_)
        LayOutButtons();
    event.Skip();
}

}  // namespace quorlax
