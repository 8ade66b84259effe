#pragma once
// SVG documents as pictures: parse with QtSvg, record into a Picture with the document's intrinsic size.
// compileSvg() does the parsing and drawing ahead of time (it may run on a worker thread) and gives bytes
// that loadCompiledSvg() turns back into a picture cheaply on the UI thread.

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "toolkit/core/future.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/picture.h"

namespace ui {

// Raised for bytes that are not a renderable SVG document (or not compiled SVG data).
class SvgLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SvgPictureInfo {
    PicturePtr picture{};
    // The document's intrinsic size (its width/height, else its view box).
    Size size{};
};

SvgPictureInfo loadSvgPicture(const QByteArray& svg);
SvgPictureInfo loadSvgPictureFile(const QString& path);

// Parses and draws the document into portable bytes (thread-safe; no UI state is touched).
QByteArray compileSvg(const QByteArray& svg);
SvgPictureInfo loadCompiledSvg(const QByteArray& compiled);

// compileSvg on a worker, then loadCompiledSvg on the UI thread.
Future<SvgPictureInfo> loadSvgPictureAsync(QByteArray svg);

}  // namespace ui
