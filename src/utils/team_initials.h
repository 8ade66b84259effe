#pragma once
// A club's initials as the identity editor accepts them: a letter or digit, then letters, digits and
// combining marks.

#include <string_view>

namespace hv {

bool isValidTeamInitials(std::string_view text);

}  // namespace hv
