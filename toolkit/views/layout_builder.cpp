#include "toolkit/views/layout_builder.h"

#include "toolkit/core/guard.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/error_view.h"
#include "toolkit/views/render_layout_builder.h"

namespace ui {

// ------------------------------------------------------------------ RenderLayoutBuilder

void RenderLayoutBuilder::setCallback(Callback callback) {
    callback_ = std::move(callback);
    markNeedsLayout();
}

void RenderLayoutBuilder::markNeedsBuild() {
    needsBuild_ = true;
    markNeedsLayout();
}

void RenderLayoutBuilder::performLayout() {
    const BoxConstraints& c = constraints();
    if (callback_ && (needsBuild_ || !previousConstraints_ || !(*previousConstraints_ == c))) {
        previousConstraints_ = c;
        needsBuild_ = false;
        invokeLayoutCallback([&] { callback_(c); });
    }
    if (child()) {
        child()->layout(c, true);
        setSize(c.constrain(child()->size()));
    } else {
        setSize(c.biggest());
    }
}

std::optional<double> RenderLayoutBuilder::computeDistanceToActualBaseline(TextBaseline baseline) {
    return child() ? child()->getDistanceToActualBaseline(baseline) : std::nullopt;
}

bool RenderLayoutBuilder::hitTestChildren(BoxHitTestResult& result, Offset position) {
    return child() && child()->hitTest(result, position);
}

void RenderLayoutBuilder::paint(PaintingContext& context, Offset offset) {
    if (child()) context.paintChild(*child(), offset);
}

// ------------------------------------------------------------------ element

namespace {

class LayoutBuilderElement final : public RenderObjectElement {
public:
    RenderLayoutBuilder& box() const { return static_cast<RenderLayoutBuilder&>(renderObject()); }

    void mount(Element* parent, Slot slot) override {
        RenderObjectElement::mount(parent, slot);
        box().setCallback([this](const BoxConstraints& c) { layout(c); });
    }

    void update(const ViewPtr& newView) override {
        RenderObjectElement::update(newView);
        box().markNeedsBuild();
    }

    void unmount() override {
        box().setCallback(nullptr);
        RenderObjectElement::unmount();
    }

    void visitChildren(const std::function<void(Element&)>& visitor) const override {
        if (child_) visitor(*child_);
    }

    std::unique_ptr<Element> forgetChild(Element& child) override {
        if (child_.get() == &child) return std::move(child_);
        return nullptr;
    }

    void insertRenderObjectChild(const std::shared_ptr<RenderObject>& child, const Slot&) override {
        box().setChildObject(child);
    }
    void moveRenderObjectChild(RenderObject&, const Slot&, const Slot&) override {}
    void removeRenderObjectChild(RenderObject& child, const Slot&) override {
        if (box().child() == &child) box().setChildObject(nullptr);
    }

protected:
    void performRebuild() override {
        // An inherited scope the builder read changed: build again at the next layout.
        box().markNeedsBuild();
        RenderObjectElement::performRebuild();
    }

private:
    void layout(const BoxConstraints& constraints) {
        owner()->buildScope(this, [&] {
            const auto& builder = static_cast<const LayoutBuilder&>(view()).builder();
            ViewPtr built;
            try {
                built = builder ? builder(*this, constraints) : nullptr;
            } catch (...) {
                reportViewError("while building " + describe(), std::current_exception());
                built = ErrorView::builder()(std::current_exception());
            }
            try {
                updateChild(child_, built, Slot{});
            } catch (...) {
                reportViewError("while updating the child of " + describe(), std::current_exception());
                if (child_) deactivateChild(std::move(child_));
                runGuarded("while showing an error view", [&] {
                    updateChild(child_, ErrorView::builder()(std::current_exception()), Slot{});
                });
            }
        });
    }

    std::unique_ptr<Element> child_;
};

}  // namespace

std::unique_ptr<Element> LayoutBuilder::createElement() const {
    return std::make_unique<LayoutBuilderElement>();
}

std::shared_ptr<RenderObject> LayoutBuilder::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderLayoutBuilder>();
}

UI_INSTANTIATE_MAKE(LayoutBuilder);

}  // namespace ui
