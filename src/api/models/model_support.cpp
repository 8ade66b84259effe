#include "src/api/models/model_support.h"

namespace hv {

const ui::Json& FieldCursor::seek(std::string_view key) noexcept {
    const ui::Json* found = map_.find(key);
    if (!found) return ui::Json::null();
    // The member's position: members are pairs of key and value, and `found` points at a value.
    const auto* first = reinterpret_cast<const char*>(&members_.front().second);
    next_ = static_cast<std::size_t>(reinterpret_cast<const char*>(found) - first) /
                sizeof(ui::JsonObject::Member) +
            1;
    return *found;
}

}  // namespace hv
