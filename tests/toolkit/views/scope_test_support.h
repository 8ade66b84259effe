#pragma once
// Fixtures for the tests of the scope, text and image views: a view tree on fake time, a probe view
// that counts its builds, and lookups of render objects and elements by type.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/fake_clock.h"
#include "toolkit/painting/font_registry.h"
#include "toolkit/rendering/render_object.h"
#include "toolkit/views/element.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/view_tree.h"

namespace uitest {

using namespace ui;

// A view tree on a fake clock. The clock comes first so that the tree registers with its scheduler.
struct TreeHarness {
    FakeClock clock;
    ViewTree tree;

    explicit TreeHarness(Size size = {400, 300}) : tree(ViewConfiguration{size, 1.0}) {
        FontRegistry::instance().ensureBundledFontsLoaded();
    }

    void pump(ViewPtr view) {
        tree.attachRootView(std::move(view));
        tree.drawFrame();
    }
    // Runs microtasks and a frame (after listeners marked things dirty).
    void frame() {
        clock.flushMicrotasks();
        tree.drawFrame();
    }

    template <class R>
    std::vector<R*> renderObjectsOfType() {
        std::vector<R*> found;
        std::function<void(RenderObject&)> walk = [&](RenderObject& o) {
            if (auto* r = dynamic_cast<R*>(&o)) found.push_back(r);
            o.visitChildren(walk);
        };
        walk(tree.renderView());
        return found;
    }
    template <class R>
    R& renderObject() {
        auto all = renderObjectsOfType<R>();
        if (all.empty()) throw std::runtime_error("no render object of the asked type");
        return *all.front();
    }

    template <class V>
    std::vector<Element*> elementsOfType() {
        std::vector<Element*> found;
        std::function<void(Element&)> walk = [&](Element& e) {
            if (dynamic_cast<const V*>(&e.view())) found.push_back(&e);
            e.visitChildren(walk);
        };
        if (tree.rootElement()) walk(*tree.rootElement());
        return found;
    }
};

// A leaf that runs `onBuild` each time it builds (with its context) and shows a small box.
struct ProbeProps {
    std::function<void(BuildContext&)> onBuild = nullptr;
    Key key = {};
};
class Probe final : public StatelessView {
public:
    using Props = ProbeProps;
    explicit Probe(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ViewPtr build(BuildContext& context) const override {
        if (props_.onBuild) props_.onBuild(context);
        return make<SizedBox>({.width = 10, .height = 10});
    }

private:
    Props props_;
};

}  // namespace uitest
