#pragma once
// Request-once ids: every API request carries a fresh random id ("X-Request-Once-Id"), and the
// realtime events the server sends because of that request carry it back. The client remembers its
// own ids for 120 s (at most 512 of them) so that it can tell such echoes of its own actions apart.

#include <string>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

// A new random UUID version 4 in lower case, remembered as the client's own.
std::string newRequestOnceId();
inline std::string createRequestOnceId() {
    return newRequestOnceId();
}

// Whether the value is a text naming one of the client's own ids that has not expired. The check
// forgets the id, so a second check of the same id answers false.
bool isOwnRequestOnceId(std::string_view value);
inline bool isOwnRequestOnceId(const std::string& value) {
    return isOwnRequestOnceId(std::string_view(value));
}
inline bool isOwnRequestOnceId(const char* value) {
    return isOwnRequestOnceId(std::string_view(value));
}
bool isOwnRequestOnceId(const ui::Json& value);

}  // namespace hv
