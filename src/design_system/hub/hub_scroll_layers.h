#pragma once
// Views that line up with the chrome of the hub layout without being inside a HubScrollView, each a
// plain pass-through outside a hub:
// - HubStaticContent: non-scrolling content padded to start below the expanded chrome;
// - HubSiblingOffset: a view beside the layout that starts below the chrome and moves up with it;
// - HubInFlowOffset: a view painted at the chrome's current lower edge without taking layout space;
// - HubScrollParallax: a decoration drifting down by up to `shift` over the first 640 px of scrolling.
// Every movement happens at paint time (hit testing follows), never by relayout.
//
//   ui::make<HubScrollParallax>({.shift = 8, .child = rail});

#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/view.h"

namespace hv {

struct HubStaticContentProps {
    ui::EdgeInsets padding{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HubStaticContent final : public ui::StatelessView {
public:
    using Props = HubStaticContentProps;
    explicit HubStaticContent(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HubOffsetProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HubSiblingOffset final : public ui::StatelessView {
public:
    using Props = HubOffsetProps;
    explicit HubSiblingOffset(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

class HubInFlowOffset final : public ui::StatelessView {
public:
    using Props = HubOffsetProps;
    explicit HubInFlowOffset(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HubScrollParallaxProps {
    double shift = 0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HubScrollParallax final : public ui::StatelessView {
public:
    using Props = HubScrollParallaxProps;
    explicit HubScrollParallax(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
    // How far the layer is moved down at a scroll offset.
    static double driftAt(double offset, double shift);

private:
    Props props_;
};

}  // namespace hv
