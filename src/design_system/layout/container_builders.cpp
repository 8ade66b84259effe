#include "src/design_system/layout/container_builders.h"

#include <cmath>

#include "toolkit/views/layout_builder.h"

namespace hv {

double wholeLogicalPixels(double length) { return std::isfinite(length) ? std::round(length) : 0; }

namespace {

class ContainerWidthBuilderState final : public ui::State<ContainerWidthBuilder> {
public:
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::LayoutBuilder>({.builder = [this](ui::BuildContext& c, const ui::BoxConstraints& constraints) {
            const double w = wholeLogicalPixels(constraints.maxWidth);
            if (w != 0) lastWidth_ = w;
            const auto& builder = view().props().builder;
            return builder ? builder(c, lastWidth_) : nullptr;
        }});
    }

private:
    double lastWidth_ = 0;
};

class ContainerSizeBuilderState final : public ui::State<ContainerSizeBuilder> {
public:
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::LayoutBuilder>({.builder = [this](ui::BuildContext& c, const ui::BoxConstraints& constraints) {
            const double w = wholeLogicalPixels(constraints.maxWidth);
            const double h = wholeLogicalPixels(constraints.maxHeight);
            if (w != 0 || h != 0) lastSize_ = {w, h};
            const auto& builder = view().props().builder;
            return builder ? builder(c, lastSize_) : nullptr;
        }});
    }

private:
    ui::Size lastSize_{};
};

}  // namespace

std::unique_ptr<ui::StateBase> ContainerWidthBuilder::createState() const {
    return std::make_unique<ContainerWidthBuilderState>();
}

std::unique_ptr<ui::StateBase> ContainerSizeBuilder::createState() const {
    return std::make_unique<ContainerSizeBuilderState>();
}

}  // namespace hv
