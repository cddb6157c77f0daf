// The program's web addresses, and opening an address in the user's browser:
// always with the address as a single argument, never through a shell. The
// product site's address is the build's product-site setting unless the
// settings store names another (Web\site); the dictionary service's is a
// setting (Web\dictionary).
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

class wxWindow;

namespace quorlax {

class SettingsStore;

// A page under the build's product-site address, e.g. SitePage("archive/").
wxString SitePage(std::string_view page);

// The product's web site, ending in "/": Web\site, or the build's address
// when that is empty.
std::string ProductSiteAddress(const SettingsStore& settings);
// The dictionary service's look-up page (Web\dictionary).
std::string DictionaryAddress(const SettingsStore& settings);

// Opens `address` in the user's web browser; a failure is told in a message
// box, not in the toolkit's own error window.
bool OpenInBrowser(const wxString& address, wxWindow* parent = nullptr);

// The definition of `word` on the dictionary service, in the browser.
void LookUpWord(const SettingsStore& settings, std::string_view word, wxWindow* parent = nullptr);

}  // namespace quorlax
