#include "ui/dialogs/anagram_refusal.h"

#include "engine/anagrams/anagram_check.h"
#include "ui/message_box.h"
#include "ui/wx_text.h"

namespace quorlax {

bool AcceptAnagram(wxWindow* parent, const std::string& text, const LetterCounts& subjectCounts) {
    std::string reason;
    if (AnagramCheck(text, subjectCounts, &reason))
        return true;
    wxString message = kNotAnAnagramFormat;
    message.Replace("%s", ToWx(reason));
    ShowMessage(message, "Error", wxOK | wxICON_ERROR, parent);
    return false;
}

}  // namespace quorlax
