#pragma once
// SVG documents as pictures: parse with QtSvg, record into a Picture with the document's intrinsic size.
// compileSvg() does the parsing and drawing ahead of time (it may run on a worker thread) and gives bytes
// that loadCompiledSvg() turns back into a picture cheaply on the UI thread.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "toolkit/core/future.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/picture.h"

namespace ui {

// Raised for bytes that are not a renderable SVG document (or not compiled SVG data).
class SvgLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an SVG document from outside may cost: its bytes and its elements (drawing time grows with both).
struct SvgBudget {
    std::size_t maxBytes = 2 * 1024 * 1024;
    std::size_t maxElements = 10'000;
};

struct SvgCheck {
    // Why the document must not be drawn, or nothing.
    std::optional<std::string> problem{};
    std::size_t elements = 0;
};

// Checks a document before QtSvg sees it. Refused: a document past the budget, XML that does not
// parse (compressed documents included), an external entity, and every reference out of the document:
// an href or url() that is not a fragment ("#id") or a data: URI. QtSvg would read such a reference as
// a local file (and block for ever on a FIFO). Every load below runs this check first.
SvgCheck checkSvgDocument(const QByteArray& svg, const SvgBudget& budget = {});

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
