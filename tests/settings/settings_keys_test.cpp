#include "settings/settings_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "settings/memory_settings_store.h"
#include "settings/setting_names.h"

namespace quorlax {
namespace {

TEST(SettingsKeysTest, EveryKeyIsUsableAndUniqueUnderCaseFolding) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const SettingInfo& info : setting::kAll) {
        SCOPED_TRACE(std::string(info.section) + "\\" + std::string(info.key));
        EXPECT_TRUE(IsValidSettingName(info.section));
        EXPECT_TRUE(IsValidSettingName(info.key));
        EXPECT_TRUE(seen.emplace(FoldSettingName(info.section), FoldSettingName(info.key)).second);
    }
    for (const IntSetting& hint : setting::kAllHints) {
        EXPECT_TRUE(seen.count({"hints", FoldSettingName(hint.key)})) << hint.key;
    }
}

TEST(SettingsKeysTest, TypedConstantsReadTheirDefaultAndWhatWasWritten) {
    MemorySettingsStore store;
    EXPECT_EQ(setting::kInputKeepCount.Read(store), 1000);
    EXPECT_EQ(setting::kInputPressure.Read(store), "4");
    EXPECT_EQ(setting::kPositionX.ReadOr(store, 107), 107);

    // What the options pages write under one spelling the Input stage panel reads
    // under another.
    store.WriteInt("Input", "vulgar", 1);
    EXPECT_EQ(store.ReadInt("Input", "Vulgar", 0), 1);
    EXPECT_EQ(setting::kInputVulgar.Read(store), 1);

    setting::kPositionX.Write(store, 40);
    EXPECT_EQ(setting::kPositionX.ReadOr(store, 107), 40);
    setting::kArchiveName.Write(store, "Ann");
    EXPECT_EQ(setting::kArchiveName.Read(store), "Ann");
}

TEST(SettingsKeysTest, PressureTextGivesItsLeadingDigits) {
    MemorySettingsStore store;
    EXPECT_EQ(setting::kInputPressure.ReadDecimal(store), 4);
    store.WriteText("Input", "spressure", "7");
    EXPECT_EQ(setting::kInputPressure.ReadDecimal(store), 7);
    store.WriteText("Input", "spressure", "x");
    EXPECT_EQ(setting::kInputPressure.ReadDecimal(store), 0);
    // Stored as a number it is the wrong type: the default text applies.
    store.WriteInt("Input", "spressure", 9);
    EXPECT_EQ(setting::kInputPressure.ReadDecimal(store), 4);
}

TEST(SettingsKeysTest, LeadingDecimalConvertsLikeTheCLibrary) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::pair<const char*, std::int32_t> cases[] = {
        {"7", 7},
        {"10", 10},
        {"x", 0},
        {"", 0},
        {"12 pt", 12},
        {"  \t3", 3},
        {"-4", -4},
        {"+5", 5},
        {"- 5", 0},
        {"0x1f", 0},
        {"2147483647", kMax},
        {"99999999999999999999999", kMax},
        {"-2147483648", kMin},
        {"-99999999999999999999999", kMin},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LeadingDecimal(text), expected) << '"' << text << '"';
    }
}

TEST(SettingsKeysTest, UpgradeStampsTheVersionButNeverLowersIt) {
    MemorySettingsStore store;
    EXPECT_EQ(setting::kGeneralVersion.Read(store), 0);
    UpgradeSettings(store);
    EXPECT_EQ(setting::kGeneralVersion.Read(store), kCurrentSettingsVersion);

    setting::kGeneralVersion.Write(store, kCurrentSettingsVersion + 5);
    UpgradeSettings(store);
    EXPECT_EQ(setting::kGeneralVersion.Read(store), kCurrentSettingsVersion + 5);
}

}  // namespace
}  // namespace quorlax
