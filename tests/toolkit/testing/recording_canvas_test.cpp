// The recording canvas reports each call once, with the transform in force, including the calls of a
// replayed picture.
#include "toolkit/testing/recording_canvas.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(RecordingCanvas, ReportsEachCallOnceWithItsTransform) {
    RecordingCanvas recording;
    Canvas& canvas = recording.canvas();
    canvas.translate(10, 20);
    canvas.drawCircle({1, 2}, 3, Paint{.color = Color(0xFFFF0000)});
    canvas.drawRRect(RRect::fromLTRBXY(0, 0, 10, 10, 2, 2), Paint{});
    canvas.clipRRect(RRect::fromLTRBXY(0, 0, 10, 10, 2, 2));
    // A circle is drawn as an oval, a rounded rectangle as a path: neither is reported again.
    ASSERT_EQ(recording.draws().size(), 2u) << recording.describe();
    const CanvasCall circle = recording.draws()[0];
    EXPECT_EQ(circle.op, CanvasOp::drawCircle);
    EXPECT_EQ(circle.points[0], (Offset{1, 2}));
    EXPECT_EQ(circle.values[0], 3);
    EXPECT_EQ(circle.transform[12], 10);
    EXPECT_EQ(circle.transform[13], 20);
    EXPECT_EQ(recording.callsOf(CanvasOp::clipRRect).size(), 1u);
    EXPECT_TRUE(recording.callsOf(CanvasOp::clipPath).empty());
    EXPECT_EQ(recording.callsOf(CanvasOp::translate)[0].values, (std::vector<double>{10, 20}));
}

TEST(RecordingCanvas, ReplayedPicturesAreReportedCallByCall) {
    PictureRecorder recorder;
    {
        Canvas canvas(recorder);
        canvas.drawRect(Rect::fromLTWH(0, 0, 5, 5), Paint{});
    }
    PicturePtr picture = recorder.endRecording();
    RecordingCanvas recording;
    recording.canvas().drawPicture(picture);
    auto draws = recording.draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].op, CanvasOp::drawPicture);
    EXPECT_EQ(draws[1].op, CanvasOp::drawRect);
}

}  // namespace
}  // namespace ui
