#include "src/design_system/images/painter_image.h"

namespace hv {

PainterImage::PainterImage(bool gapless) : gaplessPlayback_(gapless) {}

PainterImage::~PainterImage() {
    if (!disposed_) {
        stopListening();
        swapImageInfo(std::nullopt);
    }
}

const ui::ImageStreamListener& PainterImage::listener() {
    if (!listener_) {
        // The completer may call a copy of this listener after it was removed (it delivers over a
        // copy of its list), so the callbacks check that this holder still exists.
        ui::LivenessToken token = alive_.token();
        listener_.emplace(
            [this, token](ui::ImageInfo info, bool synchronousCall) {
                if (token) handleImage(std::move(info), synchronousCall);
            },
            [this, token](std::exception_ptr error) {
                if (token) handleError(std::move(error));
            });
    }
    return *listener_;
}

void PainterImage::swapImageInfo(std::optional<ui::ImageInfo> info) {
    std::optional<ui::ImageInfo> previous = std::exchange(imageInfo_, std::move(info));
    if (previous) previous->image.dispose();
}

void PainterImage::startListening() {
    if (!stream_ || listening_) return;
    listening_ = true;
    // Hold the completer alive until the listener is on it, so it never drops its frame in between.
    ui::ImageStreamCompleterHandle handle = std::move(keepAlive_);
    try {
        stream_->addListener(listener());
    } catch (...) {
        listening_ = false;
        handle.dispose();
        handleError(std::current_exception());
        return;
    }
    handle.dispose();
}

void PainterImage::pauseListening() {
    if (!stream_ || !stream_->completer() || !listening_) return;
    if (!keepAlive_.active() && !stream_->completer()->disposed())
        keepAlive_ = stream_->completer()->keepAlive();
    listening_ = false;
    stream_->removeListener(listener());
}

void PainterImage::stopListening() {
    if (listening_ && stream_) stream_->removeListener(listener());
    listening_ = false;
    keepAlive_.dispose();
    stream_.reset();
}

void PainterImage::load(const ui::ImageProviderPtr& provider, const ui::ImageConfiguration& configuration) {
    if (disposed_) return;
    if (!provider) {
        const bool held = stream_ || imageInfo_ || error_;
        stopListening();
        swapImageInfo(std::nullopt);
        error_ = nullptr;
        if (held) notifyListeners();
        return;
    }
    std::shared_ptr<ui::ImageStream> next = provider->resolve(configuration);
    if (stream_ && next && next->key() == stream_->key()) return;
    stopListening();
    bool changed = error_ != nullptr;
    error_ = nullptr;
    if (!gaplessPlayback_ && imageInfo_) {
        swapImageInfo(std::nullopt);
        changed = true;
    }
    stream_ = std::move(next);
    settled_ = false;
    frameCount_ = 0;
    startListening();
    if (changed && !settled_) notifyListeners();
}

void PainterImage::handleImage(ui::ImageInfo info, bool synchronousCall) {
    if (disposed_) {
        info.image.dispose();
        return;
    }
    error_ = nullptr;
    swapImageInfo(std::move(info));
    settled_ = true;
    // Re-adding a listener replays the current frame synchronously; that is not a new frame.
    if (!synchronousCall || frameCount_ == 0) ++frameCount_;
    notifyListeners();
    if (paused_) pauseListening();
}

void PainterImage::handleError(std::exception_ptr error) {
    if (disposed_) return;
    error_ = std::move(error);
    swapImageInfo(std::nullopt);
    settled_ = true;
    notifyListeners();
}

void PainterImage::setPaused(bool paused) {
    if (paused == paused_ || disposed_) return;
    paused_ = paused;
    if (!paused) {
        startListening();
    } else if (imageInfo_) {
        // Without a frame yet the holder keeps listening and pauses when the first one arrives.
        pauseListening();
    }
}

void PainterImage::dispose() {
    if (disposed_) return;
    stopListening();
    swapImageInfo(std::nullopt);
    disposed_ = true;
    alive_.kill();
    notifier_.dispose();
}

}  // namespace hv
