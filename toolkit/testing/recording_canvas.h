#pragma once
// RecordingCanvas: a canvas that keeps the list of calls made on it, so that a test can check what a
// painter drew where the numbers matter (this path with these points, this gradient with these stops,
// this clip) instead of comparing pixels.
//
//   ui::RecordingCanvas recording;
//   painter.paint(recording.canvas(), {100, 40});
//   auto paths = recording.callsOf(ui::CanvasOp::drawPath);
//   ASSERT_EQ(paths.size(), 1u);
//   EXPECT_EQ(ui::pathPoints(*paths[0].path).front(), (ui::Offset{14.3, 0}));
//
// Nothing is rasterised: the canvas records into a picture that is thrown away.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/canvas_observer.h"
#include "toolkit/painting/picture.h"

namespace ui {

class RecordingCanvas final : public CanvasObserver {
public:
    explicit RecordingCanvas(const Rect& cullRect = Rect::largest());
    ~RecordingCanvas() override;
    RecordingCanvas(const RecordingCanvas&) = delete;
    RecordingCanvas& operator=(const RecordingCanvas&) = delete;

    Canvas& canvas() { return *canvas_; }
    const std::vector<CanvasCall>& calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<CanvasCall> callsOf(CanvasOp op) const;
    // The drawing calls (drawPaint to drawWithPainter), in order.
    std::vector<CanvasCall> draws() const;
    void clear() { calls_.clear(); }
    // One call per line (for failure messages).
    std::string describe() const;

    void onCanvasCall(const CanvasCall& call) override { calls_.push_back(call); }

private:
    PictureRecorder recorder_;
    std::unique_ptr<Canvas> canvas_;
    std::vector<CanvasCall> calls_;
};

// The points of a path's elements in order (move, line and curve end points and control points).
std::vector<Offset> pathPoints(const Path& path);
// The points of each sub-path of a path (a sub-path starts at each move).
std::vector<std::vector<Offset>> pathContours(const Path& path);

}  // namespace ui
