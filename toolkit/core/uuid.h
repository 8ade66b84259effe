#pragma once
// Random (version 4) UUIDs for request and message identifiers.

#include <string>
#include <string_view>

namespace ui {

// A new version 4 UUID from the system's secure random source, lower-case
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with the RFC 4122 variant (y is 8, 9, a or b).
std::string uuidV4();

// True when `text` has the 8-4-4-4-12 hex form of a UUID, of any version and in either case. No braces, no
// "urn:uuid:" prefix, no surrounding whitespace.
bool isUuid(std::string_view text);

}  // namespace ui
