// Test programs carry their sanitizer settings, so that a bare ctest, ctest --preset dev and scripts/test
// agree (LeakSanitizer would otherwise report fontconfig's and Qt's process-lifetime allocations).
#include <gtest/gtest.h>

#include <string>

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() __attribute__((weak));

TEST(SanitizerDefaults, EveryTestProgramCarriesTheLeakSuppressions) {
    ASSERT_NE(&__lsan_default_suppressions, nullptr);
    const std::string suppressions = __lsan_default_suppressions();
    for (const char* library : {"leak:libfontconfig", "leak:libQt6Gui", "leak:libQt6Core"}) {
        EXPECT_NE(suppressions.find(library), std::string::npos) << library;
    }
}
#endif
