#include "src/components/player/face/face_parts.h"

#include <cstdlib>

namespace hv {

const std::string& faceImageBase() {
    static const std::string base = [] {
        const char* value = std::getenv("HV_FACE_IMAGE_BASE_URL");
        std::string text = value ? value : "";
        while (!text.empty() && text.back() == '/') text.pop_back();
        return text;
    }();
    return base;
}

PlayerFaceUrls PlayerFaceUrls::of(const PlayerFaceInfo& face) {
    return of(face, faceImageBase());
}

PlayerFaceUrls PlayerFaceUrls::of(const PlayerFaceInfo& face, const std::string& imageBase) {
    const std::string root = imageBase + "/faces/";
    return PlayerFaceUrls{
        .hair = root + "hair/" + face.hairColor.toString() + "/" + face.hairType.toString() + ".png",
        .eyebrow = root + "eyebrow/" + face.hairColor.toString() + "/" + face.eyebrowType.toString() + ".png",
        .eyes = root + "eyes/" + face.eyeType.toString() + ".png",
        .nose = root + "nose/" + face.noseType.toString() + ".png",
        .mouth = root + "mouth/" + face.mouthType.toString() + ".png",
        .face = root + "faces/" + face.skinColor.toString() + "/" + face.faceType.toString() + ".png",
    };
}

}  // namespace hv
