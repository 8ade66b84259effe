#include "src/shell/boot/spine_logo_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "src/config/packaged_assets.h"
#include "src/design_system/art/logo_art.h"
#include "toolkit/core/worker.h"
#include "toolkit/platform/asset_bundle.h"

namespace hv {

// ---------------------------------------------------------------------------------------------- affine

LogoAffine LogoAffine::frame(ui::Offset p0, ui::Offset p1, ui::Offset p2) {
    return {p1.dx - p0.dx, p1.dy - p0.dy, p2.dx - p0.dx, p2.dy - p0.dy, p0.dx, p0.dy};
}

LogoAffine LogoAffine::inverse() const {
    const double det = determinant();
    return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
}

LogoAffine LogoAffine::operator*(const LogoAffine& l) const {
    return {a * l.a + c * l.b, b * l.a + d * l.b,     a * l.c + c * l.d,
            b * l.c + d * l.d, a * l.e + c * l.f + e, b * l.e + d * l.f + f};
}

double rigColorAlpha(const std::string& color) {
    if (color.size() < 8) return 1.0;
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    const int high = hex(color[6]);
    const int low = hex(color[7]);
    if (high < 0 || low < 0) return 1.0;
    return (high * 16 + low) / 255.0;
}

// ---------------------------------------------------------------------------------------------- the rig

namespace {

constexpr double kMinDeterminant = 1e-4;
const LogoAffine kRoot{0.829, 0, 0, -0.829, 517, 521};
constexpr std::array<double, 4> kDefaultBounds{157, 161, 877, 881};

struct Key {
    double time = 0;
    double x = 0;  // the value, or the x of a pair
    double y = 0;
    bool stepped = false;
};
using KeyList = std::vector<Key>;

// Sampling: the default before the first key, the held value after a stepped key or the last key, a
// linear blend otherwise.
template <class Value>
double sample(const KeyList& keys, double t, double fallback, Value value) {
    if (keys.empty() || t < keys.front().time) return fallback;
    std::size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
    if (k + 1 < keys.size() && !keys[k].stepped) {
        const Key& next = keys[k + 1];
        const double span = next.time - keys[k].time;
        if (span > 0) return value(keys[k]) + (t - keys[k].time) / span * (value(next) - value(keys[k]));
    }
    return value(keys[k]);
}

[[noreturn]] void fail(const std::string& message) {
    throw SpineRigError("Invalid logo rig: " + message);
}

const ui::Json& member(const ui::Json& object, std::string_view key, const std::string& where) {
    const ui::Json* found = object.find(key);
    if (!found) fail(where + " has no \"" + std::string(key) + "\"");
    return *found;
}

const std::string& textOf(const ui::Json& value, const std::string& where) {
    if (!value.isString()) fail(where + " is not a text");
    return value.asString();
}

std::optional<double> optionalNumber(const ui::Json& object, std::string_view key, const std::string& where) {
    const ui::Json* found = object.find(key);
    if (!found || found->isNull()) return std::nullopt;
    if (!found->isNumber()) fail(where + "." + std::string(key) + " is not a number");
    return found->asDouble();
}

double numberOr(const ui::Json& object, std::string_view key, double fallback, const std::string& where) {
    return optionalNumber(object, key, where).value_or(fallback);
}

const ui::JsonArray& listOf(const ui::Json& value, const std::string& where) {
    if (!value.isArray()) fail(where + " is not a list");
    return value.asArray();
}

std::vector<double> numbers(const ui::Json& value, const std::string& where) {
    std::vector<double> out;
    for (const ui::Json& n : listOf(value, where)) {
        if (!n.isNumber()) fail(where + " holds something that is not a number");
        out.push_back(n.asDouble());
    }
    return out;
}

int integerOf(double value, const std::string& where) {
    if (!std::isfinite(value) || value != std::floor(value) || value < 0 || value > 1e9) {
        fail(where + " holds an index that is not a whole number");
    }
    return static_cast<int>(value);
}

KeyList readKeys(const ui::Json* list, const std::string& where, double defaultX, double defaultY,
                 const char* xKey, const char* yKey) {
    KeyList keys;
    if (!list || list->isNull()) return keys;
    for (const ui::Json& key : listOf(*list, where)) {
        if (!key.isObject()) fail(where + " holds a key that is not an object");
        Key k;
        k.time = numberOr(key, "time", 0, where);
        k.x = numberOr(key, xKey, defaultX, where);
        if (yKey) k.y = numberOr(key, yKey, defaultY, where);
        const ui::Json* curve = key.find("curve");
        k.stepped = curve && curve->isString() && curve->asString() == "stepped";
        keys.push_back(k);
    }
    return keys;
}

}  // namespace

struct SpineLogoMotion::Rig {
    struct Bone {
        std::string name;
        std::optional<int> parent;
        std::optional<double> x, y, rotation, scaleX, scaleY;
        KeyList rotate, translate, scale;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::optional<std::string> color;
        KeyList alpha;
        bool hasAlphaTimeline = false;
    };
    std::vector<Bone> bones;
    std::map<std::string, int> boneIndex;
    std::vector<Slot> slots;

