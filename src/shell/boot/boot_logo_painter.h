#pragma once
// Paints the boot splash's animated logo on the 1024 x 1024 logo canvas at a rig time: each part's art
// (HvLogoArt) through the part's pose (SpineLogoMotion), one transform for most parts and one per
// triangle for the two warped parts, each triangle drawn with its transform and clipped to its rest
// shape (outside triangles also to the area the part's own mesh does not cover). Near the end the whole
// logo is the static logo picture. Part pictures are recorded once and replayed.
//
//   BootLogoPainter painter(motion);
//   painter.paint(canvas, 1.2, /*opacity*/ 1, /*pixelScale*/ 0.6);
//   painter.dispose();

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/path.h"
#include "toolkit/painting/picture.h"

namespace hv {

class SpineLogoMotion;
struct LogoPartPose;

// How warped parts are drawn. Only the clip form exists here: the canvas has no textured vertex meshes.
enum class BootLogoMeshMode { clipPaths };

class BootLogoPainter {
public:
    static constexpr BootLogoMeshMode meshMode = BootLogoMeshMode::clipPaths;
    // Before it the orange dot is a plain circle; from it on it is its final art, faded as a group.
    static constexpr double kDotSwitch = 1.434;
    // From it on the whole logo is the static logo picture.
    static constexpr double kStaticSwitch = 2.834;

    // Without a motion only the static logo (from kStaticSwitch on) is drawn.
    explicit BootLogoPainter(std::shared_ptr<const SpineLogoMotion> motion);
    ~BootLogoPainter();
    BootLogoPainter(const BootLogoPainter&) = delete;
    BootLogoPainter& operator=(const BootLogoPainter&) = delete;

    // Draws the logo at rig time t (seconds) with an overall opacity. `pixelScale` is the number of
    // device pixels per logo unit (kept for raster forms of the warped parts; unused by the clip form).
    void paint(ui::Canvas& canvas, double t, double opacity, double pixelScale);
    // Releases every cached picture; idempotent. paint draws nothing afterwards.
    void dispose();
    bool disposed() const { return disposed_; }

    // The plate band of the logo and everything outside it.
    static const ui::Path& plateClip();
    static const ui::Path& capsClip();
    // Outside triangles of a warped part whose area (outside the mesh) holds none of the part's art are
    // skipped; tests read which are drawn.
    std::vector<bool> drawnOutsideTriangles(std::string_view part) const;

private:
    struct PartClips {
        std::vector<ui::Path> triangles;
        ui::Path outside;
        std::vector<bool> outsideHasArt;
    };
    const ui::PicturePtr& partPicture(const std::string& name, double t);
    void drawPartPaths(ui::Canvas& canvas, std::string_view name, double alpha) const;
    void drawSingle(ui::Canvas& canvas, const LogoPartPose& pose, double o, double t);
    void drawWarped(ui::Canvas& canvas, const LogoPartPose& pose, double o, double t);

    std::shared_ptr<const SpineLogoMotion> motion_;
    std::map<std::string, PartClips, std::less<>> clips_;
    std::map<std::string, ui::PicturePtr> pictures_;
    bool disposed_ = false;
};

}  // namespace hv
