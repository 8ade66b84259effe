#include "src/shell/boot/spine_logo_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "logo_rig_fixture.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/asset_bundle.h"

namespace hv {
namespace {

constexpr double kUnit = 0.829;  // the root transform's scale, rig units to logo units

void expectNear(const LogoAffine& actual, const LogoAffine& expected, const std::string& what,
                double tolerance = 1e-6) {
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.c, expected.c, tolerance) << what;
    EXPECT_NEAR(actual.d, expected.d, tolerance) << what;
    EXPECT_NEAR(actual.e, expected.e, tolerance * 1000) << what;
    EXPECT_NEAR(actual.f, expected.f, tolerance * 1000) << what;
}

LogoAffine translation(double dx, double dy) {
    return {1, 0, 0, 1, dx, dy};
}

// A quad over a rectangle of the logo canvas, in rig coordinates relative to a bone at the rig origin.
ui::Json quadOver(double left, double top, double right, double bottom) {
    auto rx = [](double x) { return (x - 517) / kUnit; };
    auto ry = [](double y) { return (521 - y) / kUnit; };
    return ui::Json::parse(R"({"uvs":[0,0,1,0,1,1,0,1],"triangles":[0,1,2,0,2,3],"vertices":[)" +
                           std::to_string(rx(left)) + "," + std::to_string(ry(top)) + "," +
                           std::to_string(rx(right)) + "," + std::to_string(ry(top)) + "," +
                           std::to_string(rx(right)) + "," + std::to_string(ry(bottom)) + "," +
                           std::to_string(rx(left)) + "," + std::to_string(ry(bottom)) + "]}");
}

// One letter on one bone whose x follows `keys` (a JSON list), plus whatever `extra` adds to the rig.
ui::Json letterRig(const std::string& keys) {
    ui::JsonObject attachments;
    ui::JsonObject letter;
    letter.set("UP_2", quadOver(238, 340, 397, 591));
    attachments.set("UP_2", ui::Json(std::move(letter)));
    ui::Json rig = ui::Json::parse(R"({
        "bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
        "slots": [{"name": "BlackBackground", "bone": "root"}, {"name": "UP_2", "bone": "b"}],
        "skins": [{"name": "default", "attachments": {}}],
        "animations": {"Logo_Animation": {"bones": {"b": {"translate": )" +
                                   keys + R"(}}}}
    })");
    ui::JsonObject skin;
    skin.set("attachments", ui::Json(std::move(attachments)));
    ui::JsonArray skins;
    skins.push_back(ui::Json(std::move(skin)));
    rig.mutableObject().set("skins", ui::Json(std::move(skins)));
    return rig;
}

TEST(SpineLogoMotion, SamplesKeysAsTheRigSays) {
    // x: nothing before 0.5 s, then 10 → 20 linearly, 20 held (stepped) until 1.5 s, 40 → 60 linearly
    // (a Bézier curve counts as linear).
    const auto motion = SpineLogoMotion::fromRig(letterRig(R"([
        {"time": 0.5, "x": 10}, {"time": 1.0, "x": 20, "curve": "stepped"},
        {"time": 1.5, "x": 40, "curve": [0.25, 0, 0.75, 1]}, {"time": 2.0, "x": 60}])"));
    ASSERT_EQ(motion->parts().size(), 1u);
    EXPECT_EQ(motion->parts()[0].name, "UP_2");
    struct Case {
        double t;
        double x;  // the bone's x at t; at rest (the end) it is 60
    };
    const Case cases[] = {{-1, 0},    {0, 0},    {0.49, 0},  {0.5, 10}, {0.75, 15}, {1.0, 20},
                          {1.49, 20}, {1.5, 40}, {1.75, 50}, {2.5, 60}, {5, 60}};
    for (const Case& c : cases) {
        const auto poses = motion->poseAt(c.t);
        ASSERT_EQ(poses[0].transforms.size(), 1u);
        expectNear(poses[0].transforms[0], translation((c.x - 60) * kUnit, 0), "t = " + std::to_string(c.t));
    }
}

TEST(SpineLogoMotion, BrokenRigsFailTheLoadNamingTheProblem) {
    struct Case {
        const char* name;
        std::function<void(ui::Json&)> breakIt;
        const char* message;
    };
    auto set = [](const char* key, const char* json) {
        return [key, json](ui::Json& rig) { rig.mutableObject().set(key, ui::Json::parse(json)); };
    };
    const Case cases[] = {
        {"no bones", [](ui::Json& rig) { rig.mutableObject().erase("bones"); }, "has no \"bones\""},
        {"a parent after its child", set("bones", R"([{"name": "b", "parent": "root"}, {"name": "root"}])"),
         "not an earlier bone"},
        {"a bone position that is text", set("bones", R"([{"name": "root"}, {"name": "b", "x": "1"}])"),
         "is not a number"},
        {"a slot on no bone", set("slots", R"([{"name": "UP_2", "bone": "nowhere"}])"),
         "names a bone that does not exist"},
        {"a slot without its mesh", set("slots", R"([{"name": "UP_3", "bone": "b"}])"), "has no \"UP_3\""},
        {"no animation", set("animations", "{}"), "has no \"Logo_Animation\""},
        {"a triangle past the vertices",
         [](ui::Json& rig) {
             ui::Json mesh = quadOver(238, 340, 397, 591);
             mesh.mutableObject().set("triangles", ui::Json::parse("[0, 1, 4]"));
             ui::JsonObject letter;
             letter.set("UP_2", mesh);
             ui::JsonObject attachments;
             attachments.set("UP_2", ui::Json(std::move(letter)));
             ui::JsonObject skin;
             skin.set("attachments", ui::Json(std::move(attachments)));
             ui::JsonArray skins;
             skins.push_back(ui::Json(std::move(skin)));
             rig.mutableObject().set("skins", ui::Json(std::move(skins)));
         },
         "names a vertex it does not have"},
    };
    for (const Case& c : cases) {
        ui::Json rig = letterRig("[]");
        c.breakIt(rig);
        try {
            SpineLogoMotion::fromRig(rig);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const SpineRigError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST(SpineLogoMotion, TheLogoRigRestsOnTheArtAtTheEnd) {
    const auto motion = testing::logoMotion();
    std::vector<std::string> names;
    for (const LogoPart& part : motion->parts()) names.push_back(part.name);
    EXPECT_EQ(names, (std::vector<std::string>{"OrangeDot", "Ball", "BlackPiece", "UpFlash", "DownFlash",
                                               "UP_1", "UP_2", "UP_3", "UP_4", "UP_5", "UP_6", "DO_1", "DO_2",
                                               "DO_3", "DO_4", "DO_5", "DO_6"}));
    for (const LogoPartPose& pose : motion->poseAt(SpineLogoMotion::kEnd)) {
        if (pose.name == "Ball") {
            EXPECT_EQ(pose.opacity, 0) << "the seams are gone by the end";
            continue;
        }
        EXPECT_EQ(pose.opacity, 1) << pose.name;
        for (const LogoAffine& t : pose.transforms) expectNear(t, LogoAffine::identity(), pose.name, 1e-4);
    }
    // The letters settle before the painter switches to the static picture.
    for (const LogoPartPose& pose : motion->poseAt(2.83)) {
        for (const LogoAffine& t : pose.transforms) expectNear(t, LogoAffine::identity(), pose.name, 1e-4);
    }
}

TEST(SpineLogoMotion, WarpedPartsMoveTriangleByTriangleUntilTheySettle) {
    const auto motion = testing::logoMotion();
    const auto& parts = motion->parts();
    const auto part = [&](const std::string& name) {
        return *std::find_if(parts.begin(), parts.end(), [&](const LogoPart& p) { return p.name == name; });
    };
    // The mesh's own triangles, then an 8 x 4 (8 x 2) grid of outside triangles.
    EXPECT_EQ(part("BlackPiece").clipTriangles.size(), 12u);
    EXPECT_EQ(part("BlackPiece").triangles.size(), 12u + 64u);
    EXPECT_EQ(part("UpFlash").triangles.size(), part("UpFlash").clipTriangles.size() + 32u);
    EXPECT_TRUE(part("DownFlash").triangles.empty());

    const auto at = [&](double t, const std::string& name) {
        for (LogoPartPose& pose : motion->poseAt(t)) {
            if (pose.name == name) return pose;
        }
        throw std::runtime_error("no pose " + name);
    };
    const LogoPartPose unfolding = at(1.1, "BlackPiece");
    ASSERT_EQ(unfolding.transforms.size(), 76u);
    ASSERT_TRUE(unfolding.vertices);
    EXPECT_EQ(unfolding.vertices->size(), 76u * 6);
    // Each transform carries its triangle's rest corners onto the posed corners it lists.
    const LogoPart plate = part("BlackPiece");
    const LogoTriangle& first = plate.triangles[0];
    const ui::Offset posed = unfolding.transforms[0].apply(first.corners[1]);
    EXPECT_NEAR(posed.dx, (*unfolding.vertices)[2], 1e-3);
    EXPECT_NEAR(posed.dy, (*unfolding.vertices)[3], 1e-3);

    // From 1.834 s on, the plate, the streaks and the dot rest; letters keep following their bones.
    for (const char* name : {"BlackPiece", "UpFlash", "DownFlash", "OrangeDot"}) {
        const LogoPartPose pose = at(1.84, name);
        ASSERT_EQ(pose.transforms.size(), 1u) << name;
        EXPECT_EQ(pose.transforms[0], LogoAffine::identity()) << name;
        EXPECT_FALSE(pose.vertices) << name;
    }
    const LogoPartPose arriving = at(1.9, "UP_4");
    ASSERT_EQ(arriving.transforms.size(), 1u);
    EXPECT_GT(std::fabs(arriving.transforms[0].f), 1.0);
    // Before its time a letter is invisible and carries no transform.
    const LogoPartPose waiting = at(1.0, "UP_1");
    EXPECT_EQ(waiting.opacity, 0);
    EXPECT_TRUE(waiting.transforms.empty());
}

TEST(SpineLogoMotion, ALoadIsMadeOnceAndItsFailureKept) {
    ui::FakeClock clock;
    SpineLogoMotion::debugSetLoad(std::nullopt);
    class MissingAssets final : public ui::AssetBundle {
    public:
        ui::Future<std::string> load(const std::string& key) override { return loadString(key, false); }
        ui::Future<std::string> loadString(const std::string& key, bool) override {
            ++loads;
            return ui::Future<std::string>::error(ui::AssetNotFoundError(key));
        }
        int loads = 0;
    } assets;
    auto first = SpineLogoMotion::load(&assets);
    auto second = SpineLogoMotion::load(&assets);
    clock.flushMicrotasks();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first.hasError());
    EXPECT_EQ(assets.loads, 1);
    SpineLogoMotion::debugSetLoad(std::nullopt);
}

TEST(LogoAffine, FramesInvertAndCompose) {
    const LogoAffine frame = LogoAffine::frame({10, 20}, {14, 20}, {10, 23});
    EXPECT_EQ(frame.apply({1, 0}), (ui::Offset{14, 20}));
    EXPECT_EQ(frame.apply({0, 1}), (ui::Offset{10, 23}));
    const ui::Offset p = (frame.inverse() * frame).apply({7, -2});
    EXPECT_NEAR(p.dx, 7, 1e-12);
    EXPECT_NEAR(p.dy, -2, 1e-12);
    // The product applies the right-hand side first.
    EXPECT_EQ((translation(5, 0) * LogoAffine{2, 0, 0, 2, 0, 0}).apply({1, 1}), (ui::Offset{7, 2}));
    EXPECT_EQ(rigColorAlpha("ffffff80"), 128 / 255.0);
    EXPECT_EQ(rigColorAlpha("fff"), 1.0);
}

}  // namespace
}  // namespace hv
