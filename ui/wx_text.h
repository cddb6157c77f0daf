// The one crossing between the engine's 8-bit texts and wxString. The engine
// works in single bytes (Latin-1 here); characters beyond it cannot reach the
// engine and become '?', so a byte count is always a character count.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace quorlax {

inline wxString ToWx(std::string_view text) {
    wxString out;
    out.reserve(text.size());
    for (char c : text)
        // The code point itself: a char or unsigned char would be read in the
        // locale's multi-byte encoding, where a lone byte above 127 is invalid.
        out += wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(c)));
    return out;
}

inline std::string FromWx(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        auto code = c.GetValue();
        out += code < 256 ? static_cast<char>(code) : '?';
    }
    return out;
}

}  // namespace quorlax
