#include "reports/site_address.h"

#include <gtest/gtest.h>

#include "reports/report_option.h"

namespace quorlax {
namespace {

TEST(SiteAddressTest, FootersFormsOfAnAddress) {
    struct Case {
        const char* address;
        const char* withSlash;
        const char* withoutSlash;
        const char* host;
    } cases[] = {
        {"https://quorlax.example/", "https://quorlax.example/", "https://quorlax.example",
         "quorlax.example"},
        {"https://quorlax.example", "https://quorlax.example/", "https://quorlax.example",
         "quorlax.example"},
        {"http://www.quorlax.example/anagrams/", "http://www.quorlax.example/anagrams/",
         "http://www.quorlax.example/anagrams", "www.quorlax.example"},
        {"quorlax.example//", "quorlax.example/", "quorlax.example", "quorlax.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const SiteAddressForms forms = SiteAddressFormsOf(c.address);
        EXPECT_EQ(forms.withSlash, c.withSlash);
        EXPECT_EQ(forms.withoutSlash, c.withoutSlash);
        EXPECT_EQ(forms.host, c.host);
    }
}

TEST(SiteAddressTest, ProductSiteIsTheBuildSetting) {
    EXPECT_FALSE(productSiteAddress.empty());
    EXPECT_EQ(ProductSite().withSlash, SiteAddressFormsOf(productSiteAddress).withSlash);
    EXPECT_FALSE(ProductSite().host.empty());
}

TEST(ReportOptionTest, KindNames) {
    EXPECT_EQ(ParseReportKind("text"), ReportKind::TextReport);
    EXPECT_EQ(ParseReportKind("html"), ReportKind::HtmlReport);
    EXPECT_EQ(ParseReportKind("subwords"), ReportKind::SubwordList);
    EXPECT_EQ(ParseReportKind("raw"), ReportKind::RawAnagramList);
    for (const char* name : {"", "Text", "HTML", "txt", "raw ", "3"})
        EXPECT_EQ(ParseReportKind(name), std::nullopt) << name;
}

}  // namespace
}  // namespace quorlax
