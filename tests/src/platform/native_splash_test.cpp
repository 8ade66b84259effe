#include "src/platform/native_splash.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

class CountingBinding final : public FirstFrameGate {
public:
    void deferFirstFrame() override { ++deferrals; }
    void allowFirstFrame() override { ++releases; }
    int deferrals = 0;
    int releases = 0;
};

class NativeSplashTest : public ::testing::Test {
protected:
    NativeSplashTest() { NativeSplash::debugReset(); }
    ~NativeSplashTest() override { NativeSplash::debugReset(); }
    CountingBinding binding;
};

TEST_F(NativeSplashTest, TheHeldFrameIsReleasedExactlyOnce) {
    struct Case {
        const char* name;
        std::vector<const char*> calls;
        int releases;
        bool removed;
    };
    const Case cases[] = {
        {"remove twice", {"preserve", "remove", "remove"}, 1, true},
        {"release, then remove", {"preserve", "release", "remove"}, 1, true},
        {"release twice", {"preserve", "release", "release"}, 1, false},
        {"remove without a held frame", {"remove"}, 0, true},
        {"preserve after remove", {"preserve", "remove", "preserve", "remove"}, 1, true},
        {"preserve twice", {"preserve", "preserve", "remove"}, 1, true},
    };
    for (const Case& c : cases) {
        NativeSplash::debugReset();
        CountingBinding counted;
        for (const std::string call : c.calls) {
            if (call == "preserve") NativeSplash::preserve(counted);
            if (call == "release") NativeSplash::releaseFirstFrame();
            if (call == "remove") NativeSplash::remove(&counted);
        }
        EXPECT_EQ(counted.releases, c.releases) << c.name;
        EXPECT_LE(counted.deferrals, 1) << c.name;
        EXPECT_EQ(NativeSplash::removed(), c.removed) << c.name;
        EXPECT_FALSE(NativeSplash::deferred() && NativeSplash::removed()) << c.name;
    }
}

}  // namespace
}  // namespace hv
