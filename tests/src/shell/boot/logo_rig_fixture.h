#pragma once
// The client's own boot logo rig, read from the source tree's assets.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "src/shell/boot/spine_logo_motion.h"
#include "toolkit/core/json.h"

namespace hv::testing {

inline std::string assetText(const std::string& key) {
    const char* root = std::getenv("HV_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : HV_TEST_SOURCE_DIR) + "/" + key);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::shared_ptr<const SpineLogoMotion> logoMotion() {
    static const auto motion = SpineLogoMotion::fromRig(ui::Json::parse(assetText(SpineLogoMotion::kAsset)));
    return motion;
}

}  // namespace hv::testing
