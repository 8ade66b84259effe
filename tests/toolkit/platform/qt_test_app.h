#pragma once
// A QCoreApplication for the tests of one executable that need Qt's event loop (network), created
// before the first test and destroyed after the last. Include this header in those test files.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

namespace testing_http {

class QtAppEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() == nullptr) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

inline const bool qtAppEnvironmentRegistered =
    (::testing::AddGlobalTestEnvironment(new QtAppEnvironment()), true);

}  // namespace testing_http
