#pragma once
// Small composing views: Builder (a build function with its own context), KeyedSubtree (gives a
// subtree a key, so a key change rebuilds it anew) and ListenableBuilder (rebuilds when a listenable
// notifies; the optional `child` is built once and passed through).

#include <functional>
#include <memory>

#include "toolkit/core/listenable.h"
#include "toolkit/views/element.h"

namespace ui {

struct BuilderProps {
    std::function<ViewPtr(BuildContext&)> builder = nullptr;
    Key key = {};
};

class Builder final : public StatelessView {
public:
    using Props = BuilderProps;
    explicit Builder(Props p) : StatelessView(p.key), builder_(std::move(p.builder)) {}
    ViewPtr build(BuildContext& context) const override { return builder_ ? builder_(context) : nullptr; }

private:
    std::function<ViewPtr(BuildContext&)> builder_;
};

struct KeyedSubtreeProps {
    ViewPtr child = nullptr;
    Key key = {};
};

class KeyedSubtree final : public StatelessView {
public:
    using Props = KeyedSubtreeProps;
    explicit KeyedSubtree(Props p) : StatelessView(p.key), child_(std::move(p.child)) {}
    ViewPtr build(BuildContext&) const override { return child_; }

private:
    ViewPtr child_;
};

struct ListenableBuilderProps {
    std::shared_ptr<Listenable> listenable = nullptr;
    std::function<ViewPtr(BuildContext&, const ViewPtr& child)> builder = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

class ListenableBuilder final : public StatefulView {
public:
    using Props = ListenableBuilderProps;
    explicit ListenableBuilder(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Builder);
UI_EXTERN_MAKE(KeyedSubtree);
UI_EXTERN_MAKE(ListenableBuilder);

}  // namespace ui
