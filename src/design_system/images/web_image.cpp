#include "src/design_system/images/web_image.h"

#include "src/design_system/images/painter_image.h"
#include "src/design_system/images/render_web_image.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/image.h"
#include "toolkit/views/image_provider.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

// The leaf that hands the current frame to RenderWebImage (each render object gets its own handle).
struct RawWebImageProps {
    std::shared_ptr<const ui::Image> image = nullptr;
    bool animated = false;
    double scale = 1.0;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    ui::BoxFit fit = ui::BoxFit::contain;
    double devicePixelRatio = 1.0;
    ui::Key key = {};
};

class RawWebImage final : public ui::LeafRenderObjectView {
public:
    using Props = RawWebImageProps;
    explicit RawWebImage(Props p) : ui::LeafRenderObjectView(p.key), props_(std::move(p)) {}

    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderWebImage>(RenderWebImageOptions{
            .image = cloneImage(),
            .animated = props_.animated,
            .scale = props_.scale,
            .width = props_.width,
            .height = props_.height,
            .fit = props_.fit,
            .devicePixelRatio = props_.devicePixelRatio,
        });
    }

    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        auto& r = static_cast<RenderWebImage&>(renderObject);
        r.setImage(cloneImage());
        r.setAnimated(props_.animated);
        r.setScale(props_.scale);
        r.setWidth(props_.width);
        r.setHeight(props_.height);
        r.setFit(props_.fit);
        r.setDevicePixelRatio(props_.devicePixelRatio);
    }

    void didUnmountRenderObject(ui::RenderObject& renderObject) const override {
        static_cast<RenderWebImage&>(renderObject).setImage(std::nullopt);
    }

private:
    std::optional<ui::Image> cloneImage() const {
        if (!props_.image || props_.image->debugDisposed()) return std::nullopt;
        return props_.image->clone();
    }
    Props props_;
};

class WebImageState final : public ui::State<WebImage> {
public:
    void didChangeDependencies() override {
        tickersEnabled_ = ui::TickerMode::of(context());
        painterImage().setPaused(!tickersEnabled_);
        resolve();
    }

    void didUpdateView(const WebImage& oldView) override {
        const auto& now = view().props();
        const auto& old = oldView.props();
        const bool gaplessChanged = now.gaplessPlayback != old.gaplessPlayback;
        if (gaplessChanged) {
            releasePainterImage();
            painterImage().setPaused(!tickersEnabled_);
        }
        if (ui::sameImageProvider(now.image, old.image) && now.width == old.width &&
            now.height == old.height && !gaplessChanged)
            return;
        resolve();
    }

    void dispose() override { releasePainterImage(); }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        PainterImage& image = painterImage();
        if (image.error() && p.errorBuilder) return p.errorBuilder(context, image.error());
        devicePixelRatio_ = ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
        const ui::Image* current = image.image();
        ui::ViewPtr raw = ui::make<RawWebImage>({
            .image = current && !current->debugDisposed()
                         ? std::make_shared<const ui::Image>(current->clone())
                         : nullptr,
            .animated = image.frameCount() > 1,
            .scale = image.imageInfo() ? image.imageInfo()->scale : 1.0,
            .width = p.width,
            .height = p.height,
            .fit = p.fit,
            .devicePixelRatio = devicePixelRatio_,
        });
        if (p.excludeFromSemantics) return raw;
        return ui::make<ui::Semantics>({
            .container = p.semanticLabel.has_value(),
            .label = p.semanticLabel.value_or(std::string()),
            .image = true,
            .child = raw,
        });
    }

private:
    PainterImage& painterImage() {
        if (!image_) {
            image_ = std::make_shared<PainterImage>(view().props().gaplessPlayback);
            removeListener_ = image_->addListener([this] { changed(); });
        }
        return *image_;
    }

    void releasePainterImage() {
        if (!image_) return;
        if (removeListener_) std::exchange(removeListener_, {})();
        image_->dispose();
        image_.reset();
    }

    void resolve() {
        const auto& p = view().props();
        std::optional<ui::Size> size;
        if (p.width && p.height) size = ui::Size{*p.width, *p.height};
        painterImage().load(p.image, ui::createLocalImageConfiguration(context(), size));
    }

    void changed() {
        if (!mounted()) return;
        prewarm();
        setState();
    }

    // Builds the mip level the first paint will use while nothing else is going on, so that paint only
    // draws. Frames delivered inside a frame (and animated images) are left to paint.
    void prewarm() {
        const PainterImage& image = painterImage();
        const ui::Image* current = image.image();
        if (!current || current->debugDisposed() || image.frameCount() >= 2) return;
        if (ui::Scheduler::instance().phase() != ui::SchedulerPhase::idle) return;
        const auto& p = view().props();
        std::optional<ui::Size> target;
        if (auto* box = dynamic_cast<ui::RenderBox*>(context().findRenderObject()); box && box->hasSize()) {
            target = box->size();
        } else if (p.width && p.height) {
            target = ui::Size{*p.width, *p.height};
        }
        if (!target || !(target->width > 0) || !(target->height > 0)) return;
        const double scale = image.imageInfo() ? image.imageInfo()->scale : 1.0;
        const auto plan = planWebImagePaint(std::nullopt, p.fit, *current,
                                            ui::Rect::fromLTWH(0, 0, target->width, target->height),
                                            devicePixelRatio_, scale);
        if (plan && plan->sampling.level > 0) WebImageMips::prepare(*current, plan->sampling.level);
    }

    std::shared_ptr<PainterImage> image_;
    ui::Remover removeListener_;
    double devicePixelRatio_ = 1.0;
    bool tickersEnabled_ = true;
};

}  // namespace

std::unique_ptr<ui::StateBase> WebImage::createState() const {
    return std::make_unique<WebImageState>();
}

}  // namespace hv
