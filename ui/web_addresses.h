// Pages of the product's web site, and opening an address in the user's
// browser.
#pragma once

#include <wx/string.h>

#include <string_view>

class wxWindow;

namespace quorlax {

// A page under the product site's address (the build's product-site
// setting), e.g. SitePage("archive/").
wxString SitePage(std::string_view page);

// Opens `address` in the user's web browser; a failure is told in a message
// box, not in the toolkit's own error window.
bool OpenInBrowser(const wxString& address, wxWindow* parent = nullptr);

}  // namespace quorlax
