// A settings store held in memory only: for tests, the command-line tools and any run
// that must not touch the user's settings. Standard library only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "settings/settings_store.h"

namespace quorlax {

class MemorySettingsStore final : public SettingsStore {
  public:
    std::int32_t ReadInt(std::string_view section, std::string_view key,
                         std::int32_t defaultValue) const override;
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const override;
    void WriteInt(std::string_view section, std::string_view key, std::int32_t value) override;
    void WriteText(std::string_view section, std::string_view key, std::string_view value) override;

    // Number of stored keys over all sections.
    std::size_t size() const { return values_.size(); }

  private:
    using Value = std::variant<std::int32_t, std::string>;
    // Keyed by the folded section and key names.
    using Name = std::pair<std::string, std::string>;

    const Value* Find(std::string_view section, std::string_view key) const;
    void Store(std::string_view section, std::string_view key, Value value);

    std::map<Name, Value> values_;
};

}  // namespace quorlax
