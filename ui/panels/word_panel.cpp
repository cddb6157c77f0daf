#include "ui/panels/word_panel.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace quorlax {

// A sunken box showing one number, centred, in a font 7/10 of its height.
class ValueBox : public wxWindow {
  public:
    ValueBox(wxWindow* parent, bool percent)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE),
          percent_(percent) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetInitialSize(wxSize(GetTextExtent("0000000").x, GetCharHeight() + FromDIP(6)));
        Bind(wxEVT_PAINT, &ValueBox::OnPaint, this);
    }

    bool SetValue(int value) {
        if (value == value_)
            return false;
        value_ = value;
        Refresh();
        return true;
    }
    int GetValue() const { return value_; }

  private:
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxSize client = GetClientSize();
        wxFont font(wxFontInfo(wxSize(0, std::max(6, client.y * 7 / 10)))
                        .FaceName("Arial")
                        .Family(wxFONTFAMILY_SWISS));
        font.SetNumericWeight(600);
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        wxString text = wxString::Format(percent_ ? "%d%%" : "%d", value_);
        wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, (client.x - extent.x) / 2, (client.y - extent.y) / 2);
    }

    bool percent_;
    int value_ = 0;
};

WordPanel::WordPanel(wxWindow* parent, int order)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxBORDER_THEME | wxTAB_TRAVERSAL) {
    const wxSizerFlags item = wxSizerFlags().Border(wxALL, FromDIP(2));
    const wxSizerFlags group = wxSizerFlags().Expand().Border(wxALL, FromDIP(3));

    auto* quick = new wxStaticBoxSizer(wxVERTICAL, this, "Quick commands");
    // The group is at least as wide as its title.
    quick->SetMinSize(wxSize(GetTextExtent("Quick commands").x + FromDIP(20), -1));
    selected_ = new wxButton(quick->GetStaticBox(), wxID_ANY, "Sele&cted...");
    add_ = new wxButton(quick->GetStaticBox(), wxID_ANY, "A&dd...");
    apply_ = new wxButton(quick->GetStaticBox(), wxID_ANY, "Appl&y...");
    for (wxButton* button : {selected_, add_, apply_})
        quick->Add(button, wxSizerFlags(item).Expand());
    selected_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (commands_.selectedButton)
            commands_.selectedButton();
    });
    add_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (commands_.addButton)
            commands_.addButton();
    });
    apply_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (commands_.applyButton)
            commands_.applyButton();
    });

    auto* orderGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Order");
    byScore_ = new wxRadioButton(orderGroup->GetStaticBox(), wxID_ANY, "by Scor&e",
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    alphabetic_ = new wxRadioButton(orderGroup->GetStaticBox(), wxID_ANY, "&Alphabetic");
    orderGroup->Add(byScore_, item);
    orderGroup->Add(alphabetic_, item);
    SetOrder(order);
    byScore_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        if (commands_.orderChosen)
            commands_.orderChosen(0);
    });
    alphabetic_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        if (commands_.orderChosen)
            commands_.orderChosen(1);
    });

    auto* searchGroup = new wxStaticBoxSizer(wxHORIZONTAL, this, "Search");
    searchBox_ = new wxTextCtrl(searchGroup->GetStaticBox(), wxID_ANY, wxEmptyString,
                                wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    searchBox_->SetMaxLength(255);
    searchBox_->Bind(wxEVT_KEY_DOWN, &WordPanel::OnSearchKey, this);
    searchBox_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        if (commands_.searchTyped)
            commands_.searchTyped();
        event.Skip();
    });
    go_ = new wxButton(searchGroup->GetStaticBox(), wxID_ANY, "&Go", wxDefaultPosition,
                       wxDefaultSize, wxBU_EXACTFIT);
    go_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (commands_.search)
            commands_.search();
    });
    searchGroup->Add(searchBox_, wxSizerFlags(1).CenterVertical().Border(wxALL, FromDIP(2)));
    searchGroup->Add(go_, wxSizerFlags().CenterVertical().Border(wxALL, FromDIP(2)));

    auto* progress = new wxStaticBoxSizer(wxVERTICAL, this, "Progress");
    bar_ = new wxGauge(progress->GetStaticBox(), wxID_ANY, 100);
    progress->Add(bar_, wxSizerFlags(item).Expand());

    auto* categories = new wxStaticBoxSizer(wxVERTICAL, this, "Subword categories");
    auto* grid = new wxFlexGridSizer(4, FromDIP(wxSize(4, 2)));
    const char* labels[kBoxCount] = {
        "Total words:", "Complete:", "Compulsory:", "Superb:", "Ideal:",
        "Excellent:",   "Good:",     "Average:",    "Poor:",   "Terrible:"};
    for (int box = 0; box < kBoxCount; ++box) {
        wxWindow* parentBox = categories->GetStaticBox();
        grid->Add(new wxStaticText(parentBox, wxID_ANY, labels[box]),
                  wxSizerFlags().CenterVertical().Right());
        boxes_[static_cast<std::size_t>(box)] = new ValueBox(parentBox, box == Complete);
        grid->Add(boxes_[static_cast<std::size_t>(box)], wxSizerFlags().CenterVertical());
    }
    categories->Add(grid, item);

    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    topRow->Add(quick, group);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(orderGroup, group);
    middle->Add(searchGroup, group);
    topRow->Add(middle, wxSizerFlags(1).Expand());
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(progress, group);
    right->Add(categories, group);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(topRow, wxSizerFlags().Expand());
    top->Add(right, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
}

bool WordPanel::SetValue(Box box, int value) {
    return boxes_[static_cast<std::size_t>(box)]->SetValue(value);
}

int WordPanel::GetValue(Box box) const {
    return boxes_[static_cast<std::size_t>(box)]->GetValue();
}

void WordPanel::SetOrder(int order) {
    (order == 1 ? alphabetic_ : byScore_)->SetValue(true);
}

void WordPanel::RefreshControls() {
    Refresh();
}

void WordPanel::SetSearchFont(const wxFont& font) {
    searchBox_->SetFont(font);
    Layout();
}

// Enter searches and Tab goes to the list; neither reaches the box.
void WordPanel::OnSearchKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (commands_.search && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
        commands_.search();
        return;
    }
    if (commands_.searchTab && key == WXK_TAB) {
        commands_.searchTab();
        return;
    }
    event.Skip();
}

}  // namespace quorlax
