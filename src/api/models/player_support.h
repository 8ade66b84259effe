#pragma once
// Hand-written pieces of the player records (player.g.h): the arguments of the named-argument copies.

#include <optional>

#include "src/api/models/js_num.h"
#include "toolkit/core/json.h"

namespace hv {

// ApiPlayer::copyWith: a field left unset keeps its value.
struct ApiPlayerChanges {
    std::optional<bool> isForSale;
    std::optional<JsNum> number;
};

// ApiPlayerAvatar::copyWith: a face part left unset keeps its value.
struct ApiPlayerAvatarChanges {
    std::optional<JsNum> skinColor;
    std::optional<JsNum> faceType;
    std::optional<JsNum> eyebrowType;
    std::optional<JsNum> eyeType;
    std::optional<JsNum> mouthType;
    std::optional<JsNum> noseType;
    std::optional<JsNum> hairColor;
    std::optional<JsNum> hairType;
};

}  // namespace hv
