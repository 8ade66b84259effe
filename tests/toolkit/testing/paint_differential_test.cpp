// Randomized differential test of incremental painting: random trees of boxes (some rounded with a
// blurred shadow), effects and hiding views are changed frame after frame, and every frame the tester's
// picture, which repaints only the damaged region and draws unchanged boundaries from their rasters, must
// equal a fresh render of the same tree, and a render without any cache (within rounding). Hidden
// subtrees (opacity 0, Offstage, the other children of an IndexedStack, Visibility) changed while hidden,
// and boundaries moved or faded without being painted again, are where retained layers, dirty flags,
// damage regions and rasters go wrong.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/visibility.h"

namespace {

enum class Kind { box, opacity, offstage, indexed, visibility, boundary, padding, stack, row, clip, shift };
constexpr int kKinds = 11;

// A description of the tree that the test mutates; views are built from it for every frame.
struct Node {
    Kind kind = Kind::box;
    std::uint32_t color = 0xFF000000;
    double size = 10;
    double opacity = 1;
    bool flag = false;  // offstage, visible, maintainSize...
    int index = 0;
    std::vector<std::unique_ptr<Node>> children;
};

class Generator {
public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::uint32_t color() {
        static const std::uint32_t palette[] = {0xFFE53935, 0xFF43A047, 0xFF1E88E5, 0xFFFDD835,
                                                0xFF8E24AA, 0xFF00ACC1, 0xFF6D4C41, 0xFF000000};
        return palette[pick(8)];
    }

    std::unique_ptr<Node> node(int depth) {
        auto n = std::make_unique<Node>();
        n->kind = depth <= 0 ? Kind::box : static_cast<Kind>(pick(kKinds));
        n->color = color();
        n->size = 4 + pick(5) * 4;
        randomize(*n);
        int count = 0;
        switch (n->kind) {
            case Kind::box:
                break;
            case Kind::indexed:
            case Kind::stack:
            case Kind::row:
                count = 1 + pick(3);
                break;
            default:
                count = 1;
        }
        for (int i = 0; i < count; ++i) n->children.push_back(node(depth - 1 - pick(2)));
        return n;
    }

    // New values for the node's own properties (its kind and children stay).
    void randomize(Node& n) {
        static const double opacities[] = {0, 0, 0.5, 1};
        n.opacity = opacities[pick(4)];
        n.flag = pick(2) == 0;
        n.index = pick(4);  // may be out of range: nothing shown
        if (pick(3) == 0) n.color = color();
    }

