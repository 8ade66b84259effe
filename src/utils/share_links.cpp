#include "src/utils/share_links.h"

#include <cstdlib>

namespace hv {

std::string withoutTrailingSlashes(std::string_view address) {
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    return std::string(address);
}

std::string shareLinkBase() {
    const char* configured = std::getenv("HV_PUBLIC_WEB_URL");
    return withoutTrailingSlashes(configured != nullptr && *configured != '\0' ? configured
                                                                               : HV_DEFAULT_PUBLIC_WEB_URL);
}

}  // namespace hv
