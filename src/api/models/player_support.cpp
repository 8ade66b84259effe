#include "src/api/models/player_support.h"

#include "src/api/models/player.g.h"

namespace hv {

namespace {

// Null only when the member is missing or null: a present value that is not a list is a malformed
// list and reads as an empty one.
template <class Reader>
auto presentList(const ui::JsonObject& map, std::string_view key, Reader reader)
    -> std::optional<std::vector<JsonReadResult<Reader>>> {
    // These keys come last in a player; scanning from the end also spares a large object the lookup
    // index that a keyed lookup would build for it.
    const auto& members = map.members();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->first != key) continue;
        if (it->second.isNull()) return std::nullopt;
        return jsonList(it->second, reader);
    }
    return std::nullopt;
}

}  // namespace

// "positionRatings" and "styles" (also of a market player): a present value that is not a list reads
// as an empty list, a missing or null one as null.
std::optional<std::vector<JsNum>> readPositionRatings(const ui::JsonObject& map) {
    return presentList(map, "positionRatings", readNumber);
}

std::optional<std::vector<ApiPlayerStyle>> readPlayerStyles(const ui::JsonObject& map) {
    return presentList(map, "styles", &ApiPlayerStyle::fromJson);
}

ApiPlayer ApiPlayer::copyWith(const ApiPlayerChanges& changes) const {
    Fields f = f_;
    if (changes.isForSale) f.isForSale = *changes.isForSale;
    if (changes.number) f.number = *changes.number;
    return ApiPlayer(std::move(f));
}

ApiPlayerAvatar ApiPlayerAvatar::copyWith(const ApiPlayerAvatarChanges& changes) const {
    Fields f = f_;
    if (changes.skinColor) f.skinColor = *changes.skinColor;
    if (changes.faceType) f.faceType = *changes.faceType;
    if (changes.eyebrowType) f.eyebrowType = *changes.eyebrowType;
    if (changes.eyeType) f.eyeType = *changes.eyeType;
    if (changes.mouthType) f.mouthType = *changes.mouthType;
    if (changes.noseType) f.noseType = *changes.noseType;
    if (changes.hairColor) f.hairColor = *changes.hairColor;
    if (changes.hairType) f.hairType = *changes.hairType;
    return ApiPlayerAvatar(std::move(f));
}

}  // namespace hv
