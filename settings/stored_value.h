// The text form of a typed setting on media that hold only text (the configuration
// file). An integer is its bare decimal digits; a text is quoted, with every byte
// outside printable ASCII escaped, so any 8-bit text survives and the file stays
// plain ASCII:
//
//   anaglimitvalue=1000
//   spressure="4"
//   name="Ann \"Nan\" O\xe9"
//
// For hand-edited files, a bare value that is not a 32-bit integer reads as text.
// Standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quorlax {

std::string EncodeStoredInt(std::int32_t value);
std::string EncodeStoredText(std::string_view text);

// An unreadable form (an unclosed quote, an unknown escape) gives std::monostate:
// that key answers every read with its default.
using StoredValue = std::variant<std::monostate, std::int32_t, std::string>;
StoredValue DecodeStoredValue(std::string_view stored);

}  // namespace quorlax
