#include "ui/dialogs/about_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#ifndef QUORLAX_VERSION
#define QUORLAX_VERSION "9"
#endif

namespace quorlax {
namespace {

// The notices of the works the lexicon is derived from, as their licences
// ask them to appear with every copy.
constexpr char kDataNotices[] =
    "The word lexicon is derived from SCOWL (Spell Checker Oriented Word Lists) and from "
    "WordNet 3.0, which allow redistribution with their notices:\n"
    "\n"
    "SCOWL, by Kevin Atkinson, http://wordlist.aspell.net/\n"
    "\n"
    "Copyright 2000-2011 by Kevin Atkinson\n"
    "\n"
    "Permission to use, copy, modify, distribute and sell these word lists, the associated "
    "scripts, the output created from the scripts, and its documentation for any purpose is "
    "hereby granted without fee, provided that the above copyright notice appears in all "
    "copies and that both that copyright notice and this permission notice appear in "
    "supporting documentation. Kevin Atkinson makes no representations about the suitability "
    "of this array for any purpose. It is provided \"as is\" without express or implied "
    "warranty.\n"
    "\n"
    "SCOWL is a collective work; the lists it is built from (among them Moby Words II, the UK "
    "English Wordlist with Frequency Classification, 12Dicts, ENABLE) are in the public domain "
    "or carry similar notices.\n"
    "\n"
    "WordNet 3.0, Princeton University, https://wordnet.princeton.edu/\n"
    "\n"
    "WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.\n"
    "\n"
    "Permission to use, copy, modify and distribute this software and database and its "
    "documentation for any purpose and without fee or royalty is hereby granted, provided "
    "that you agree to comply with the following copyright notice and statements, including "
    "the disclaimer, and that the same appear on ALL copies of the software, database and "
    "documentation, including modifications that you make for internal use or for "
    "distribution.\n"
    "\n"
    "THIS SOFTWARE AND DATABASE IS PROVIDED \"AS IS\" AND PRINCETON UNIVERSITY MAKES NO "
    "REPRESENTATIONS OR WARRANTIES, EXPRESS OR IMPLIED. BY WAY OF EXAMPLE, BUT NOT "
    "LIMITATION, PRINCETON UNIVERSITY MAKES NO REPRESENTATIONS OR WARRANTIES OF "
    "MERCHANTABILITY OR FITNESS FOR ANY PARTICULAR PURPOSE OR THAT THE USE OF THE LICENSED "
    "SOFTWARE, DATABASE OR DOCUMENTATION WILL NOT INFRINGE ANY THIRD PARTY PATENTS, "
    "COPYRIGHTS, TRADEMARKS OR OTHER RIGHTS.\n"
    "\n"
    "The name of Princeton University or Princeton may not be used in advertising or "
    "publicity pertaining to distribution of the software and/or database. Title to "
    "copyright in this software, database and any associated documentation shall at all "
    "times remain with Princeton University and LICENSEE agrees to preserve same.\n"
    "\n"
    "The program's own word lists are the work of its authors.";

}  // namespace

const char* ProgramVersion() {
    return QUORLAX_VERSION;
}

AboutDialog::AboutDialog(wxWindow* parent, const wxBitmap& picture)
    : wxDialog(parent, wxID_ANY, "About Quorlax") {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticBitmap(this, wxID_ANY, picture),
                wxSizerFlags().Center().Border(wxALL, FromDIP(10)));

    auto* name = new wxStaticText(this, wxID_ANY, "Quorlax v9");
    name->SetFont(name->GetFont().Bold().Larger());
    column->Add(name, wxSizerFlags().Center());
    column->Add(new wxStaticText(this, wxID_ANY, wxString("Version ") + ProgramVersion()),
                wxSizerFlags().Center().Border(wxTOP, FromDIP(2)));

    notices_ =
        new wxTextCtrl(this, wxID_ANY, kDataNotices, wxDefaultPosition, FromDIP(wxSize(318, 120)),
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    column->Add(notices_, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(10)));

    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    column->Add(ok, wxSizerFlags().Center().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10)));
    SetSizerAndFit(column);
    ok->SetFocus();
    CentreOnParent();
}

}  // namespace quorlax
