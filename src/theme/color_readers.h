#pragma once
// Readers of hexadecimal colour texts that views receive from the server or from editors (team and
// jersey colours, headquarters looks, arena identities, a colour picker's value), each with its own
// fallback; the hue, saturation and value of a colour text for the spectrum picker; and the palette of
// one club's end of the match scoreboard.
//
//   ui::Color jersey = playerPreviewJerseyColor(player.jerseyColor);   // #888888 when unreadable
//   BoardEnd home = boardEnd(homeTeam.color, HvThemeTokens::lightBaseInEffect());

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/painting/color.h"

namespace hv {

// The first "#" removed, the rest read as one hexadecimal integer (white space around and a sign
// allowed, at most 64 bits); red, green and blue from its lowest 24 bits, opaque. None when the rest
// is not a hexadecimal integer.
std::optional<ui::Color> readHexColor(std::string_view text);

// The same reader with the fallback of each use.
ui::Color arenaIdentityColor(std::string_view text);        // #EB8E27
ui::Color colorPickerPreviewColor(std::string_view text);   // black
ui::Color playerPreviewJerseyColor(std::string_view text);  // #888888

// Hue in degrees (0 up to below 360), saturation and value 0..1; not-a-number components when a
// channel pair of the text was unreadable.
struct Hsv {
    double hue = 0;
    double saturation = 0;
    double value = 0;
};

// The spectrum picker's reading of "#RRGGBB": each pair read like a script's parseInt with radix 16;
// fewer than six characters after the "#" gives (0, 0, 0).
Hsv hexToHsv(std::string_view text);

// The palette of one club's end of the match scoreboard.
struct BoardEnd {
    ui::Color teamColor;
    ui::Color panel;
    ui::Color accent;
    std::array<ui::Color, 4> shades;  // darkest last
    ui::Color label;                  // the text colour on the club colour
};

BoardEnd boardEnd(std::string_view clubColor, bool lightTheme);

}  // namespace hv
