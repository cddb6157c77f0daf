#include "ui/web_addresses.h"

#include <wx/log.h>
#include <wx/utils.h>

#include "reports/site_address.h"
#include "reports/web_query.h"
#include "settings/settings_keys.h"
#include "ui/message_box.h"
#include "ui/wx_text.h"

namespace quorlax {

wxString SitePage(std::string_view page) {
    return ToWx(ProductSite().withSlash) + ToWx(page);
}

std::string ProductSiteAddress(const SettingsStore& settings) {
    const std::string stored = setting::kWebSite.Read(settings);
    return stored.empty() ? ProductSite().withSlash : SiteAddressFormsOf(stored).withSlash;
}

std::string DictionaryAddress(const SettingsStore& settings) {
    return setting::kWebDictionary.Read(settings);
}

bool OpenInBrowser(const wxString& address, wxWindow* parent) {
    bool opened = false;
    {
        wxLogNull quiet;  // the toolkit would report a failure in a window of its own
        // On Linux this runs xdg-open with the address as its only argument.
        opened = wxLaunchDefaultBrowser(address);
    }
    if (!opened) {
        ShowMessage("The web browser could not be opened on " + address +
                        ". Please open this address yourself.",
                    "Sorry", wxOK | wxICON_EXCLAMATION, parent);
    }
    return opened;
}

void LookUpWord(const SettingsStore& settings, std::string_view word, wxWindow* parent) {
    const std::string url = LookUpUrl(DictionaryAddress(settings), word);
    if (!url.empty())
        OpenInBrowser(ToWx(url), parent);
}

}  // namespace quorlax
