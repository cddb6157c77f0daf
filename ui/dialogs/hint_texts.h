// The texts of the hint windows, kept with the program under the hint names
// the settings use. Each is a small HTML body (bold, italic and navy words)
// that the hint window shows; no window code here.
#pragma once

#include <string_view>

namespace quorlax {

// The body of the hint `name`, or an empty text for a name without one.
std::string_view HintText(std::string_view name);

}  // namespace quorlax