    // One random change: mostly hiding or showing something, or changing a box (inside a hidden part
    // or not), sometimes a new subtree.
    void mutate(Node& root) {
        std::vector<Node*> all;
        collect(root, all);
        std::vector<Node*> hiders, boxes;
        for (Node* n : all) {
            if (n->kind == Kind::box) {
                boxes.push_back(n);
            } else if (n->kind == Kind::opacity || n->kind == Kind::offstage || n->kind == Kind::indexed ||
                       n->kind == Kind::visibility) {
                hiders.push_back(n);
            }
        }
        auto any = [&](std::vector<Node*>& list) -> Node& {
            return *list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
        };
        const int what = pick(10);
        if (what < 4 && !hiders.empty()) {
            Node& n = any(hiders);
            randomize(n);
            n.index = (n.index + 1) % 3;
        } else if (what < 8 && !boxes.empty()) {
            Node& n = any(boxes);
            const int how = pick(4);
            if (how == 0) {
                n.size = 4 + pick(5) * 4;
            } else if (how == 1) {
                n.flag = !n.flag;  // rounded with a shadow, or plain
            } else {
                n.color = color();
            }
        } else {
            Node& n = any(all);
            if (n.children.empty()) {
                randomize(n);
            } else {
                n.children[static_cast<std::size_t>(pick(static_cast<int>(n.children.size())))] = node(2);
            }
        }
    }

private:
    static void collect(Node& n, std::vector<Node*>& out) {
        out.push_back(&n);
        for (auto& c : n.children) collect(*c, out);
    }
    std::mt19937 rng_;
};

ui::ViewPtr build(const Node& n);

std::vector<ui::ViewPtr> buildChildren(const Node& n) {
    std::vector<ui::ViewPtr> out;
    for (const auto& c : n.children) out.push_back(build(*c));
    return out;
}

ui::ViewPtr build(const Node& n) {
    const ui::ViewPtr child = n.children.empty() ? nullptr : build(*n.children.front());
    switch (n.kind) {
        case Kind::box:
            if (n.flag) {
                return ui::make<ui::DecoratedBox>(
                    {.decoration = ui::BoxDecoration::make(
                         {.color = ui::Color(n.color),
                          .borderRadius = ui::BorderRadius::circular(n.size / 4),
                          .boxShadow = {ui::BoxShadow{
                              .color = ui::Color(0x60000000), .offset = {1, 2}, .blurRadius = 4}}}),
                     .child = ui::make<ui::SizedBox>({.width = n.size, .height = n.size})});
            }
            return ui::make<ui::DecoratedBox>(
                {.decoration = ui::BoxDecoration::make({.color = ui::Color(n.color)}),
                 .child = ui::make<ui::SizedBox>({.width = n.size, .height = n.size})});
        case Kind::opacity:
            return ui::make<ui::Opacity>({.opacity = n.opacity, .child = child});
        case Kind::offstage:
            return ui::make<ui::Offstage>({.offstage = n.flag, .child = child});
        case Kind::indexed:
            return ui::make<ui::IndexedStack>({.index = n.index, .children = buildChildren(n)});
        case Kind::visibility:
            return ui::make<ui::Visibility>({.visible = n.index % 2 == 0,
                                             .maintainState = n.flag,
                                             .maintainAnimation = n.flag,
                                             .maintainSize = n.flag,
                                             .child = child});
        case Kind::boundary:
            return ui::make<ui::RepaintBoundary>({.child = child});
        case Kind::padding:
            return ui::make<ui::Padding>({.padding = ui::EdgeInsets::all(n.size / 4), .child = child});
        case Kind::stack:
            return ui::make<ui::Stack>({.children = buildChildren(n)});
        case Kind::row:
            return ui::make<ui::Row>({.children = buildChildren(n)});
        case Kind::clip:
            return ui::make<ui::ClipRect>({.child = child});
        case Kind::shift:
            return ui::Transform::translate({n.size / 2, n.size / 4}, child);
    }
    return nullptr;
}

std::string describe(const Node& n, int indent = 0) {
    static const char* names[] = {"box",     "opacity", "offstage", "indexed", "visibility", "boundary",
                                  "padding", "stack",   "row",      "clip",    "shift"};
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << names[static_cast<int>(n.kind)];
    switch (n.kind) {
        case Kind::box:
            out << " #" << std::hex << n.color << std::dec << " " << n.size << (n.flag ? " shadow" : "");
            break;
        case Kind::opacity:
            out << " " << n.opacity;
            break;
        case Kind::offstage:
        case Kind::visibility:
            out << " flag=" << n.flag << " index=" << n.index;
            break;
        case Kind::indexed:
            out << " index=" << n.index;
            break;
        default:
            break;
    }
    out << "\n";
    for (const auto& c : n.children) out << describe(*c, indent + 1);
    return out.str();
}

constexpr ui::Size kSize{48, 48};
// Large enough for subtrees to be drawn from rasters (pictures covering much of the window are replayed).
constexpr ui::Size kLargeSize{96, 96};

QImage freshRender(const char*, const std::function<ui::ViewPtr()>& make) {
    ui::ViewTester fresh({.size = kSize, .semantics = false});
    fresh.pump(ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = make()}));
    return fresh.renderImage();
}

QImage freshRender(const Node& root, double dpr) {
    ui::ViewTester fresh({.size = kLargeSize, .devicePixelRatio = dpr, .semantics = false});
    fresh.pump(ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = build(root)}));
    return fresh.renderImage();
}

