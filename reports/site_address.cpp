#include "reports/site_address.h"

#ifndef QUORLAX_PRODUCT_SITE
#define QUORLAX_PRODUCT_SITE "https://quorlax.example/"
#endif

namespace quorlax {

const std::string_view productSiteAddress = QUORLAX_PRODUCT_SITE;

SiteAddressForms SiteAddressFormsOf(std::string_view address) {
    SiteAddressForms forms;
    std::string_view bare = address;
    while (!bare.empty() && bare.back() == '/')
        bare.remove_suffix(1);
    forms.withoutSlash = bare;
    forms.withSlash = forms.withoutSlash + "/";

    std::string_view host = bare;
    if (const auto scheme = host.find("://"); scheme != std::string_view::npos)
        host.remove_prefix(scheme + 3);
    while (!host.empty() && host.front() == '/')
        host.remove_prefix(1);
    host = host.substr(0, host.find('/'));
    forms.host = host;
    return forms;
}

const SiteAddressForms& ProductSite() {
    static const SiteAddressForms forms = SiteAddressFormsOf(productSiteAddress);
    return forms;
}

}  // namespace quorlax
