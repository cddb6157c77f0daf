// The compulsory bar of the Word stage: the group box "Compulsory words"
// with one button per compulsory word, in the order of the compulsory list.
// A click on a button asks for that word's release; a drag of subwords
// dropped on the bar asks for them to be made compulsory.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include <functional>
#include <vector>

class wxStaticBox;

namespace quorlax {

class MultiColumnList;

// Command numbers of the buttons start here, the smallest free one first.
inline constexpr int kFirstCompulsoryCommand = 42800;

class CompulsoryBar : public wxPanel {
  public:
    explicit CompulsoryBar(wxWindow* parent);
    void RefreshControls();

    // H, the anagram font's height: the buttons' fonts range from 2H to H/2.
    void SetAnagramFontHeight(int height) { anagramFontHeight_ = height; }
    void SetOnRelease(std::function<void(int position)> onRelease);
    void SetOnDrop(std::function<void(MultiColumnList& source)> onDrop);

    // Appends a hidden button; LayOutButtons places and shows it.
    void AddButton(const wxString& caption);
    void RemoveButton(int position);
    void RemoveAllButtons();
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    wxWindow* ButtonAt(int position) const;
    // The button's command number (kFirstCompulsoryCommand upwards).
    int CommandOf(int position) const;
    wxString Caption() const;

    // Sizes and places the buttons; false when they do not fit at any font
    // size (they are placed with the smallest tried anyway).
    bool LayOutButtons();

  private:
    wxRect UsableArea() const;
    void UpdateCaption();
    void OnSize(wxSizeEvent& event);

    wxStaticBox* box_ = nullptr;
    std::vector<wxWindow*> buttons_;
    int anagramFontHeight_ = 16;
    wxSize laidOutFor_;
    std::function<void(int)> onRelease_;
};

}  // namespace quorlax
