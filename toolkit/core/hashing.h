#pragma once
// SHA-1 and SHA-256 digests of byte strings.

#include <string>
#include <string_view>

namespace ui {

// Lower-case hex digests: 40 characters for SHA-1, 64 for SHA-256.
std::string sha1Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

// Raw digests: 20 bytes for SHA-1, 32 for SHA-256.
std::string sha1Raw(std::string_view bytes);
std::string sha256Raw(std::string_view bytes);

}  // namespace ui