    // World transforms of every bone at time t.
    std::vector<LogoAffine> worldAt(double t) const {
        std::vector<LogoAffine> world(bones.size());
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const Bone& bone = bones[i];
            const double degrees =
                bone.rotation.value_or(0) + sample(bone.rotate, t, 0, [](const Key& k) { return k.x; });
            const double r = degrees * std::numbers::pi / 180;
            const double sx =
                bone.scaleX.value_or(1) * sample(bone.scale, t, 1, [](const Key& k) { return k.x; });
            const double sy =
                bone.scaleY.value_or(1) * sample(bone.scale, t, 1, [](const Key& k) { return k.y; });
            const double x =
                bone.x.value_or(0) + sample(bone.translate, t, 0, [](const Key& k) { return k.x; });
            const double y =
                bone.y.value_or(0) + sample(bone.translate, t, 0, [](const Key& k) { return k.y; });
            const LogoAffine local{
                sx * std::cos(r), sx * std::sin(r), -sy * std::sin(r), sy * std::cos(r), x, y};
            world[i] = bone.parent ? world[*bone.parent] * local : local;
        }
        return world;
    }
};

namespace {

struct Mesh {
    std::vector<double> uvs;
    std::vector<int> triangles;
    std::vector<double> vertices;
};

// A point as a weighted sum of mesh vertices.
struct Binding {
    std::array<int, 3> indices{};
    std::array<double, 3> weights{};
    int count = 0;
};

ui::Offset resolve(const Binding& binding, const std::vector<ui::Offset>& points) {
    double x = 0;
    double y = 0;
    for (int i = 0; i < binding.count; ++i) {
        x += binding.weights[i] * points[binding.indices[i]].dx;
        y += binding.weights[i] * points[binding.indices[i]].dy;
    }
    return {x, y};
}

std::vector<ui::Offset> meshPoints(const Mesh& mesh, int slotBone, const std::vector<LogoAffine>& world) {
    std::vector<ui::Offset> points;
    const std::size_t count = mesh.uvs.size() / 2;
    points.reserve(count);
    if (mesh.vertices.size() == mesh.uvs.size()) {
        const LogoAffine m = kRoot * world[slotBone];
        for (std::size_t i = 0; i + 1 < mesh.vertices.size(); i += 2) {
            points.push_back(m.apply({mesh.vertices[i], mesh.vertices[i + 1]}));
        }
        return points;
    }
    std::size_t at = 0;
    for (std::size_t v = 0; v < count; ++v) {
        const int n = static_cast<int>(mesh.vertices[at++]);
        ui::Offset sum{0, 0};
        for (int g = 0; g < n; ++g) {
            const int bone = static_cast<int>(mesh.vertices[at]);
            const ui::Offset local{mesh.vertices[at + 1], mesh.vertices[at + 2]};
            const double weight = mesh.vertices[at + 3];
            at += 4;
            const ui::Offset p = world[bone].apply(local);
            sum = ui::Offset{sum.dx + weight * p.dx, sum.dy + weight * p.dy};
        }
        points.push_back(kRoot.apply(sum));
    }
    return points;
}

// Binds a point to the mesh triangle that holds it, else to the nearest one by the sum of the negative
// barycentric weights (extrapolating outside the mesh).
Binding bindPoint(ui::Offset p, const Mesh& mesh, const std::vector<ui::Offset>& rest,
                  const std::string& part) {
    std::optional<Binding> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int i0 = mesh.triangles[i], i1 = mesh.triangles[i + 1], i2 = mesh.triangles[i + 2];
        const LogoAffine frame = LogoAffine::frame(rest[i0], rest[i1], rest[i2]);
        if (std::fabs(frame.determinant()) < kMinDeterminant) continue;
        const ui::Offset uv = frame.inverse().apply(p);
        const std::array<double, 3> w{1 - uv.dx - uv.dy, uv.dx, uv.dy};
        const double distance = std::max(0.0, -w[0]) + std::max(0.0, -w[1]) + std::max(0.0, -w[2]);
        if (!best || distance < bestDistance) {
            best = Binding{{i0, i1, i2}, w, 3};
            bestDistance = distance;
        }
        if (distance == 0) break;
    }
    if (!best) fail("the part \"" + part + "\" has no usable triangle to bind a point to");
    return *best;
}

