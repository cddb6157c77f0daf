// Rules for section and key names shared by every store: which names are usable and
// how they compare. Standard library only.
#pragma once

#include <string>
#include <string_view>

namespace quorlax {

inline constexpr std::size_t kMaxSettingNameLength = 255;

// 1..255 printable ASCII characters without the path separators '/' and '\', which
// the registry and the configuration file would read as nesting.
bool IsValidSettingName(std::string_view name);

// ASCII lower case: the one spelling under which a name is compared.
std::string FoldSettingName(std::string_view name);

bool SettingNamesEqual(std::string_view a, std::string_view b);

}  // namespace quorlax
