#pragma once
// Image files as the editors see them: data URIs of images and the file names of uploads.

#include <string>
#include <string_view>

namespace hv {

// Whether `text` starts with a base64 data URI head ("data:...;base64,", any letter case) whose
// first up to 24 characters of data decode to the start of a recognised image (PNG, JPEG, GIF, WebP,
// BMP).
bool isImageDataUri(std::string_view text);

// The upload name: `fileName` without its last extension ("image" when nothing is left), then the
// extension of `mimeType` (".jpg", ".png", ".gif", ".webp"; none for other types).
std::string uploadFileName(std::string_view fileName, std::string_view mimeType);

}  // namespace hv
