#include "toolkit/views/image.h"

#include "toolkit/core/guard.h"
#include "toolkit/painting/image.h"
#include "toolkit/rendering/image_box.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/image_provider.h"
#include "toolkit/views/locale.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"

namespace ui {

ImageConfiguration createLocalImageConfiguration(BuildContext& context, std::optional<Size> size) {
    ImageConfiguration c;
    c.size = size;
    c.devicePixelRatio = MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
    c.textDirection = Directionality::maybeOf(context);
    if (auto locale = LocaleScope::maybeOf(context)) c.locale = locale->toLanguageTag();
    return c;
}

// ---------------------------------------------------------------- RawImage

namespace {
RenderImageOptions optionsFor(const RawImageProps& p, BuildContext& context) {
    RenderImageOptions o;
    o.image = p.image;
    o.width = p.width;
    o.height = p.height;
    o.scale = p.scale;
    o.color = p.color;
    o.opacity = p.opacity;
    o.colorBlendMode = p.colorBlendMode;
    o.fit = p.fit;
    o.alignment = p.alignment;
    o.repeat = p.repeat;
    o.matchTextDirection = p.matchTextDirection;
    o.textDirection = Directionality::of(context);
    o.invertColors = p.invertColors;
    o.isAntiAlias = p.isAntiAlias;
    o.filterQuality = p.filterQuality;
    return o;
}
}  // namespace

std::shared_ptr<RenderObject> RawImage::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderImage>(optionsFor(props_, context));
}

void RawImage::updateRenderObject(BuildContext& context, RenderObject& renderObject) const {
    auto& r = static_cast<RenderImage&>(renderObject);
    RenderImageOptions o = optionsFor(props_, context);
    r.setImage(o.image);
    r.setWidth(o.width);
    r.setHeight(o.height);
    r.setScale(o.scale);
    r.setColor(o.color);
    r.setOpacity(o.opacity);
    r.setColorBlendMode(o.colorBlendMode);
    r.setFit(o.fit);
    r.setAlignment(o.alignment);
    r.setRepeat(o.repeat);
    r.setMatchTextDirection(o.matchTextDirection);
    r.setTextDirection(o.textDirection);
    r.setInvertColors(o.invertColors);
    r.setIsAntiAlias(o.isAntiAlias);
    r.setFilterQuality(o.filterQuality);
}

// ---------------------------------------------------------------- ImageView

std::shared_ptr<const ImageView> ImageView::asset(const std::string& name, Props props, double scale) {
    props.image = std::make_shared<const AssetImage>(name, scale);
    return make<ImageView>(std::move(props));
}

std::shared_ptr<const ImageView> ImageView::file(const QString& path, Props props, double scale) {
    props.image = std::make_shared<const FileImage>(path, scale);
    return make<ImageView>(std::move(props));
}

std::shared_ptr<const ImageView> ImageView::memory(const QByteArray& bytes, Props props, double scale) {
    props.image = std::make_shared<const MemoryImage>(bytes, scale);
    return make<ImageView>(std::move(props));
}

namespace {

class ImageViewState final : public State<ImageView> {
public:
    ImageViewState()
        : listener_([this](ImageInfo info, bool) { handleImage(std::move(info)); },
                    [this](std::exception_ptr error) { handleError(error); }) {}

    void didChangeDependencies() override {
        resolveImage();
        if (TickerMode::of(context())) {
            listen();
        } else {
            stopListening(true);
        }
    }

    void didUpdateView(const ImageView& oldView) override {
        const auto& n = view().props();
        const auto& o = oldView.props();
        if (!sameImageProvider(n.image, o.image) || n.width != o.width || n.height != o.height)
            resolveImage();
    }

    void dispose() override {
        stopListening(false);
        handle_.dispose();
        image_.reset();
    }

    ViewPtr build(BuildContext& context) override {
        const auto& p = view().props();
        if (error_ && p.errorBuilder) return p.errorBuilder(context, error_);
        ViewPtr result = make<RawImage>({
            .image = image_,
            .width = p.width,
            .height = p.height,
            .scale = scale_,
            .color = p.color,
            .opacity = p.opacity,
            .colorBlendMode = p.colorBlendMode,
            .fit = p.fit,
            .alignment = p.alignment,
            .repeat = p.repeat,
            .matchTextDirection = p.matchTextDirection,
            .isAntiAlias = p.isAntiAlias,
            .filterQuality = p.filterQuality,
        });
        if (!p.excludeFromSemantics) {
            result = make<Semantics>({
                .container = p.semanticLabel.has_value(),
                .label = p.semanticLabel.value_or(std::string()),
                .image = true,
                .child = result,
            });
        }
        return result;
    }

private:
    void resolveImage() {
        const auto& p = view().props();
        if (!p.image) {
            updateSourceStream(nullptr);
            return;
        }
        std::optional<Size> size;
        if (p.width && p.height) size = Size{*p.width, *p.height};
        updateSourceStream(p.image->resolve(createLocalImageConfiguration(context(), size)));
    }

    void updateSourceStream(std::shared_ptr<ImageStream> stream) {
        if (stream_ && stream && stream_->key() == stream->key()) return;
        if (listening_ && stream_) stream_->removeListener(listener_);
        handle_.dispose();
        setState([&] {
            if (!view().props().gaplessPlayback) image_.reset();
            error_ = nullptr;
        });
        stream_ = std::move(stream);
        if (listening_ && stream_) stream_->addListener(listener_);
    }

    void listen() {
        if (listening_ || !stream_) return;
        // Listen first, then let go of the keep-alive handle, so the completer never drops its frame.
        listening_ = true;
        stream_->addListener(listener_);
        handle_.dispose();
    }

    void stopListening(bool keepStreamAlive) {
        if (!listening_) return;
        if (keepStreamAlive && !handle_.active() && stream_ && stream_->completer() &&
            !stream_->completer()->disposed()) {
            handle_ = stream_->completer()->keepAlive();
        }
        if (stream_) stream_->removeListener(listener_);
        listening_ = false;
    }

    void handleImage(ImageInfo info) {
        if (!mounted()) return;
        setState([&] {
            image_ = std::make_shared<const Image>(std::move(info.image));
            scale_ = info.scale;
            error_ = nullptr;
        });
    }

    void handleError(std::exception_ptr error) {
        if (!mounted()) return;
        if (!view().props().errorBuilder) reportException("loading an image", error);
        setState([&] { error_ = error; });
    }

    ImageStreamListener listener_;
    std::shared_ptr<ImageStream> stream_;
    ImageStreamCompleterHandle handle_;
    bool listening_ = false;
    std::shared_ptr<const Image> image_;
    double scale_ = 1.0;
    std::exception_ptr error_;
};

}  // namespace

std::unique_ptr<StateBase> ImageView::createState() const {
    return std::make_unique<ImageViewState>();
}

UI_INSTANTIATE_MAKE(RawImage);
UI_INSTANTIATE_MAKE(ImageView);

}  // namespace ui
