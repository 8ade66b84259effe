#pragma once
// The boot logo's motion: a skeletal animation rig of the logo (the asset
// "assets/rn/splash/spine/HV_Logo_Animation.json", in the Spine skeleton format: bones, slots, one skin
// of mesh attachments and the animation "Logo_Animation") turned into poses of the logo's parts.
//
// The logo art (HvLogoArt) is drawn in its final, assembled layout; the rig's meshes at the end of the
// animation are taken as the rest shape of that art, and every earlier moment is expressed as affine
// transforms that carry the art from the rest shape to the pose of that moment: one transform per part,
// or one per triangle for the two warped parts ("BlackPiece" and "UpFlash"), whose art is cut into the
// mesh's own triangles plus a grid of triangles around them.
//
//   auto motion = co_await SpineLogoMotion::load();
//   for (const LogoPartPose& pose : motion->poseAt(1.2)) ...
//
// Only the subset of the format that the logo uses is read; a rig that breaks its rules fails the load
// with a SpineRigError naming the problem. The motion is immutable once built.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/painting/geometry.h"

namespace ui {
class AssetBundle;
}

namespace hv {

// x' = a·x + c·y + e, y' = b·x + d·y + f.
struct LogoAffine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    static LogoAffine identity() { return {}; }
    // The affine that maps (0, 0), (1, 0), (0, 1) onto p0, p1, p2.
    static LogoAffine frame(ui::Offset p0, ui::Offset p1, ui::Offset p2);
    ui::Offset apply(ui::Offset p) const { return {a * p.dx + c * p.dy + e, b * p.dx + d * p.dy + f}; }
    double determinant() const { return a * d - b * c; }
    LogoAffine inverse() const;
    // This after `inner`: (this · inner)(p) = this(inner(p)).
    LogoAffine operator*(const LogoAffine& inner) const;
    bool operator==(const LogoAffine&) const = default;
};

class SpineRigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LogoTriangle {
    std::array<ui::Offset, 3> corners;
    bool outside = false;
};

struct LogoPart {
    std::string name;
    std::vector<LogoTriangle> triangles;
    // The mesh's own triangles at rest (the part of the art each inside triangle carries).
    std::vector<std::array<ui::Offset, 3>> clipTriangles;
};

struct LogoPartPose {
    std::string name;
    double opacity = 0;
    std::vector<LogoAffine> transforms;
    // Six numbers per triangle (the posed corners) for a warped part before 1.834 s.
    std::optional<std::vector<float>> vertices;
};

class SpineLogoMotion {
public:
    static constexpr const char* kAsset = "assets/rn/splash/spine/HV_Logo_Animation.json";
    static constexpr double kEnd = 3.666667;
    // From this time on the parts other than the ball and the letters rest in their final place.
    static constexpr double kSettled = 1.834;

    // The process's one load: the first call starts it (with the packaged assets when no bundle is
    // given); later calls return the same future, also a failed one.
    static ui::Future<std::shared_ptr<const SpineLogoMotion>> load(ui::AssetBundle* bundle = nullptr);
    // Tests: the future that load() returns from now on (none: the next call loads again).
    static void debugSetLoad(std::optional<ui::Future<std::shared_ptr<const SpineLogoMotion>>> load);

    // Builds the motion from the rig's JSON. Throws SpineRigError.
    static std::shared_ptr<const SpineLogoMotion> fromRig(const ui::Json& rig);

    const std::vector<LogoPart>& parts() const { return parts_; }
    // One pose per part, in the parts' order; t is clamped to [0, kEnd].
    std::vector<LogoPartPose> poseAt(double t) const;

    struct Rig;
    struct PreparedPart;
    explicit SpineLogoMotion(std::shared_ptr<const Rig> rig, std::vector<PreparedPart> prepared);
    ~SpineLogoMotion();

private:
    std::shared_ptr<const Rig> rig_;
    std::vector<PreparedPart> prepared_;
    std::vector<LogoPart> parts_;
};

// The alpha of an "rrggbbaa" colour text (its seventh and eighth characters over 255); 1 when the text
// is shorter or not hexadecimal there.
double rigColorAlpha(const std::string& color);

}  // namespace hv
