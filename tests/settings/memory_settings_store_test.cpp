#include "settings/memory_settings_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "settings_store_contract.h"

namespace quorlax {
namespace {

struct MemoryStoreMaker {
    std::unique_ptr<SettingsStore> Open() { return std::make_unique<MemorySettingsStore>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, SettingsStoreContract, MemoryStoreMaker);

TEST(MemorySettingsStoreTest, OtherSpellingsShareOneEntry) {
    MemorySettingsStore store;
    store.WriteInt("Input", "vulgar", 1);
    store.WriteInt("INPUT", "Vulgar", 0);
    store.WriteInt("Input", "droph", 1);
    EXPECT_EQ(store.size(), 2u);
}

}  // namespace
}  // namespace quorlax
