// Hand-written pieces of the bookmark records (bookmark.g.h).

#include "src/api/models/bookmark.g.h"

namespace hv {

std::optional<ApiBookmarkAuction> readBookmarkAuction(const ui::JsonObject& map) {
    const ui::Json& value = map["auction"];
    if (value.isNull()) return std::nullopt;
    return ApiBookmarkAuction::fromJson(value);
}

}  // namespace hv
