#include "ui/dialogs/add_word_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "ui/message_box.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

int Chosen(wxRadioButton* const (&group)[3]) {
    for (int i = 0; i < 3; ++i) {
        if (group[i]->GetValue())
            return i;
    }
    return 2;
}

void Choose(wxRadioButton* const (&group)[3], int index) {
    group[std::clamp(index, 0, 2)]->SetValue(true);
}

// A radio group of three in a box of its own, the last chosen.
wxStaticBoxSizer* RadioGroup(wxWindow* parent, const char* title, const char* const (&labels)[3],
                             wxRadioButton* (&group)[3]) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    for (int i = 0; i < 3; ++i) {
        group[i] = new wxRadioButton(box->GetStaticBox(), wxID_ANY, labels[i], wxDefaultPosition,
                                     wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        box->Add(group[i], wxSizerFlags().Border(wxALL, 2));
    }
    group[2]->SetValue(true);
    return box;
}

bool AskedYes(const wxString& text, const wxString& caption, long icon, wxWindow* parent) {
    return ShowMessage(text, caption, wxYES_NO | wxNO_DEFAULT | icon, parent) == wxYES;
}

}  // namespace

wxCheckBox* AddWordDialog::Check(wxWindow* parent, const char* label) {
    return new wxCheckBox(parent, wxID_ANY, label);
}

