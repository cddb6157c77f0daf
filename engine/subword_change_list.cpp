#include "engine/subword_change_list.h"

namespace quorlax {

bool SubwordChangeList::Record(std::string_view text, std::uint8_t value) {
    text = text.substr(0, kMaxSubwordChangeText);
    for (auto& entry : entries_) {
        if (entry.text != text) continue;
        if (entry.value == value) return false;
        entry.value = value;
        clean_ = false;
        return true;
    }
    entries_.push_back({std::string(text), value});
    clean_ = false;
    return true;
}

const SubwordChange* SubwordChangeList::Find(std::string_view text) const {
    for (const auto& entry : entries_) {
        if (entry.text == text) return &entry;
    }
    return nullptr;
}

void SubwordChangeList::Release() {
    entries_.clear();
    clean_ = true;
}

}  // namespace quorlax
