#include "src/design_system/art/art_icon.h"

#include "toolkit/rendering/box.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/theme.h"

namespace hv {

namespace {

class RenderHvArtIcon final : public ui::RenderBox {
public:
    RenderHvArtIcon(HvArt art, HvArtColors colors, ui::Size preferred, bool expand)
        : art_(art), colors_(colors), preferred_(preferred), expand_(expand) {}

    void update(HvArt art, const HvArtColors& colors, ui::Size preferred, bool expand) {
        if (preferred_ != preferred || expand_ != expand) {
            preferred_ = preferred;
            expand_ = expand;
            markNeedsLayout();
        }
        if (art_ != art || !(colors_ == colors)) {
            art_ = art;
            colors_ = colors;
            markNeedsPaint();
        }
    }

    bool sizedByParent() const override { return true; }
    bool hitTestSelf(ui::Offset) override { return true; }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        HvArtPainter::paint(context.canvas(), ui::Rect::fromOffsetSize(offset, size()), art_, colors_);
    }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override {
        if (expand_ && c.hasBoundedWidth() && c.hasBoundedHeight()) return c.biggest();
        return c.constrain(preferred_);
    }
    double computeMinIntrinsicWidth(double) override { return preferred_.width; }
    double computeMaxIntrinsicWidth(double) override { return preferred_.width; }
    double computeMinIntrinsicHeight(double) override { return preferred_.height; }
    double computeMaxIntrinsicHeight(double) override { return preferred_.height; }

private:
    HvArt art_;
    HvArtColors colors_;
    ui::Size preferred_;
    bool expand_;
};

struct ArtIconBoxProps {
    HvArt art = HvArt::check;
    HvArtColors colors = HvArtColors::authored();
    ui::Size preferred{};
    bool expand = false;
    ui::Key key = {};
};

class ArtIconBox final : public ui::LeafRenderObjectView {
public:
    using Props = ArtIconBoxProps;
    explicit ArtIconBox(Props p) : LeafRenderObjectView(p.key), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderHvArtIcon>(props_.art, props_.colors, props_.preferred, props_.expand);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderHvArtIcon&>(ro).update(props_.art, props_.colors, props_.preferred, props_.expand);
    }

private:
    Props props_;
};

}  // namespace

ui::Size HvArtIcon::preferredSize(double iconSize) const {
    const ui::Rect& vb = hvArtData(props_.art).viewBox;
    const double aspect = vb.width() / vb.height();
    if (props_.expand) return ui::Size::square(iconSize);
    if (props_.size) return ui::Size::square(*props_.size);
    if (props_.width && props_.height) return {*props_.width, *props_.height};
    if (props_.width) return {*props_.width, *props_.width / aspect};
    if (props_.height) return {aspect * *props_.height, *props_.height};
    return ui::Size::square(iconSize);
}

HvArtColors HvArtIcon::resolveColors(ui::Color iconColor) const {
    if (props_.followIconColor) return HvArtColors::tint(iconColor);
    if (props_.colors) return *props_.colors;
    if (props_.color) return HvArtColors::tint(*props_.color);
    return HvArtColors::authored();
}

ui::ViewPtr HvArtIcon::build(ui::BuildContext& context) const {
    const ui::IconThemeData icon = ui::IconTheme::of(context);
    return ui::make<ArtIconBox>({.art = props_.art,
                                 .colors = resolveColors(icon.color.value_or(ui::Color::black())),
                                 .preferred = preferredSize(icon.size.value_or(24)),
                                 .expand = props_.expand});
}

}  // namespace hv
