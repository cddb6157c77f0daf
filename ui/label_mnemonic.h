// A label's Alt letter reaching the control it names, as on other desktops:
// the toolkit leaves a plain label's letter going nowhere.
#pragma once

class wxStaticText;
class wxWindow;

namespace quorlax {

void SetMnemonicTarget(wxStaticText* label, wxWindow* control);

}  // namespace quorlax
