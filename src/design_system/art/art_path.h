#pragma once
// The art-path language: every generated vector art of the client stores its shapes as short strings
// in a reduced SVG path syntax, turned into paths by parseArtPath. Absolute coordinates only, one
// upper-case letter per command, a fixed number of operands per command, spaces as the only separator:
//
//   M x y             move             L x y                 line
//   C x1 y1 x2 y2 x y cubic curve      Q x1 y1 x y           quadratic curve
//   A rx ry rotation large sweep x y   elliptical arc (rotation in degrees; flags true when not 0;
//                                      sweep selects the clockwise arc), as the SVG arc command
//   O l t r b         oval             R l t r b             rectangle
//   U l t r b rx ry   rounded rectangle                     Z  close
//
//   ui::Path p = parseArtPath("M9 2.9L13.1 7L14.5 5.6L10.4 1.5Z");
//
// The parser is strict and throws ArtPathFormatError on anything else: art tables are generated, so a
// failure means a broken table.

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/core/base64.h"
#include "toolkit/painting/path.h"

namespace hv {

class ArtPathFormatError : public ui::FormatError {
public:
    ArtPathFormatError(std::string message, std::string source, std::optional<std::size_t> offset);
    // "Unknown art path verb", "Missing art path number" or "Invalid double".
    const std::string& message() const { return message_; }
    // The whole text, or for "Invalid double" the offending token.
    const std::string& source() const { return source_; }
    const std::optional<std::size_t>& offset() const { return offset_; }

private:
    std::string message_;
    std::string source_;
    std::optional<std::size_t> offset_;
};

// The path of an art string, filled with the non-zero rule. Throws ArtPathFormatError.
ui::Path parseArtPath(std::string_view text);

}  // namespace hv