AddWordDialog::AddWordDialog(wxWindow* parent, const wxString& initialTerm,
                             const std::string& subject, std::vector<std::string> dictionaries,
                             const wxFont& termFont, std::function<void()> onHelp)
    : wxDialog(parent, wxID_ANY, "Add new word or phrase", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      subject_(subject) {
    const wxSizerFlags item = wxSizerFlags().Border(wxALL, FromDIP(2));
    const wxSizerFlags group = wxSizerFlags().Expand().Border(wxALL, FromDIP(4));

    term_ = new wxTextCtrl(this, wxID_ANY, initialTerm);
    term_->SetMaxLength(kMaxAddedTermLength);
    if (termFont.IsOk())
        term_->SetFont(termFont);

    // Part of speech.
    auto* speech = new wxStaticBoxSizer(wxVERTICAL, this, "Part of Speech");
    wxWindow* speechBox = speech->GetStaticBox();
    auto* noun = new wxStaticBoxSizer(wxVERTICAL, speechBox, "Noun (or noun phrase)");
    singular_ = Check(noun->GetStaticBox(), "Singular");
    plural_ = Check(noun->GetStaticBox(), "Plural");
    possessive_ = Check(noun->GetStaticBox(), "Possessive (s or p)");
    for (wxCheckBox* box : {singular_, plural_, possessive_})
        noun->Add(box, item);
    auto* verb = new wxStaticBoxSizer(wxVERTICAL, speechBox, "Verb");
    baseForm_ = Check(verb->GetStaticBox(), "Base form");
    sForm_ = Check(verb->GetStaticBox(), "-s form");
    ingForm_ = Check(verb->GetStaticBox(), "-ing form");
    past_ = Check(verb->GetStaticBox(), "Past");
    for (wxCheckBox* box : {baseForm_, sForm_, ingForm_, past_}) {
        verb->Add(box, item);
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableTransitivity(); });
    }
    const char* transitivity[3] = {"Transitive", "Intrasitive", "Both"};
    for (int i = 0; i < 3; ++i) {
        transitivity_[i] =
            new wxRadioButton(verb->GetStaticBox(), wxID_ANY, transitivity[i], wxDefaultPosition,
                              wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        verb->Add(transitivity_[i], wxSizerFlags(item).Border(wxLEFT, FromDIP(16)));
    }
    transitivity_[2]->SetValue(true);
    auto* adjectives = new wxStaticBoxSizer(wxVERTICAL, speechBox, "Adjective");
    adjective_ = Check(adjectives->GetStaticBox(), "Adjective");
    comparative_ = Check(adjectives->GetStaticBox(), "Comparative");
    superlative_ = Check(adjectives->GetStaticBox(), "Superlative");
    for (wxCheckBox* box : {adjective_, comparative_, superlative_})
        adjectives->Add(box, item);
    auto* other = new wxStaticBoxSizer(wxVERTICAL, speechBox, "Other");
    sentence_ = Check(other->GetStaticBox(), "Complete sentence");
    interjection_ = Check(other->GetStaticBox(), "Interjection");
    conjunction_ = Check(other->GetStaticBox(), "Conjunction");
    adverb_ = Check(other->GetStaticBox(), "Adverb");
    for (wxCheckBox* box : {sentence_, interjection_, conjunction_, adverb_})
        other->Add(box, item);
    auto* help = new wxButton(speechBox, wxID_HELP, "Help on parts of speech");
    if (onHelp) {
        help->Bind(wxEVT_BUTTON, [onHelp](wxCommandEvent&) { onHelp(); });
    } else {
        help->Disable();
    }
    auto* speechRow = new wxBoxSizer(wxHORIZONTAL);
    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    leftColumn->Add(noun, group);
    leftColumn->Add(adjectives, group);
    auto* rightColumn = new wxBoxSizer(wxVERTICAL);
    rightColumn->Add(verb, group);
    rightColumn->Add(other, group);
    speechRow->Add(leftColumn, wxSizerFlags(1).Expand());
    speechRow->Add(rightColumn, wxSizerFlags(1).Expand());
    speech->Add(speechRow, wxSizerFlags(1).Expand());
    speech->Add(help, wxSizerFlags(item).Center());

    // Other properties.
    const char* cases[3] = {"Uppercase (\"OK\", \"FBI\", \"UNESCO\"...)",
                            "Capitalised (proper nouns etc. \"London\"...)",
                            "Normal capitalisation (most words)"};
    const char* genders[3] = {"Male-related (\"man\", \"himself\", \"virile\"...)",
                              "Female-related (\"girl\", \"temptress\", \"sisterly\"...)",
                              "Non gender specific (most words)"};
    const char* vulgarities[3] = {"Offensive (Strong profanity, racial insults...)",
                                  "Second tier (Sex-related, milder profanity ...)",
                                  "Unoffensive (or mildly offensive)"};
    const char* localities[3] = {"American (\"ladybug\", \"color\", \"hickie\"...)",
                                 "British (\"bloke\", \"foetus\", \"harbour\"...)",
                                 "Common to both (most words)"};
    // Two columns, created in the order they are read so that Tab follows
    // them: three side by side made the dialog wider than most screens allow.
    wxStaticBoxSizer* caseGroup = RadioGroup(this, "Case", cases, case_);
    auto* impact = new wxStaticBoxSizer(wxVERTICAL, this, "Impact");
    wxWindow* impactBox = impact->GetStaticBox();
    strongSatire_ =
        Check(impactBox, "Strongly satirical (\"idiotic\", \"moron\", \"ugly-looking\"...) ");
    mildSatire_ = Check(impactBox, "Mildly satirical (\"one-sided\", \"ordinary\", \"peril\"...)");
    womenSatire_ =
        Check(impactBox, "Women only satire (\"witch\", \"unladylike\", \"cellulite\"...)");
    menSatire_ = Check(impactBox, "Men only satire (\"sonuvabitch\", \"ungentlemanly\"...)");
    flattering_ = Check(impactBox, "Flattering (\"stunning\", \"saint\", \"gorgeously\"...)");
    poetic_ = Check(impactBox, "Poetic (\"velvet\", \"whispered\", \"raven-black\"...)");
    for (wxCheckBox* box :
         {strongSatire_, mildSatire_, womenSatire_, menSatire_, flattering_, poetic_}) {
        impact->Add(box, item);
    }

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(speech, group);
    left->Add(caseGroup, group);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(impact, group);
    right->Add(RadioGroup(this, "Gender", genders, gender_), group);
    right->Add(RadioGroup(this, "Vulgarity", vulgarities, vulgarity_), group);
    right->Add(RadioGroup(this, "Local word or spelling", localities, locality_), group);

    // Rarity and dictionary.
    rarity_ = new wxChoice(this, wxID_ANY);
    for (char digit = '0'; digit <= '9'; ++digit)
        rarity_->Append(wxString(digit));
    rarity_->SetSelection(5);
    std::sort(dictionaries.begin(), dictionaries.end());
    dictionary_ = new wxComboBox(this, wxID_ANY);
    for (const std::string& name : dictionaries)
        dictionary_->Append(ToWx(name));
    auto* bottom = new wxFlexGridSizer(2, FromDIP(wxSize(8, 4)));
    bottom->AddGrowableCol(1);
    bottom->Add(new wxStaticText(this, wxID_ANY, "Usefulness (0=very useful, 9=very obscure):"),
                wxSizerFlags().CenterVertical());
    bottom->Add(rarity_, wxSizerFlags().CenterVertical());
    bottom->Add(new wxStaticText(this, wxID_ANY, "Add to custom dictionary:"),
                wxSizerFlags().CenterVertical());
    bottom->Add(dictionary_, wxSizerFlags().Expand().CenterVertical());

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, wxSizerFlags().Expand());
    columns->Add(right, wxSizerFlags(1).Expand());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(term_, wxSizerFlags().Expand().Border(wxALL, FromDIP(8)));
    sizer->Add(columns, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, FromDIP(4)));
    sizer->Add(bottom, wxSizerFlags().Expand().Border(wxALL, FromDIP(8)));
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL),
               wxSizerFlags().Expand().Border(wxALL, FromDIP(8)));
    SetSizerAndFit(sizer);
    SetMinSize(GetSize());
    CentreOnParent();

    EnableTransitivity();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (Confirm())
                EndModal(wxID_OK);
        },
        wxID_OK);
    term_->SetFocus();
    term_->SetInsertionPointEnd();
}

void AddWordDialog::EnableTransitivity() {
    const bool verb =
        baseForm_->GetValue() || sForm_->GetValue() || ingForm_->GetValue() || past_->GetValue();
    for (wxRadioButton* button : transitivity_)
        button->Enable(verb);
}

