#pragma once
// The product logo as vector art on its 1024 x 1024 canvas (y down): an orange basketball behind a black
// plate that carries two rows of letters (HOOP over VALE), with two light streaks. The ball's centre is
// (517, 521). The rig has six letter slots a row; the last two of each row carry no letter and their
// paths are empty.
//
// - `paths()`: the 25 filled paths (non-zero rule) in drawing order, each with its colour and the
//   animated part it belongs to;
// - `ballPaths()`: the ball's seams in the ball's own units (the boot logo places them with
//   translate (158.55, 162.55) and scale 0.90632);
// - `picture()`: the whole logo, the 25 paths filled in order, recorded once.
// - the part table (`kLogoPartArt`, `logoPartArt(name)`): the animated parts of the boot logo, the
//   path numbers of each and its bounding rectangle.
//
//   canvas.drawPicture(HvLogoArt::picture());
//   for (int i : logoPartArt("UP_1")->paths) canvas.drawPath(HvLogoArt::paths()[i].path, paint);
//
// The path texts (art-path language) are generated into logo_art.g.cpp by tools/logo/generate.py;
// they are parsed on first use and kept for the process.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/path.h"
#include "toolkit/painting/picture.h"

namespace hv {

struct LogoPathSource {
    std::uint32_t argb;
    std::string_view part;
    std::string_view text;
};

struct LogoPath {
    ui::Path path;
    ui::Color color;
    std::string_view part;
};

struct LogoPartArt {
    std::string_view name;
    std::vector<int> paths;
    std::array<double, 4> bounds;  // left, top, right, bottom
    ui::Rect rect() const { return ui::Rect::fromLTRB(bounds[0], bounds[1], bounds[2], bounds[3]); }
};

struct HvLogoArt {
    static constexpr double kArtboard = 1024;
    static constexpr std::size_t kPathCount = 25;
    static constexpr std::size_t kPartCount = 16;
    static const std::vector<LogoPath>& paths();
    static const std::vector<ui::Path>& ballPaths();
    static const ui::PicturePtr& picture();
};

extern const std::array<LogoPathSource, HvLogoArt::kPathCount> kLogoPathSources;
extern const std::string_view kLogoBallPathSource;
extern const std::array<LogoPartArt, HvLogoArt::kPartCount> kLogoPartArt;

// The first row of the part table with this exact name; null for a name in no row (such as "Ball").
const LogoPartArt* logoPartArt(std::string_view name);

}  // namespace hv