Mesh readMesh(const ui::Json& json, const std::string& where) {
    if (!json.isObject()) fail(where + " is not an object");
    Mesh mesh;
    mesh.uvs = numbers(member(json, "uvs", where), where + ".uvs");
    for (double index : numbers(member(json, "triangles", where), where + ".triangles")) {
        mesh.triangles.push_back(integerOf(index, where + ".triangles"));
    }
    mesh.vertices = numbers(member(json, "vertices", where), where + ".vertices");
    return mesh;
}

// Checks the indices of a mesh against its vertex count and the bone list.
void checkMesh(const Mesh& mesh, std::size_t boneCount, const std::string& where) {
    const std::size_t count = mesh.uvs.size() / 2;
    if (mesh.uvs.size() % 2 != 0) fail(where + ".uvs has an odd length");
    if (mesh.triangles.size() % 3 != 0) fail(where + ".triangles is not a list of triples");
    for (int index : mesh.triangles) {
        if (static_cast<std::size_t>(index) >= count)
            fail(where + ".triangles names a vertex it does not have");
    }
    if (mesh.vertices.size() == mesh.uvs.size()) return;
    std::size_t at = 0;
    for (std::size_t v = 0; v < count; ++v) {
        if (at >= mesh.vertices.size()) fail(where + ".vertices ends early");
        const int n = integerOf(mesh.vertices[at++], where + ".vertices");
        if (at + static_cast<std::size_t>(n) * 4 > mesh.vertices.size()) fail(where + ".vertices ends early");
        for (int g = 0; g < n; ++g) {
            const int bone = integerOf(mesh.vertices[at], where + ".vertices");
            if (static_cast<std::size_t>(bone) >= boneCount)
                fail(where + ".vertices names a bone it does not have");
            at += 4;
        }
    }
    if (at != mesh.vertices.size()) fail(where + ".vertices is longer than its vertices");
}

struct Triangle {
    std::array<ui::Offset, 3> rest;
    LogoAffine restInverse;
    std::array<Binding, 3> bindings;
    bool outside = false;
};

}  // namespace

struct SpineLogoMotion::PreparedPart {
    int slot = 0;
    Mesh mesh;
    std::vector<Triangle> triangles;
    std::vector<std::array<ui::Offset, 3>> clipTriangles;
    LogoAffine boundsInverse;
    std::array<Binding, 3> boundsBindings;
};

