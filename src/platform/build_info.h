#pragma once
// What this build is: the name of the platform it runs on (the one literal sent to the update
// service and written into diagnostics) and its build stamp.

#include <string_view>

namespace hv {

// "windows", "linux" or "macos", fixed when the client is built.
std::string_view platformName();

// The first ten hexadecimal digits of the source revision, " · " and the UTC build time in ISO-8601
// with milliseconds ("cadd68e2b2 · 2026-10-23T18:11:30.000Z").
std::string_view buildStamp();

}  // namespace hv
