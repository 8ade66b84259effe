#pragma once
// Picture: a recorded list of canvas operations, replayed with Canvas::drawPicture (relative to the
// replaying canvas's transform and clip) or rasterised to an image. PictureRecorder produces them:
//
//   PictureRecorder recorder;
//   Canvas canvas(recorder, cullRect);
//   canvas.drawRect(...);
//   PicturePtr picture = recorder.endRecording();
//
// Pictures are immutable once recorded and may be replayed any number of times. dispose() drops the
// recording early (a disposed picture draws nothing).

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/image.h"

namespace ui {

class Picture {
public:
    using Command = std::function<void(Canvas&)>;
    Picture(std::vector<Command> commands, const Rect& cullRect, size_t approximateBytes);

    const Rect& cullRect() const { return cullRect_; }
    size_t approximateBytesUsed() const { return bytes_; }
    size_t commandCount() const { return commands_.size(); }

    // Replays onto canvas (wrapped in save/restore).
    void playback(Canvas& canvas) const;
    // Rasterises the picture into a width x height image (pixels; the picture's origin at the image's
    // top-left, one logical pixel per pixel). Throws std::invalid_argument for a size that is not
    // positive or larger than kMaxOffscreenSide.
    Image toImageSync(int width, int height) const;

    void dispose();
    bool debugDisposed() const { return disposed_; }

private:
    std::vector<Command> commands_{};
    Rect cullRect_{};
    size_t bytes_ = 0;
    bool disposed_ = false;
};

class PictureRecorder {
public:
    PictureRecorder();
    ~PictureRecorder();
    PictureRecorder(const PictureRecorder&) = delete;
    PictureRecorder& operator=(const PictureRecorder&) = delete;

    // True from the moment a canvas is attached until endRecording.
    bool isRecording() const;
    // The picture of everything recorded; the canvas stops recording. An empty picture when no canvas
    // was attached.
    PicturePtr endRecording();

    struct State;
    std::shared_ptr<State> state() const { return state_; }

private:
    std::shared_ptr<State> state_{};
};

struct PictureRecorder::State {
    std::vector<Picture::Command> commands{};
    Rect cullRect = Rect::largest();
    size_t bytes = 0;
    bool attached = false;
    bool ended = false;
};

}  // namespace ui
