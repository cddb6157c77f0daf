#include "settings/memory_settings_store.h"

#include "settings/setting_names.h"

namespace quorlax {

const MemorySettingsStore::Value* MemorySettingsStore::Find(std::string_view section,
                                                            std::string_view key) const {
    if (!IsValidSettingName(section) || !IsValidSettingName(key)) {
        return nullptr;
    }
    auto it = values_.find(Name{FoldSettingName(section), FoldSettingName(key)});
    return it == values_.end() ? nullptr : &it->second;
}

void MemorySettingsStore::Store(std::string_view section, std::string_view key, Value value) {
    if (!IsValidSettingName(section) || !IsValidSettingName(key)) {
        return;
    }
    values_.insert_or_assign(Name{FoldSettingName(section), FoldSettingName(key)},
                             std::move(value));
}

std::int32_t MemorySettingsStore::ReadInt(std::string_view section, std::string_view key,
                                          std::int32_t defaultValue) const {
    const Value* value = Find(section, key);
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string MemorySettingsStore::ReadText(std::string_view section, std::string_view key,
                                          std::string_view defaultValue) const {
    const Value* value = Find(section, key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void MemorySettingsStore::WriteInt(std::string_view section, std::string_view key,
                                   std::int32_t value) {
    Store(section, key, value);
}

void MemorySettingsStore::WriteText(std::string_view section, std::string_view key,
                                    std::string_view value) {
    Store(section, key, std::string(value));
}

}  // namespace quorlax
