// Test programs never reach the machine's secure credential store: whatever asks for the default
// store (the application's session token among others) gets one in memory for the whole run.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/platform/secure_store.h"

namespace {

class MemorySecureStoreEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ui::setDefaultSecureStore(std::make_shared<ui::MemorySecureStore>()); }
};

[[maybe_unused]] ::testing::Environment* const kMemorySecureStore =
    ::testing::AddGlobalTestEnvironment(new MemorySecureStoreEnvironment);

}  // namespace