namespace {

bool isWarped(const std::string& name) {
    return name == "BlackPiece" || name == "UpFlash";
}

std::shared_ptr<SpineLogoMotion::Rig> readRig(const ui::Json& json, const ui::Json*& animationBones,
                                              const ui::Json*& animationSlots, const ui::Json*& attachments) {
    if (!json.isObject()) fail("the rig is not an object");
    auto rig = std::make_shared<SpineLogoMotion::Rig>();
    for (const ui::Json& b : listOf(member(json, "bones", "the rig"), "bones")) {
        if (!b.isObject()) fail("a bone is not an object");
        SpineLogoMotion::Rig::Bone bone;
        bone.name = textOf(member(b, "name", "a bone"), "a bone's name");
        const std::string where = "bone \"" + bone.name + "\"";
        if (const ui::Json* parent = b.find("parent"); parent && !parent->isNull()) {
            const auto found = rig->boneIndex.find(textOf(*parent, where + ".parent"));
            if (found == rig->boneIndex.end()) fail(where + " names a parent that is not an earlier bone");
            bone.parent = found->second;
        }
        bone.x = optionalNumber(b, "x", where);
        bone.y = optionalNumber(b, "y", where);
        bone.rotation = optionalNumber(b, "rotation", where);
        bone.scaleX = optionalNumber(b, "scaleX", where);
        bone.scaleY = optionalNumber(b, "scaleY", where);
        rig->boneIndex[bone.name] = static_cast<int>(rig->bones.size());
        rig->bones.push_back(std::move(bone));
    }
    for (const ui::Json& s : listOf(member(json, "slots", "the rig"), "slots")) {
        if (!s.isObject()) fail("a slot is not an object");
        SpineLogoMotion::Rig::Slot slot;
        slot.name = textOf(member(s, "name", "a slot"), "a slot's name");
        const std::string where = "slot \"" + slot.name + "\"";
        const auto bone = rig->boneIndex.find(textOf(member(s, "bone", where), where + ".bone"));
        if (bone == rig->boneIndex.end()) fail(where + " names a bone that does not exist");
        slot.bone = bone->second;
        if (const ui::Json* color = s.find("color"); color && !color->isNull())
            slot.color = textOf(*color, where + ".color");
        rig->slots.push_back(std::move(slot));
    }
    const ui::JsonArray& skins = listOf(member(json, "skins", "the rig"), "skins");
    if (skins.empty() || !skins.front().isObject()) fail("the rig has no skin");
    attachments = &member(skins.front(), "attachments", "the first skin");
    if (!attachments->isObject()) fail("the first skin's attachments are not an object");
    const ui::Json& animations = member(json, "animations", "the rig");
    const ui::Json& animation = member(animations, "Logo_Animation", "the animations");
    if (!animation.isObject()) fail("the animation \"Logo_Animation\" is not an object");
    animationBones = animation.find("bones");
    animationSlots = animation.find("slots");
    for (const ui::Json* object : {animationBones, animationSlots}) {
        if (object && !object->isNull() && !object->isObject())
            fail("the animation's bones or slots are not an object");
    }

    for (auto& bone : rig->bones) {
        const ui::Json* timelines = animationBones ? animationBones->find(bone.name) : nullptr;
        if (!timelines || !timelines->isObject()) continue;
        const std::string where = "the timelines of bone \"" + bone.name + "\"";
        bone.rotate = readKeys(timelines->find("rotate"), where + ".rotate", 0, 0, "value", nullptr);
        bone.translate = readKeys(timelines->find("translate"), where + ".translate", 0, 0, "x", "y");
        bone.scale = readKeys(timelines->find("scale"), where + ".scale", 1, 1, "x", "y");
    }
    for (auto& slot : rig->slots) {
        const ui::Json* timelines = animationSlots ? animationSlots->find(slot.name) : nullptr;
        if (!timelines || !timelines->isObject()) continue;
        const ui::Json* rgba = timelines->find("rgba");
        if (!rgba || rgba->isNull()) continue;
        slot.hasAlphaTimeline = true;
        const std::string where = "the rgba keys of slot \"" + slot.name + "\"";
        for (const ui::Json& key : listOf(*rgba, where)) {
            if (!key.isObject()) fail(where + " holds a key that is not an object");
            Key k;
            k.time = numberOr(key, "time", 0, where);
            const ui::Json* color = key.find("color");
            k.x = color && color->isString() ? rigColorAlpha(color->asString()) : 1.0;
            const ui::Json* curve = key.find("curve");
            k.stepped = curve && curve->isString() && curve->asString() == "stepped";
            slot.alpha.push_back(k);
        }
    }
    return rig;
}

}  // namespace

