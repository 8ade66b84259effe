#pragma once
// Share links start from the public web address of the game (the setting HV_PUBLIC_WEB_URL, default
// set at build time) without trailing slashes; the feature that shares adds its own path.
//
//   std::string link = shareLinkBase() + "/achievements/" + id;

#include <string>
#include <string_view>

namespace hv {

std::string shareLinkBase();
std::string withoutTrailingSlashes(std::string_view address);

}  // namespace hv
