// RunSettings from the settings store: the two engine switches the store owns, and the
// run an untouched Input stage panel would start. Shared by the program and the
// command-line front end so both begin from the same defaults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/run_settings.h"
#include "settings/settings_store.h"

namespace quorlax {

// ignoreApostrophes from Search\apostraphes and offensiveSecondTier from
// Search\vulgardefinition; no other field is touched.
void LoadEngineSwitches(const SettingsStore& store, RunSettings& settings);
void StoreEngineSwitches(SettingsStore& store, const RunSettings& settings);

// Every field as the Input stage panel starts: its stored defaults, its fixed initial
// values (6 minutes, 4 words, 40%, all three unchecked; not plural; not custom only)
// and the engine switches. A stored choice outside its radio group gives that group's
// default; keep count and pressure are held to the ranges the panel accepts.
// The word filters' minimum length and names switch come from Input\minwordlength
// (0 off, else the letters) and Input\nonames.
RunSettings InputStageDefaults(const SettingsStore& store);

// The words never to use of Input\neveruse, in the order stored. A word
// with the separator in it cannot be stored and is left out.
inline constexpr char kNeverUseSeparator = ',';
std::vector<std::string> ReadNeverUse(const SettingsStore& store);
// The words of a list held as one text, split at `separator`, without the
// spaces around them; empty ones left out.
std::vector<std::string> SplitWordList(std::string_view text, char separator);
void StoreNeverUse(SettingsStore& store, const std::vector<std::string>& words);

}  // namespace quorlax
