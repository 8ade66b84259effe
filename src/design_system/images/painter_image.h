#pragma once
// PainterImage: the image a custom painter draws, kept current for it. It resolves an image provider
// through the image cache, follows the resulting stream and keeps the latest frame (which it owns), the
// last error and how many frames arrived since the provider last changed. It notifies its listeners on
// every frame, on every error and whenever it drops what it showed, so a painter can repaint on it.
//
//   auto crest = std::make_shared<PainterImage>();            // gapless: the old frame stays while
//   crest->load(provider, createLocalImageConfiguration(ctx)); //   a new provider loads
//   ... painter: if (const ui::Image* image = crest->image()) canvas.drawImageRect(*image, ...);
//   crest->setPaused(!TickerMode::of(ctx));                    // freezes an animated image
//   crest->dispose();
//
// It is the PainterImageSource that the design system's painters take, so they draw its frames.
// Painters only borrow the image during paint. Stream callbacks may run synchronously inside load()
// and setPaused(); a frame that arrives after dispose() is dropped at once.

#include <exception>
#include <memory>
#include <optional>

#include "src/design_system/painting/painter_image_source.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/views/image_provider.h"

namespace hv {

class PainterImage final : public PainterImageSource {
public:
    explicit PainterImage(bool gapless = true);
    ~PainterImage() override;
    PainterImage(const PainterImage&) = delete;
    PainterImage& operator=(const PainterImage&) = delete;

    [[nodiscard]] ui::Remover addListener(std::function<void()> listener) override {
        return notifier_.addListener(std::move(listener));
    }
    bool hasListeners() const { return notifier_.hasListeners(); }

    // Switches to `provider` (none clears). The same image stream as before changes nothing.
    void load(const ui::ImageProviderPtr& provider, const ui::ImageConfiguration& configuration);
    // True stops following the stream (an animation stays on its frame); false follows it again.
    void setPaused(bool paused);
    // Drops the frame and every listener; later loads do nothing.
    void dispose();

    // The latest frame's image, or none. Borrowed: valid until the next frame, error or load.
    const ui::Image* image() const override { return imageInfo_ ? &imageInfo_->image : nullptr; }
    double imageScale() const override { return imageInfo_ ? imageInfo_->scale : 1.0; }
    const std::optional<ui::ImageInfo>& imageInfo() const { return imageInfo_; }
    std::exception_ptr error() const { return error_; }
    // Frames received since the provider last changed; above 1 means animated.
    int frameCount() const override { return frameCount_; }
    bool settled() const { return settled_; }
    bool gaplessPlayback() const { return gaplessPlayback_; }
    bool paused() const { return paused_; }
    bool listening() const { return listening_; }
    bool disposed() const { return disposed_; }
    const std::shared_ptr<ui::ImageStream>& stream() const { return stream_; }

private:
    const ui::ImageStreamListener& listener();
    void swapImageInfo(std::optional<ui::ImageInfo> info);
    void startListening();
    void pauseListening();
    void stopListening();
    void handleImage(ui::ImageInfo info, bool synchronousCall);
    void handleError(std::exception_ptr error);
    void notifyListeners() { notifier_.notifyListeners(); }

    ui::ChangeNotifier notifier_;
    bool gaplessPlayback_;
    std::shared_ptr<ui::ImageStream> stream_;
    std::optional<ui::ImageInfo> imageInfo_;
    std::exception_ptr error_;
    std::optional<ui::ImageStreamListener> listener_;
    bool settled_ = false;
    int frameCount_ = 0;
    bool listening_ = false;
    ui::ImageStreamCompleterHandle keepAlive_;
    bool paused_ = false;
    bool disposed_ = false;
    ui::Liveness alive_;
};

}  // namespace hv
