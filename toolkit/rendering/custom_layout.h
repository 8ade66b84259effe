#pragma once
// Layouts decided by a delegate object.
// - SingleChildLayoutDelegate: the box's size from its constraints, the child's constraints, and the
//   child's position from both sizes.
// - MultiChildLayoutDelegate: children are named by ids (given with LayoutId); performLayout lays out
//   and positions each named child exactly once.
// A delegate replaced by another of the same type relayouts only when shouldRelayout says so; a
// `relayout` listenable triggers layout without a rebuild.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "toolkit/core/listenable.h"
#include "toolkit/rendering/box.h"

namespace ui {

class SingleChildLayoutDelegate {
public:
    explicit SingleChildLayoutDelegate(std::shared_ptr<Listenable> relayout = nullptr)
        : relayout_(std::move(relayout)) {}
    virtual ~SingleChildLayoutDelegate() = default;
    virtual Size getSize(const BoxConstraints& constraints) const { return constraints.biggest(); }
    virtual BoxConstraints getConstraintsForChild(const BoxConstraints& constraints) const {
        return constraints;
    }
    virtual Offset getPositionForChild(Size /*size*/, Size /*childSize*/) const { return {}; }
    virtual bool shouldRelayout(const SingleChildLayoutDelegate& oldDelegate) const = 0;
    const std::shared_ptr<Listenable>& relayout() const { return relayout_; }

private:
    std::shared_ptr<Listenable> relayout_;
};

class MultiChildLayoutParentData : public ContainerBoxParentData {
public:
    std::string id;
};

class MultiChildLayoutDelegate {
public:
    explicit MultiChildLayoutDelegate(std::shared_ptr<Listenable> relayout = nullptr)
        : relayout_(std::move(relayout)) {}
    virtual ~MultiChildLayoutDelegate() = default;

    virtual Size getSize(const BoxConstraints& constraints) const { return constraints.biggest(); }
    // Lays out and positions the children (with hasChild, layoutChild and positionChild).
    virtual void performLayout(Size size) = 0;
    virtual bool shouldRelayout(const MultiChildLayoutDelegate& oldDelegate) const = 0;
    const std::shared_ptr<Listenable>& relayout() const { return relayout_; }

    // Valid only inside performLayout.
    bool hasChild(const std::string& id) const { return children_.count(id) > 0; }
    // Lays out the child named `id` and returns its size. Throws for an unknown id or a second layout.
    Size layoutChild(const std::string& id, const BoxConstraints& constraints);
    void positionChild(const std::string& id, Offset offset);

    // Called by the render object.
    void runLayout(Size size, class RenderCustomMultiChildLayoutBox& box);

private:
    std::shared_ptr<Listenable> relayout_;
    std::map<std::string, RenderBox*> children_;
    std::set<std::string> laidOut_;
};

class RenderCustomSingleChildLayoutBox : public RenderBoxWithChild {
public:
    explicit RenderCustomSingleChildLayoutBox(std::shared_ptr<const SingleChildLayoutDelegate> delegate);
    ~RenderCustomSingleChildLayoutBox() override;
    void setDelegate(std::shared_ptr<const SingleChildLayoutDelegate> delegate);
    void attach(PipelineOwner& owner) override;
    void detach() override;
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override { return sizeFor(constraints); }
    void performLayout() override;

private:
    Size sizeFor(const BoxConstraints& c) const { return c.constrain(delegate_->getSize(c)); }
    void listen();
    std::shared_ptr<const SingleChildLayoutDelegate> delegate_;
    Remover remover_;
};

class RenderCustomMultiChildLayoutBox : public RenderBoxContainer<MultiChildLayoutParentData> {
public:
    explicit RenderCustomMultiChildLayoutBox(std::shared_ptr<MultiChildLayoutDelegate> delegate);
    ~RenderCustomMultiChildLayoutBox() override;
    void setDelegate(std::shared_ptr<MultiChildLayoutDelegate> delegate);
    void attach(PipelineOwner& owner) override;
    void detach() override;
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(PaintingContext& context, Offset offset) override { defaultPaint(context, offset); }

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override { return sizeFor(constraints); }
    void performLayout() override;

private:
    Size sizeFor(const BoxConstraints& c) const { return c.constrain(delegate_->getSize(c)); }
    void listen();
    std::shared_ptr<MultiChildLayoutDelegate> delegate_;
    Remover remover_;
};

}  // namespace ui
