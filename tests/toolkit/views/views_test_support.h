#pragma once
// Fixtures for view tests: a stateful probe that logs its lifecycle, a coloured box, and a harness that
// pumps a ViewTree on fake time.

#include <QColor>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/view_tree.h"

namespace viewtest {

using namespace ui;

using Log = std::vector<std::string>;

struct ProbeProps {
    std::string name = {};
    Log* log = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

class ProbeState;

// A stateful view whose state logs "<name>:<event>" and carries a unique instance number.
class Probe final : public StatefulView {
public:
    using Props = ProbeProps;
    explicit Probe(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

class ProbeState final : public State<Probe> {
public:
    static int& counter() {
        static int c = 0;
        return c;
    }
    const int instance = ++counter();
    int builds = 0;

    void initState() override { log("initState"); }
    void didChangeDependencies() override { log("didChangeDependencies"); }
    void didUpdateView(const Probe&) override { log("didUpdateView"); }
    void deactivate() override { log("deactivate"); }
    void activate() override { log("activate"); }
    void dispose() override { log("dispose"); }
    ViewPtr build(BuildContext&) override {
        ++builds;
        log("build");
        return view().props().child ? view().props().child : SizedBox::shrink();
    }

private:
    void log(const std::string& event) {
        if (view().props().log) view().props().log->push_back(view().props().name + ":" + event);
    }
};

inline std::unique_ptr<StateBase> Probe::createState() const {
    return std::make_unique<ProbeState>();
}

inline ViewPtr probe(std::string name, Log* log, Key key = {}, ViewPtr child = nullptr) {
    return make<Probe>(
        {.name = std::move(name), .log = log, .child = std::move(child), .key = std::move(key)});
}

// A box filled with a colour (a DecoratedBox with a colour).
inline ViewPtr colored(Color color, ViewPtr child = nullptr, Key key = {}) {
    return make<DecoratedBox>({.decoration = BoxDecoration::make({.color = color}),
                               .child = std::move(child),
                               .key = std::move(key)});
}

inline ViewPtr sized(double w, double h, ViewPtr child = nullptr, Key key = {}) {
    return make<SizedBox>({.width = w, .height = h, .child = std::move(child), .key = std::move(key)});
}

struct ViewHarness {
    FakeClock clock;
    ViewTree tree;

    explicit ViewHarness(Size size = {400, 300}, double dpr = 1.0) : tree(ViewConfiguration{size, dpr}) {}

    void pump(ViewPtr view) {
        tree.attachRootView(std::move(view));
        tree.drawFrame();
    }
    void pump() { tree.drawFrame(); }
    QImage image() const { return tree.toImage(); }
    QColor pixel(double x, double y) const {
        return image().pixelColor(static_cast<int>(x), static_cast<int>(y));
    }
};

inline bool sameColor(const QColor& a, Color b) {
    return a.rgba() == b.value();
}

// Every element below `root` whose state is a ProbeState, in tree order.
inline std::vector<ProbeState*> probeStates(Element& root) {
    std::vector<ProbeState*> out;
    std::function<void(Element&)> walk = [&](Element& e) {
        if (auto* s = dynamic_cast<StatefulElement*>(&e)) {
            if (auto* p = dynamic_cast<ProbeState*>(&s->state())) out.push_back(p);
        }
        e.visitChildren(walk);
    };
    walk(root);
    return out;
}

}  // namespace viewtest
