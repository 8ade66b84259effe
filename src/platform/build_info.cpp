#include "src/platform/build_info.h"

namespace hv {

std::string_view platformName() {
    return HV_PLATFORM_NAME;
}

std::string_view buildStamp() {
    static constexpr std::string_view stamp = HV_SOURCE_REVISION_SHORT " \u00B7 " HV_BUILD_TIME;
    return stamp;
}

}  // namespace hv
