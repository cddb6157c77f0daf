#include "ui/web_addresses.h"

#include <wx/log.h>
#include <wx/utils.h>

#include "reports/site_address.h"
#include "ui/message_box.h"
#include "ui/wx_text.h"

namespace quorlax {

wxString SitePage(std::string_view page) {
    return ToWx(ProductSite().withSlash) + ToWx(page);
}

bool OpenInBrowser(const wxString& address, wxWindow* parent) {
    bool opened = false;
    {
        wxLogNull quiet;  // the toolkit would report a failure in a window of its own
        opened = wxLaunchDefaultBrowser(address);
    }
    if (!opened) {
        ShowMessage("The web browser could not be opened on " + address +
                        ". Please open this address yourself.",
                    "Sorry", wxOK | wxICON_EXCLAMATION, parent);
    }
    return opened;
}

}  // namespace quorlax
