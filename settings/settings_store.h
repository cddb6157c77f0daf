// The per-user settings store: sections of named integer and text values.
// Every read carries its default, so the program runs with no stored settings at all.
// No wxWidgets here: the engine's tools and the tests use the in-memory store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorlax {

// Section and key names match without regard to (ASCII) case: the options pages write
// Input\vulgar and the Input stage panel reads Input\Vulgar, and both must meet.
//
// A read of a missing key, of a key whose stored type differs from the one asked for,
// or of an unusable name returns the default. A write that cannot be kept (unusable
// name, unwritable medium) is ignored; it never fails the caller.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual std::int32_t ReadInt(std::string_view section, std::string_view key,
                                 std::int32_t defaultValue) const = 0;
    virtual std::string ReadText(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const = 0;
    // A write replaces the key's value and its type.
    virtual void WriteInt(std::string_view section, std::string_view key, std::int32_t value) = 0;
    virtual void WriteText(std::string_view section, std::string_view key,
                           std::string_view value) = 0;
};

}  // namespace quorlax
