#pragma once
// A test view that records what reaches its render object: pointer events (with local positions),
// mouse enter/exit, layout and paint, into a shared log. It is a mouse-tracker annotation with a
// configurable cursor, and can register pointer-signal handlers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/rendering/mouse_tracker.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/layout.h"

namespace probe {

struct Log {
    std::vector<std::string> lines;
    std::vector<ui::Offset> localPositions;
    void add(std::string line) { lines.push_back(std::move(line)); }
    void clear() {
        lines.clear();
        localPositions.clear();
    }
};

struct ProbeProps {
    std::string name;
    std::shared_ptr<Log> log;
    ui::HitTestBehavior behavior = ui::HitTestBehavior::opaque;
    ui::MouseCursor cursor = ui::MouseCursor::defer();
    // Record hover events too (they are many).
    bool logHover = true;
    bool logLayoutAndPaint = false;
    // Called for every pointer event that reaches the probe (in its coordinates).
    std::function<void(const ui::PointerEvent&)> onEvent = nullptr;
    // Called after an enter ("enter") or exit ("exit") notice was logged.
    std::function<void(const std::string&)> onNotice = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class RenderProbe final : public ui::RenderProxyBoxWithHitTestBehavior, public ui::MouseTrackerAnnotation {
public:
    explicit RenderProbe(ProbeProps props)
        : RenderProxyBoxWithHitTestBehavior(props.behavior), props_(std::move(props)) {}
    void setProps(ProbeProps props) {
        setBehavior(props.behavior);
        props_ = std::move(props);
    }

    void handleEvent(const ui::PointerEvent& event, const ui::HitTestEntry&) override {
        if (event.type() != ui::PointerEventType::hover || props_.logHover) {
            props_.log->add(props_.name + ":" + ui::toString(event.type()));
            props_.log->localPositions.push_back(event.localPosition());
        }
        if (props_.onEvent) props_.onEvent(event);
    }
    void onEnter(const ui::PointerEvent& event) override {
        props_.log->add(props_.name + ":enter");
        props_.log->localPositions.push_back(event.localPosition());
        if (props_.onNotice) props_.onNotice("enter");
    }
    void onExit(const ui::PointerEvent& event) override {
        props_.log->add(props_.name + ":exit");
        props_.log->localPositions.push_back(event.localPosition());
        if (props_.onNotice) props_.onNotice("exit");
    }
    ui::MouseCursor cursor() const override { return props_.cursor; }
    bool validForMouseTracker() const override { return attached(); }

    void performLayout() override {
        if (props_.logLayoutAndPaint) props_.log->add(props_.name + ":layout");
        RenderProxyBoxWithHitTestBehavior::performLayout();
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (props_.logLayoutAndPaint) props_.log->add(props_.name + ":paint");
        RenderProxyBoxWithHitTestBehavior::paint(context, offset);
    }

private:
    ProbeProps props_;
};

class Probe final : public ui::SingleChildPropsView<ProbeProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderProbe>(props_);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderProbe&>(renderObject).setProps(props_);
    }
};

}  // namespace probe
