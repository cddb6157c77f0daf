// The program's web addresses and the one way it opens them: the user's
// default browser, given the address as a single argument (never through a
// shell). The base addresses are settings.
#pragma once

#include <string>
#include <string_view>

namespace quorlax {

class SettingsStore;

// The product's web site, ending in "/": Web\site, or the address the program
// was built with when that is empty.
std::string ProductSiteAddress(const SettingsStore& settings);
// A page of the product's site ("archive/", "criteria.html").
std::string ProductSitePage(const SettingsStore& settings, std::string_view page);
// The dictionary service's look-up page (Web\dictionary).
std::string DictionaryAddress(const SettingsStore& settings);

// Opens `url` in the default browser; false when it is empty or no browser
// could be started.
bool OpenInBrowser(const std::string& url);

// The definition of `word` on the dictionary service, in the browser.
void LookUpWord(const SettingsStore& settings, std::string_view word);

}  // namespace quorlax
