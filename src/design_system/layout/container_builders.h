#pragma once
// Builders that hand their child builder the space they are given in whole logical pixels, held steady
// while the space is unbounded (inside a horizontal list the last finite width is kept).
//
//   ui::make<ContainerWidthBuilder>({.builder = [](ui::BuildContext&, double width) { return cardsFor(width); }});

#include <functional>

#include "toolkit/painting/geometry.h"
#include "toolkit/views/view.h"

namespace hv {

struct ContainerWidthBuilderProps {
    std::function<ui::ViewPtr(ui::BuildContext&, double width)> builder = nullptr;
    ui::Key key = {};
};

class ContainerWidthBuilder final : public ui::StatefulView {
public:
    using Props = ContainerWidthBuilderProps;
    explicit ContainerWidthBuilder(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct ContainerSizeBuilderProps {
    std::function<ui::ViewPtr(ui::BuildContext&, ui::Size size)> builder = nullptr;
    ui::Key key = {};
};

class ContainerSizeBuilder final : public ui::StatefulView {
public:
    using Props = ContainerSizeBuilderProps;
    explicit ContainerSizeBuilder(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// A finite length to the nearest whole number, else 0.
double wholeLogicalPixels(double length);

}  // namespace hv
