// What the seven pages of the options sheet share: the values they edit, a
// way to read their controls back (with the sheet's range checks) and the
// building blocks of their layout: groups, notes, check boxes, radio groups.
#pragma once

#include <wx/panel.h>

#include <initializer_list>
#include <vector>

#include "ui/options/options_values.h"

class wxCheckBox;
class wxRadioButton;
class wxSizer;
class wxStaticBoxSizer;

namespace quorlax {

// Control ids of the pages; a radio group's buttons take consecutive ids.
enum OptionsControl : int {
    IDC_OPT_KEEP_COUNT = 3101,
    IDC_OPT_PRESSURE,
    IDC_OPT_INCLUDE_ARCHIVE,
    IDC_OPT_APOSTROPHES,
    IDC_OPT_SECOND_TIER,
    IDC_OPT_DROPPED_H,
    IDC_OPT_VULGAR,
    IDC_OPT_INTERJECTIONS,
    IDC_OPT_SHUFFLE,
    IDC_OPT_ANIMATE_SEARCH,
    IDC_OPT_ANIMATE_WEED,
    IDC_OPT_NAME,
    IDC_OPT_EMAIL,
    IDC_OPT_SITE_LINK,
    IDC_OPT_NO_NAMES,
    IDC_OPT_MIN_WORD_LENGTH,
    IDC_OPT_SENSE_SCORING,
    IDC_OPT_ENGLISH = 3130,            // 3
    IDC_OPT_EMPHASIS = 3135,           // 4
    IDC_OPT_LETTER_SIZE = 3140,        // 2
    IDC_OPT_CREDIT = 3145,             // 2
    IDC_OPT_RETURN = 3150,             // 3
    IDC_OPT_DOUBLE_CLICK = 3155,       // 3
    IDC_OPT_TILE = 3160,               // 3
    IDC_OPT_INPUT_POSITION = 3165,     // 2
    IDC_OPT_SUBJECT_DISPLAY = 3170,    // 2
    IDC_OPT_COLOUR_COMPULSORY = 3175,  // 2
    IDC_OPT_ARROWS = 3180,             // 2
};

// Radio buttons numbered from 0 in the order given; the first starts a group.
class RadioGroup {
  public:
    RadioGroup(wxWindow* parent, wxSizer* sizer, int firstId,
               std::initializer_list<const char*> labels, int selected);
    int Selection() const;

  private:
    std::vector<wxRadioButton*> buttons_;
};

class OptionsPage : public wxPanel {
  public:
    OptionsPage(wxWindow* parent, OptionsValues& values);

    // Reads the controls back into the values. False when a check failed: its
    // message has been shown and the focus is on the field.
    virtual bool TransferFromControls() = 0;

  protected:
    // The page's column; groups and notes are added to it.
    wxSizer* Column() const { return column_; }
    wxStaticBoxSizer* AddGroup(const wxString& caption);
    // Wrapped to the page's width.
    void AddNote(wxWindow* parent, wxSizer* sizer, const wxString& text);
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, int id, const wxString& label,
                         bool value);
    // A group of one check box and the note that explains it.
    wxCheckBox* AddExplainedCheck(const wxString& caption, int id, const wxString& label,
                                  bool value, const wxString& note);
    // Fits the page to its content once every control is in place.
    void Finish();

    OptionsValues& values_;

  private:
    wxSizer* column_;
};

}  // namespace quorlax
