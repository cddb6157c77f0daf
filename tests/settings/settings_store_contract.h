// Behaviour every SettingsStore must show, run against each implementation. An
// implementation's test file includes this once and instantiates the suite with a
// maker type: `std::unique_ptr<SettingsStore> Open()`, cleaning up after itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "settings/settings_store.h"

namespace quorlax {

template <class Maker>
class SettingsStoreContract : public ::testing::Test {
  protected:
    Maker maker_;
    std::unique_ptr<SettingsStore> store_ = maker_.Open();
};

TYPED_TEST_SUITE_P(SettingsStoreContract);

TYPED_TEST_P(SettingsStoreContract, EmptyStoreAnswersWithTheCallersDefault) {
    SettingsStore& store = *this->store_;
    EXPECT_EQ(store.ReadInt("Input", "anaglimitvalue", 1000), 1000);
    EXPECT_EQ(store.ReadInt("Input", "anaglimitvalue", -7), -7);
    EXPECT_EQ(store.ReadText("Input", "spressure", "4"), "4");
    EXPECT_EQ(store.ReadText("Archive", "email", ""), "");
}

TYPED_TEST_P(SettingsStoreContract, NamesMatchWithoutRegardToCase) {
    SettingsStore& store = *this->store_;
    struct Case {
        const char* writeSection;
        const char* writeKey;
        const char* readSection;
        const char* readKey;
    };
    const Case cases[] = {
        {"Input", "vulgar", "Input", "Vulgar"},
        {"Input", "droph", "INPUT", "DROPH"},
        {"hints", "inputstage", "Hints", "InputStage"},
        {"general", "Savepath", "GENERAL", "savepath"},
    };
    std::int32_t value = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.writeSection) + "\\" + c.writeKey);
        store.WriteInt(c.writeSection, c.writeKey, value);
        EXPECT_EQ(store.ReadInt(c.readSection, c.readKey, -1), value);
        store.WriteText(c.readSection, c.readKey, "t" + std::to_string(value));
        EXPECT_EQ(store.ReadText(c.writeSection, c.writeKey, ""), "t" + std::to_string(value));
        ++value;
    }
    // A write under another spelling replaces the value rather than adding a twin.
    store.WriteInt("Input", "english", 0);
    store.WriteInt("input", "English", 1);
    EXPECT_EQ(store.ReadInt("Input", "english", 2), 1);
}

TYPED_TEST_P(SettingsStoreContract, ReadOfTheOtherTypeGivesTheDefault) {
    SettingsStore& store = *this->store_;
    store.WriteText("Input", "spressure", "7");
    EXPECT_EQ(store.ReadInt("Input", "spressure", 4), 4);
    EXPECT_EQ(store.ReadText("Input", "spressure", "4"), "7");

    store.WriteInt("Archive", "credit", 1);
    EXPECT_EQ(store.ReadText("Archive", "credit", "none"), "none");

    // A write replaces the type along with the value.
    store.WriteInt("Input", "spressure", 9);
    EXPECT_EQ(store.ReadInt("Input", "spressure", 4), 9);
    EXPECT_EQ(store.ReadText("Input", "spressure", "4"), "4");
}

TYPED_TEST_P(SettingsStoreContract, ValuesComeBackExactly) {
    SettingsStore& store = *this->store_;
    std::string everyByte;
    for (int b = 1; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    const std::string texts[] = {
        "",
        "1000",  // looks like a number, stays a text
        "  padded  ",
        "say \"hi\" \\ back\\",
        "\"fully quoted\"",
        "two\nlines\r\n\ttabbed",
        "$HOME/reports and %APPDATA%",
        "[Input]\n=1\n#not a comment",
        std::string("nul\0inside", 10),
        everyByte,
    };
    int index = 0;
    for (const std::string& text : texts) {
        std::string key = "text" + std::to_string(index++);
        store.WriteText("Texts", key, text);
        EXPECT_EQ(store.ReadText("Texts", key, "default"), text) << key;
    }
    const std::int32_t numbers[] = {0,
                                    1,
                                    -1,
                                    808,
                                    std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()};
    index = 0;
    for (std::int32_t number : numbers) {
        std::string key = "int" + std::to_string(index++);
        store.WriteInt("Numbers", key, number);
        EXPECT_EQ(store.ReadInt("Numbers", key, 12345), number) << key;
    }
}

TYPED_TEST_P(SettingsStoreContract, SectionsKeepTheirKeysApart) {
    SettingsStore& store = *this->store_;
    store.WriteText("Archive", "name", "Ann");
    store.WriteText("Other", "name", "Bob");
    store.WriteInt("Animation", "search", 0);
    EXPECT_EQ(store.ReadText("Archive", "name", ""), "Ann");
    EXPECT_EQ(store.ReadText("Other", "name", ""), "Bob");
    EXPECT_EQ(store.ReadInt("Animation", "search", 1), 0);
    EXPECT_EQ(store.ReadInt("Animation", "weed", 1), 1);
    EXPECT_EQ(store.ReadInt("Search", "search", 5), 5);
}

TYPED_TEST_P(SettingsStoreContract, UnusableNamesAreIgnored) {
    SettingsStore& store = *this->store_;
    const std::string unusable[] = {"",          "a/b",        "a\\b", std::string(256, 'k'),
                                    "tab\there", "caf\xc3\xa9"};
    for (const std::string& name : unusable) {
        SCOPED_TRACE(name);
        store.WriteInt(name, "key", 1);
        store.WriteInt("Section", name, 1);
        store.WriteText(name, name, "x");
        EXPECT_EQ(store.ReadInt(name, "key", 0), 0);
        EXPECT_EQ(store.ReadInt("Section", name, 0), 0);
        EXPECT_EQ(store.ReadText(name, name, "d"), "d");
    }
    // "a/b" must not have landed as key b of section a either.
    EXPECT_EQ(store.ReadInt("a", "b", 0), 0);
    EXPECT_EQ(store.ReadInt("Section", "b", 0), 0);
    // The longest usable name still works.
    store.WriteInt("Section", std::string(255, 'k'), 3);
    EXPECT_EQ(store.ReadInt("section", std::string(255, 'K'), 0), 3);
}

REGISTER_TYPED_TEST_SUITE_P(SettingsStoreContract, EmptyStoreAnswersWithTheCallersDefault,
                            NamesMatchWithoutRegardToCase, ReadOfTheOtherTypeGivesTheDefault,
                            ValuesComeBackExactly, SectionsKeepTheirKeysApart,
                            UnusableNamesAreIgnored);

}  // namespace quorlax
