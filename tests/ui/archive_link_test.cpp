// The "archive" link of the Input panel: it points into the product's site,
// and a browser that cannot be started is reported in a message box.
#include <wx/hyperlink.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "reports/site_address.h"
#include "settings/settings_keys.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/wx_text.h"

namespace quorlax::test {
namespace {

using ArchiveLinkTest = ProgramTest;

// Sets an environment variable (or removes it) for the object's life.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(ArchiveLinkTest, PointsIntoTheProductSiteAndReportsAMissingBrowser) {
    auto* link = wxDynamicCast(View().Input()->FindWindow(IDC_ARCHIVE_LINK), wxHyperlinkCtrl);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetURL(), ToWx(ProductSite().withSlash) + "archive/");

    // No program to open it with: no browser on the path, none named.
    ScopedEnvironment noPath("PATH", "/nonexistent");
    ScopedEnvironment noBrowser("BROWSER", nullptr);
    Click(link);
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(5)));
    const ShownMessage& shown = messages_.Messages().front();
    EXPECT_EQ(shown.caption, "Sorry");
    EXPECT_TRUE(shown.text.Contains(link->GetURL())) << shown.text;

    // The product site is a setting: a changed one is where the link goes.
    messages_.Clear();
    setting::kWebSite.Write(View().Settings(), "https://mirror.example");
    Click(link);
    ASSERT_TRUE(RunUntil([&] { return !messages_.Messages().empty(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(messages_.Messages().front().text.Contains("https://mirror.example/archive/"))
        << messages_.Messages().front().text;
}

}  // namespace
}  // namespace quorlax::test