std::shared_ptr<const SpineLogoMotion> SpineLogoMotion::fromRig(const ui::Json& json) {
    const ui::Json* animationBones = nullptr;
    const ui::Json* animationSlots = nullptr;
    const ui::Json* attachments = nullptr;
    std::shared_ptr<Rig> rig = readRig(json, animationBones, animationSlots, attachments);
    const std::vector<LogoAffine> rest = rig->worldAt(kEnd);

    std::vector<PreparedPart> prepared;
    for (std::size_t s = 0; s < rig->slots.size(); ++s) {
        const Rig::Slot& slot = rig->slots[s];
        if (slot.name == "BlackBackground" || slot.name == "Reference") continue;
        const std::string where = "the mesh of slot \"" + slot.name + "\"";
        const ui::Json& perSlot = member(*attachments, slot.name, "the skin");
        PreparedPart part;
        part.slot = static_cast<int>(s);
        part.mesh = readMesh(member(perSlot, slot.name, "the attachments of \"" + slot.name + "\""), where);
        checkMesh(part.mesh, rig->bones.size(), where);
        const std::vector<ui::Offset> restPoints = meshPoints(part.mesh, slot.bone, rest);
        const LogoPartArt* art = logoPartArt(slot.name);
        const std::array<double, 4> bounds = art ? art->bounds : kDefaultBounds;
        const double left = bounds[0], top = bounds[1], right = bounds[2], bottom = bounds[3];

        if (isWarped(slot.name)) {
            const auto& tris = part.mesh.triangles;
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                const std::array<ui::Offset, 3> corners{restPoints[tris[i]], restPoints[tris[i + 1]],
                                                        restPoints[tris[i + 2]]};
                const LogoAffine frame = LogoAffine::frame(corners[0], corners[1], corners[2]);
                if (std::fabs(frame.determinant()) < kMinDeterminant) continue;
                part.clipTriangles.push_back(corners);
                Triangle t{corners, frame.inverse(), {}, false};
                for (int c = 0; c < 3; ++c) t.bindings[c] = Binding{{tris[i + c], 0, 0}, {1.0, 0, 0}, 1};
                part.triangles.push_back(t);
            }
            const int columns = 8;
            const int rows = slot.name == "BlackPiece" ? 4 : 2;
            const double cellWidth = (right - left + 4) / columns;
            const double cellHeight = (bottom - top + 4) / rows;
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const double x0 = left - 2 + column * cellWidth, x1 = x0 + cellWidth;
                    const double y0 = top - 2 + row * cellHeight, y1 = y0 + cellHeight;
                    for (const auto& corners : {std::array<ui::Offset, 3>{{{x0, y0}, {x1, y0}, {x0, y1}}},
                                                std::array<ui::Offset, 3>{{{x1, y0}, {x1, y1}, {x0, y1}}}}) {
                        Triangle t{corners,
                                   LogoAffine::frame(corners[0], corners[1], corners[2]).inverse(),
                                   {},
                                   true};
                        for (int c = 0; c < 3; ++c)
                            t.bindings[c] = bindPoint(corners[c], part.mesh, restPoints, slot.name);
                        part.triangles.push_back(t);
                    }
                }
            }
        }
        const ui::Offset tl{left, top}, tr{right, top}, bl{left, bottom};
        part.boundsInverse = LogoAffine::frame(tl, tr, bl).inverse();
        part.boundsBindings = {bindPoint(tl, part.mesh, restPoints, slot.name),
                               bindPoint(tr, part.mesh, restPoints, slot.name),
                               bindPoint(bl, part.mesh, restPoints, slot.name)};
        prepared.push_back(std::move(part));
    }
    return std::make_shared<const SpineLogoMotion>(std::move(rig), std::move(prepared));
}

