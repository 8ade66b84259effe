// The frame checks the view tester runs after every frame in debug builds: a broken invariant fails the
// test at the frame that broke it, naming the render object and the views that made it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace {

// Hides its child without telling the framework (paintsChild stays true).
class RenderSilentHider final : public ui::RenderProxyBox {
public:
    void paint(ui::PaintingContext&, ui::Offset) override {}
};
struct SilentHiderProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};
class SilentHider final : public ui::SingleChildPropsView<SilentHiderProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderSilentHider>();
    }
};

// Hands out one render object to every view of this type (a cache that outlives its element).
struct SharedBoxProps {
    std::shared_ptr<ui::RenderObject> shared;
    ui::Key key = {};
};
class SharedBox final : public ui::LeafRenderObjectView {
public:
    using Props = SharedBoxProps;
    explicit SharedBox(Props p) : LeafRenderObjectView(p.key), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return props_.shared;
    }

private:
    Props props_;
};

ui::ViewPtr colored(std::uint32_t color) {
    return ui::make<ui::DecoratedBox>({.decoration = ui::BoxDecoration::make({.color = ui::Color(color)}),
                                       .child = ui::make<ui::SizedBox>({.width = 10, .height = 10})});
}

std::string frameError(ui::ViewTester& tester, ui::ViewPtr view) {
    try {
        tester.pump(std::move(view));
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(FrameChecks, APaintThatNoBoundaryWillServeFailsTheFrameNamingTheViews) {
#ifdef NDEBUG
    GTEST_SKIP() << "frame checks run in debug builds";
#endif
    ui::ViewTester tester({.semantics = false});
    // The boundary below is never painted, and nothing tells its parent to.
    auto tree = [](std::uint32_t color) {
        return ui::make<ui::Padding>(
            {.padding = ui::EdgeInsets::all(1),
             .child =
                 ui::make<SilentHider>({.child = ui::make<ui::RepaintBoundary>({.child = colored(color)})}),
             .key = ui::ValueKey("outer")});
    };
    const std::string error = frameError(tester, tree(0xFFFF0000));
    EXPECT_NE(error.find("RenderRepaintBoundary"), std::string::npos) << error;
    EXPECT_NE(error.find("needs paint, but no repaint boundary will paint it"), std::string::npos) << error;
    EXPECT_NE(error.find("RepaintBoundary \u2190 SilentHider \u2190 Padding-['outer']"), std::string::npos)
        << error;
}

TEST(FrameChecks, ARenderObjectUsedAfterItsViewWasUnmountedFailsTheFrame) {
#ifdef NDEBUG
    GTEST_SKIP() << "frame checks run in debug builds";
#endif
    auto shared = std::make_shared<ui::RenderConstrainedBox>(ui::BoxConstraints::tightFor(10, 10));
    ui::ViewTester tester({.semantics = false});
    EXPECT_EQ(frameError(tester, ui::make<ui::Center>({.child = ui::make<SharedBox>({.shared = shared})})),
              "");
    // Another parent type: the first element is unmounted (disposing the object) after the second took it.
    const std::string error =
        frameError(tester, ui::make<ui::Align>({.child = ui::make<SharedBox>({.shared = shared})}));
    EXPECT_NE(error.find("after its view was unmounted"), std::string::npos) << error;
}

}  // namespace
