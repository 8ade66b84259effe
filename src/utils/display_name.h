#pragma once
// A club's display name as the identity editor accepts it: letters, digits and combining marks, with
// inner spaces, apostrophes, full stops and hyphens ("Old Town B.C.", "Port-Royal"); it starts with a
// letter or digit and ends with a letter, digit or mark.

#include <string_view>

namespace hv {

bool isValidClubDisplayName(std::string_view text);

}  // namespace hv
