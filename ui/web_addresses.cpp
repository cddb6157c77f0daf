#include "ui/web_addresses.h"

#include <wx/utils.h>

#include "reports/site_address.h"
#include "reports/web_query.h"
#include "settings/settings_keys.h"
#include "ui/wx_text.h"

namespace quorlax {

std::string ProductSiteAddress(const SettingsStore& settings) {
    const std::string stored = setting::kWebSite.Read(settings);
    return stored.empty() ? ProductSite().withSlash : SiteAddressFormsOf(stored).withSlash;
}

std::string ProductSitePage(const SettingsStore& settings, std::string_view page) {
    return ProductSiteAddress(settings) + std::string(page);
}

std::string DictionaryAddress(const SettingsStore& settings) {
    return setting::kWebDictionary.Read(settings);
}

bool OpenInBrowser(const std::string& url) {
    if (url.empty())
        return false;
    // On Linux this runs xdg-open with the address as its only argument.
    return wxLaunchDefaultBrowser(ToWx(url));
}

void LookUpWord(const SettingsStore& settings, std::string_view word) {
    OpenInBrowser(LookUpUrl(DictionaryAddress(settings), word));
}

}  // namespace quorlax
