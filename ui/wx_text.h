// The one crossing between the engine's texts and wxString. The engine keeps
// UTF-8; a byte that is not part of a UTF-8 sequence (an 8-bit file name or
// file line) reads as Latin-1, so no text is ever lost on the way to the screen.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "engine/base/letter_fold.h"

namespace quorlax {

inline wxString ToWx(std::string_view text) {
    const std::string utf8 = AsUtf8(text);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

inline std::string FromWx(const wxString& text) {
    return text.utf8_string();
}

}  // namespace quorlax