AddWordChoices AddWordDialog::Choices() const {
    AddWordChoices c;
    c.singular = singular_->GetValue();
    c.plural = plural_->GetValue();
    c.possessive = possessive_->GetValue();
    c.baseForm = baseForm_->GetValue();
    c.sForm = sForm_->GetValue();
    c.ingForm = ingForm_->GetValue();
    c.past = past_->GetValue();
    c.transitivity = Chosen(transitivity_);
    c.adjective = adjective_->GetValue();
    c.comparative = comparative_->GetValue();
    c.superlative = superlative_->GetValue();
    c.sentence = sentence_->GetValue();
    c.interjection = interjection_->GetValue();
    c.conjunction = conjunction_->GetValue();
    c.adverb = adverb_->GetValue();
    c.letterCase = Chosen(case_);
    c.gender = Chosen(gender_);
    c.vulgarity = Chosen(vulgarity_);
    c.strongSatire = strongSatire_->GetValue();
    c.mildSatire = mildSatire_->GetValue();
    c.womenSatire = womenSatire_->GetValue();
    c.menSatire = menSatire_->GetValue();
    c.flattering = flattering_->GetValue();
    c.poetic = poetic_->GetValue();
    c.locality = Chosen(locality_);
    return c;
}

void AddWordDialog::SetChoices(const AddWordChoices& c) {
    singular_->SetValue(c.singular);
    plural_->SetValue(c.plural);
    possessive_->SetValue(c.possessive);
    baseForm_->SetValue(c.baseForm);
    sForm_->SetValue(c.sForm);
    ingForm_->SetValue(c.ingForm);
    past_->SetValue(c.past);
    Choose(transitivity_, c.transitivity);
    adjective_->SetValue(c.adjective);
    comparative_->SetValue(c.comparative);
    superlative_->SetValue(c.superlative);
    sentence_->SetValue(c.sentence);
    interjection_->SetValue(c.interjection);
    conjunction_->SetValue(c.conjunction);
    adverb_->SetValue(c.adverb);
    Choose(case_, c.letterCase);
    Choose(gender_, c.gender);
    Choose(vulgarity_, c.vulgarity);
    strongSatire_->SetValue(c.strongSatire);
    mildSatire_->SetValue(c.mildSatire);
    womenSatire_->SetValue(c.womenSatire);
    menSatire_->SetValue(c.menSatire);
    flattering_->SetValue(c.flattering);
    poetic_->SetValue(c.poetic);
    Choose(locality_, c.locality);
    EnableTransitivity();
}

bool AddWordDialog::Confirm() {
    auto backToTerm = [this] {
        term_->SetFocus();
        return false;
    };
    const wxString typed = term_->GetValue();
    if (typed.empty()) {
        ShowMessage("Please enter a subword.", wxString(), wxOK, this);
        return false;
    }
    wxString trimmedWx = typed;
    trimmedWx.Trim(true).Trim(false);
    const std::string trimmed = FromWx(trimmedWx.Lower());
    const NormalisedTerm term = NormaliseAddedTerm(trimmed, subject_);
    if (trimmed.empty() || !term.hasLetter) {
        ShowMessage("Your subword contains no letters.", wxString(), wxOK, this);
        return backToTerm();
    }
    const AddWordChoices choices = Choices();
    if (LacksPartOfSpeech(choices) &&
        !AskedYes("It is HIGHLY recommended that you give the term at least one part of speech. "
                  "Proceed anyway?",
                  "Warning", wxICON_EXCLAMATION, this)) {
        return false;
    }
    for (const std::string& question : SanityQuestions(choices)) {
        if (!AskedYes(ToWx(question), "Sanity check", wxICON_QUESTION, this))
            return false;
    }

    wxString dictionaryWx = dictionary_->GetValue();
    dictionaryWx.Trim(true).Trim(false);
    const std::string dictionary = FromWx(dictionaryWx);
    std::string reason;
    if (!dictionary.empty() && !CheckDictionaryName(dictionary, &reason, dictionaryFolder_)) {
        ShowMessage(ToWx(reason) + " Please choose another dictionary name.", "Error",
                    wxOK | wxICON_ERROR, this);
        dictionary_->SetFocus();
        return false;
    }

    bool isSubword = term.isSubword;
    if (!isSubword) {
        wxString text = "'" + ToWx(trimmed) + "' is not a subword of '" + ToWx(subject_) +
                        "' (i.e. It is not spelt using only the letters in the subject.)";
        if (dictionary.empty()) {
            ShowMessage(text, wxString(), wxOK, this);
            return backToTerm();
        }
        text += " Would you like to add it to the dictionary anyway?";
        if (ShowMessage(text, "Add anyway", wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return backToTerm();
    }

    if (term.text != trimmed)
        term_->ChangeValue(ToWx(term.text));
    result_.term = term.text;
    result_.isSubword = isSubword;
    result_.posCodes = PosCodesOf(choices);
    const bool phrase = term.text.find(' ') != std::string::npos;
    result_.attrCodes = AttrCodesOf(choices, phrase && dictionary.empty());
    result_.rarity = FromWx(rarity_->GetStringSelection());
    result_.dictionary = dictionary;
    return true;
}

}  // namespace quorlax