TEST(PaintDifferential, EveryFrameEqualsAFreshRenderOfTheSameTree) {
    constexpr int kTrees = 150;
    constexpr int kSteps = 20;
    // Whole, double and fractional device pixel ratios (the last puts boundaries between pixels).
    constexpr double kRatios[] = {1.0, 2.0, 1.5};
    int failures = 0;
    for (std::uint32_t seed = 1; seed <= kTrees && failures < 3; ++seed) {
        Generator gen(seed);
        std::unique_ptr<Node> root = gen.node(4);
        const double dpr = kRatios[seed % 3];
        ui::ViewTester tester({.size = kLargeSize, .devicePixelRatio = dpr, .semantics = false});
        for (int step = 0; step < kSteps; ++step) {
            const std::string before = describe(*root);
            if (step > 0) gen.mutate(*root);
            tester.pump(ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = build(*root)}));
            const QImage incremental = tester.renderImage();
            const QImage expected = freshRender(*root, dpr);
            const ui::ImageDifference plain = ui::compareImages(incremental, tester.renderReferenceImage(),
                                                                ui::GoldenTolerance{}.channelTolerance);
            if (incremental != expected || plain.differingPixels > 0) {
                ADD_FAILURE() << "seed " << seed << ", step " << step << ", ratio " << dpr
                              << ": the frame differs "
                              << (incremental != expected ? "from a fresh render" : "from plain drawing")
                              << " (" << plain.differingPixels << " pixels by up to "
                              << plain.maxChannelDifference << ")\nbefore:\n"
                              << before << "after:\n"
                              << describe(*root);
                ++failures;
                break;
            }
        }
    }
}

// The smallest cases: a hider above a repaint boundary, changed while hidden, shown, changed again.
TEST(PaintDifferential, ASubtreeChangedWhileHiddenShowsItsNewContent) {
    struct Case {
        const char* name;
        std::function<ui::ViewPtr(bool shown, ui::ViewPtr child)> hider;
    };
    const Case cases[] = {
        {"opacity",
         [](bool shown, ui::ViewPtr c) {
             return ui::make<ui::Opacity>({.opacity = shown ? 1.0 : 0.0, .child = c});
         }},
        {"half opacity",
         [](bool shown, ui::ViewPtr c) {
             return ui::make<ui::Opacity>({.opacity = shown ? 0.5 : 0.0, .child = c});
         }},
        {"offstage",
         [](bool shown, ui::ViewPtr c) { return ui::make<ui::Offstage>({.offstage = !shown, .child = c}); }},
        {"indexed stack",
         [](bool shown, ui::ViewPtr c) {
             return ui::make<ui::IndexedStack>(
                 {.index = shown ? 0 : 1, .children = {c, ui::make<ui::SizedBox>({})}});
         }},
        {"visibility",
         [](bool shown, ui::ViewPtr c) {
             return ui::make<ui::Visibility>({.visible = shown,
                                              .maintainState = true,
                                              .maintainAnimation = true,
                                              .maintainSize = true,
                                              .child = c});
         }},
    };
    auto box = [](std::uint32_t color) {
        return ui::make<ui::RepaintBoundary>(
            {.child = ui::make<ui::DecoratedBox>(
                 {.decoration = ui::BoxDecoration::make({.color = ui::Color(color)}),
                  .child = ui::make<ui::SizedBox>({.width = 20, .height = 20})})});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester({.size = kSize, .semantics = false});
        auto show = [&](bool shown, std::uint32_t color) {
            tester.pump(ui::make<ui::Align>(
                {.alignment = ui::Alignment::topLeft(), .child = c.hider(shown, box(color))}));
            return tester.renderImage().pixel(10, 10) & 0xFFFFFF;
        };
        EXPECT_NE(show(true, 0xFF0000FF), 0u);
        EXPECT_EQ(show(false, 0xFF0000FF), 0u);
        EXPECT_EQ(show(false, 0xFFFF0000), 0u);  // changed while hidden
        EXPECT_NE(show(true, 0xFFFF0000), 0u);
        EXPECT_EQ(tester.renderImage(), freshRender(c.name, [&] { return c.hider(true, box(0xFFFF0000)); }));
        show(true, 0xFF00FF00);  // and later changes reach the screen too
        EXPECT_EQ(tester.renderImage(), freshRender(c.name, [&] { return c.hider(true, box(0xFF00FF00)); }));
    }
}

}  // namespace
