#pragma once
// A player's face parts (skin colour, face, eyebrow, eyes, mouth, nose, hair colour and hair) and the
// addresses of the six face-part images under the face image base.
//
// Setting (environment, read once): HV_FACE_IMAGE_BASE_URL, the base address of the face-part images
// (empty by default: the addresses are then relative, starting with "/faces/").

#include <string>

#include "src/api/models/js_num.h"

namespace hv {

struct PlayerFaceInfo {
    JsNum skinColor{};
    JsNum faceType{};
    JsNum eyebrowType{};
    JsNum eyeType{};
    JsNum mouthType{};
    JsNum noseType{};
    JsNum hairColor{};
    JsNum hairType{};
    friend bool operator==(const PlayerFaceInfo&, const PlayerFaceInfo&) = default;
};

// Face parts of any record that has them (players, staff).
template <class Record>
PlayerFaceInfo playerFaceInfoOf(const Record& r) {
    return PlayerFaceInfo{r.skinColor(), r.faceType(), r.eyebrowType(), r.eyeType(),
                          r.mouthType(), r.noseType(), r.hairColor(),   r.hairType()};
}

struct PlayerFaceUrls {
    std::string hair{};
    std::string eyebrow{};
    std::string eyes{};
    std::string nose{};
    std::string mouth{};
    std::string face{};

    static PlayerFaceUrls of(const PlayerFaceInfo& face);
    static PlayerFaceUrls of(const PlayerFaceInfo& face, const std::string& imageBase);
    friend bool operator==(const PlayerFaceUrls&, const PlayerFaceUrls&) = default;
};

// The configured face image base.
const std::string& faceImageBase();

}  // namespace hv