SpineLogoMotion::SpineLogoMotion(std::shared_ptr<const Rig> rig, std::vector<PreparedPart> prepared)
    : rig_(std::move(rig)), prepared_(std::move(prepared)) {
    for (const PreparedPart& p : prepared_) {
        LogoPart part;
        part.name = rig_->slots[p.slot].name;
        for (const Triangle& t : p.triangles) part.triangles.push_back(LogoTriangle{t.rest, t.outside});
        part.clipTriangles = p.clipTriangles;
        parts_.push_back(std::move(part));
    }
}

SpineLogoMotion::~SpineLogoMotion() = default;

std::vector<LogoPartPose> SpineLogoMotion::poseAt(double t) const {
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, kEnd);
    const std::vector<LogoAffine> world = rig_->worldAt(t);
    std::vector<LogoPartPose> poses;
    poses.reserve(prepared_.size());
    for (const PreparedPart& part : prepared_) {
        const Rig::Slot& slot = rig_->slots[part.slot];
        LogoPartPose pose;
        pose.name = slot.name;
        const double setup = slot.color ? rigColorAlpha(*slot.color) : 1.0;
        pose.opacity =
            slot.hasAlphaTimeline ? sample(slot.alpha, t, setup, [](const Key& k) { return k.x; }) : setup;
        if (pose.opacity <= 0) {
            pose.opacity = 0;
            poses.push_back(std::move(pose));
            continue;
        }
        const bool follows =
            slot.name == "Ball" || slot.name.starts_with("UP_") || slot.name.starts_with("DO_");
        if (t >= kSettled && !follows) {
            pose.transforms.push_back(LogoAffine::identity());
            poses.push_back(std::move(pose));
            continue;
        }
        const std::vector<ui::Offset> points = meshPoints(part.mesh, slot.bone, world);
        if (part.triangles.empty() || t >= kSettled) {
            const LogoAffine posed = LogoAffine::frame(resolve(part.boundsBindings[0], points),
                                                       resolve(part.boundsBindings[1], points),
                                                       resolve(part.boundsBindings[2], points));
            pose.transforms.push_back(posed * part.boundsInverse);
        } else {
            std::vector<float> vertices;
            vertices.reserve(part.triangles.size() * 6);
            for (const Triangle& triangle : part.triangles) {
                const ui::Offset p0 = resolve(triangle.bindings[0], points);
                const ui::Offset p1 = resolve(triangle.bindings[1], points);
                const ui::Offset p2 = resolve(triangle.bindings[2], points);
                for (const ui::Offset& p : {p0, p1, p2}) {
                    vertices.push_back(static_cast<float>(p.dx));
                    vertices.push_back(static_cast<float>(p.dy));
                }
                pose.transforms.push_back(LogoAffine::frame(p0, p1, p2) * triangle.restInverse);
            }
            pose.vertices = std::move(vertices);
        }
        poses.push_back(std::move(pose));
    }
    return poses;
}

// ---------------------------------------------------------------------------------------------- load

namespace {

std::optional<ui::Future<std::shared_ptr<const SpineLogoMotion>>>& heldLoad() {
    static std::optional<ui::Future<std::shared_ptr<const SpineLogoMotion>>> held;
    return held;
}

ui::Future<std::shared_ptr<const SpineLogoMotion>> loadFrom(ui::AssetBundle& bundle) {
    auto text = bundle.loadString(SpineLogoMotion::kAsset);
    const std::string rigText = co_await text;
    auto decoded = ui::runOnWorker([rigText] { return ui::Json::parse(rigText); });
    const ui::Json rig = co_await decoded;
    co_return SpineLogoMotion::fromRig(rig);
}

}  // namespace

ui::Future<std::shared_ptr<const SpineLogoMotion>> SpineLogoMotion::load(ui::AssetBundle* bundle) {
    auto& held = heldLoad();
    if (!held) {
        held = loadFrom(bundle ? *bundle : packagedAssets());
        held->ignore();
    }
    return *held;
}

void SpineLogoMotion::debugSetLoad(std::optional<ui::Future<std::shared_ptr<const SpineLogoMotion>>> load) {
    heldLoad() = std::move(load);
}

}  // namespace hv
