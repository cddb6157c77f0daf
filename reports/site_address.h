// The product's web site address as the report footers write it. The address
// itself is a build setting (QUORLAX_PRODUCT_SITE). No wx.
#pragma once

#include <string>
#include <string_view>

namespace quorlax {

// The configured address, as given to the build.
extern const std::string_view productSiteAddress;

// The three forms the footers use.
struct SiteAddressForms {
    std::string withSlash;     // ends with exactly one "/"
    std::string withoutSlash;  // the same without it
    std::string host;          // no scheme, no slashes, no path
};

// The forms of an address such as "https://host.example/" or
// "https://host.example/path/"; a missing final "/" is supplied.
SiteAddressForms SiteAddressFormsOf(std::string_view address);

// The forms of productSiteAddress.
const SiteAddressForms& ProductSite();

}  // namespace quorlax
